#pragma once
// The headers part of a data file: master header, application areas and the
// channel directory, each guarded by its own CRC-32. Channel values live in the
// data part; the directory says where each channel's block lies and its checksum.
//
// Headers part, little-endian:
//   "KVXH", format version u16, 0 u16
//   master: file type char[12], identification char[64], title char[64], duration u32,
//           start u32, channel count i16, further item [116], area count u32,
//           data part size u64, CRC-32 of everything before it
//   per area: number i32, size u32, bytes, CRC-32 of the area's number, size and bytes
//   per channel: header [512], epoch count u32, interval count i32, data offset u64,
//           data CRC-32, interval ends and starts (u32 pairs), CRC-32 of the entry
// Data part: per channel a block of epoch-count valid flags followed by epoch-count
// f32 values; the blocks follow one another and fill the part.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lt {

inline constexpr std::uint16_t kKvxFormatVersion = 1;
inline constexpr std::size_t kKvxChannelHeaderSize = 512;
inline constexpr std::size_t kKvxFileTypeSize = 12;
inline constexpr std::size_t kKvxTextSize = 64;
inline constexpr std::size_t kKvxFurtherSize = 116;

// The library's limits; anything a file claims beyond them is refused.
inline constexpr int kKvxMaxChannels = 26;
inline constexpr int kKvxMaxIntervals = 640;
inline constexpr std::uint32_t kKvxMaxEpochs = 1u << 24;
inline constexpr std::size_t kKvxMaxAreas = 512;
inline constexpr std::size_t kKvxMaxAreaSize = 1u << 20;
inline constexpr std::uint64_t kKvxBytesPerEpoch = 5;  // a flag byte and a f32
inline constexpr std::uint64_t kKvxMaxDataSize =
    static_cast<std::uint64_t>(kKvxMaxChannels) * kKvxMaxEpochs * kKvxBytesPerEpoch;
inline constexpr std::uint64_t kKvxMaxHeadersSize = 64u << 20;

struct KvxMaster {
  std::array<char, kKvxFileTypeSize> fileType{};
  std::array<char, kKvxTextSize> identification{};
  std::array<char, kKvxTextSize> title{};
  std::uint32_t duration = 0;
  std::uint32_t start = 0;
  std::int16_t channelCount = 0;
  std::array<std::uint8_t, kKvxFurtherSize> further{};
};

struct KvxArea {
  std::int32_t number = 0;
  std::vector<std::uint8_t> bytes;
};

struct KvxChannelEntry {
  std::array<std::uint8_t, kKvxChannelHeaderSize> header{};
  std::uint32_t epochCount = 0;
  std::int32_t intervalCount = 0;  // ends and starts below hold this many
  std::uint64_t dataOffset = 0;
  std::uint32_t dataCrc = 0;
  std::vector<std::uint32_t> intervalEnds;
  std::vector<std::uint32_t> intervalStarts;
};

struct KvxHeadersPart {
  std::uint16_t version = kKvxFormatVersion;
  KvxMaster master;
  std::uint64_t dataSize = 0;
  std::vector<KvxArea> areas;
  std::vector<KvxChannelEntry> channels;  // master.channelCount of them
};

// Writes the part as it stands; counts are taken from the fields, not checked.
std::vector<std::uint8_t> EncodeHeadersPart(const KvxHeadersPart& part);
// Reads and validates a headers part: 0, or the library's code for the first fault.
int DecodeHeadersPart(std::span<const std::uint8_t> bytes, KvxHeadersPart& part);
// Reads and validates only the master header (so the data part's size is known before the
// data part is unpacked); areas and channels are left empty.
int DecodeHeadersMaster(std::span<const std::uint8_t> bytes, KvxHeadersPart& part);

// CRC-32 of a channel's data block (flags, then values as stored).
std::uint32_t KvxDataCrc(std::span<const std::uint8_t> flags, std::span<const std::uint8_t> values);
// CRC-32 of bytes, going on from the CRC-32 of the bytes before them.
std::uint32_t KvxCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
// CRC-32 of two pieces one after the other, from the CRC-32 of each and the second's size.
std::uint32_t KvxCrcJoin(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);

}  // namespace lt
