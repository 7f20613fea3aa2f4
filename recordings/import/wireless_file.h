#pragma once
// The binary activity file of the wireless recorder, little-endian, in two layouts told
// apart by the first u32:
//   newer (0xFFFFABCD): magic u32, u32 unused, flags u8, days u16, serial u32,
//     start i64 (s since 1970 UTC), epoch f32 (s), N u32, then N records of five u16
//     (activity, light, PIM, temperature, event) with flags 0x80, else of two u16;
//   older: serial u32, start i64, epoch f32, N u32, then N records of two u16.
// The records read are the whole ones present: N never makes the reader run past the
// file, and a file of any length is read whole.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "recordings/import/parse_result.h"

namespace lt {

inline constexpr std::uint32_t kWirelessNewerMagic = 0xFFFFABCDu;
inline constexpr std::uint8_t kWirelessFiveChannels = 0x80;
inline constexpr std::uint8_t kWirelessBatteryLow = 0x02;
inline constexpr std::uint8_t kWirelessMemoryFull = 0x01;
// Longest epoch the importers take: one day.
inline constexpr std::uint32_t kMaxImportEpochSeconds = 86400;

// The largest file taken: the newer layout's head (31 bytes) and kMaxImportRecords
// five-word records; the older layout's largest file is smaller.
std::size_t MaxWirelessFileBytes();

enum class WirelessLayout { Older, Newer };

struct WirelessFile {
  WirelessLayout layout = WirelessLayout::Older;
  std::uint8_t flags = 0;   // newer layout only
  std::uint16_t days = 0;   // newer layout only
  std::uint32_t serialNumber = 0;
  std::int64_t startUnixSeconds = 0;
  std::uint32_t epochSeconds = 0;     // whole part of the file's epoch
  std::uint32_t declaredRecords = 0;  // N as the file gives it
  int wordsPerRecord = 2;             // 2 or 5: the channel count
  std::vector<std::uint16_t> words;   // wordsPerRecord words a record, in file order

  std::size_t recordCount() const { return words.size() / static_cast<std::size_t>(wordsPerRecord); }
  std::uint16_t word(std::size_t record, int channel) const {
    return words[record * static_cast<std::size_t>(wordsPerRecord) + static_cast<std::size_t>(channel)];
  }
};

ParseResult<WirelessFile> ParseWirelessFile(std::span<const std::uint8_t> bytes);

// The whole seconds of an epoch given as a float, or 0 when it is no usable epoch
// (zero, negative, not a number, or longer than kMaxImportEpochSeconds).
std::uint32_t WholeEpochSeconds(float epoch);

// The conversions of the five-channel records.
float WirelessPimValue(std::uint16_t raw);
float WirelessTemperatureFahrenheit(std::uint16_t raw);

}  // namespace lt
