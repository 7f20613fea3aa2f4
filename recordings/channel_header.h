#pragma once
// The 512-byte channel header as data files store it, little-endian. Decoders and
// importers fill one and hand it to the data manager to add a channel.

#include <array>
#include <cstddef>
#include <cstdint>

namespace lt {

inline constexpr std::size_t kChannelHeaderSize = 512;
using ChannelHeaderBytes = std::array<std::uint8_t, kChannelHeaderSize>;

// Channel classes.
inline constexpr std::uint16_t kClassAutoRange = 1;   // measured, display range found from the values
inline constexpr std::uint16_t kClassFixedRange = 2;  // measured, no automatic display range
inline constexpr std::uint16_t kClassTwoState = 3;    // values 0 and 1 (sleep/wake)
inline constexpr std::uint16_t kClassMaxTwo = 4;      // fixed display maximum 2.0
inline constexpr std::uint16_t kClassInterval = 5;    // interval channel

// Type codes the recording model itself treats specially.
inline constexpr std::uint16_t kTypeZcm = 8;
inline constexpr std::uint16_t kTypeSleepBlocks = 10;  // interval channel
inline constexpr std::uint16_t kTypePim32 = 14;
inline constexpr std::uint16_t kTypeFixed2500 = 25;
inline constexpr std::uint16_t kTypeNoAutoRange = 73;
inline constexpr std::uint16_t kTypeHidden = 150;  // shown and saved only once hidden types are unlocked

// An epoch without a usable measurement; stored like any value, valid flag set.
inline constexpr float kMissingEpochValue = 10000.0f;

struct ChannelHeader {
  char tag[10] = {};           // 0x00 short channel name, at most 9 characters
  char description[66] = {};   // 0x0A at most 65 characters
  char maker[16] = {};         // 0x4C
  char device[66] = {};        // 0x5C
  char serial[10] = {};        // 0x9E
  char firmware[6] = {};       // 0xA8
  char hardware[66] = {};      // 0xAE
  std::uint16_t type = 0;          // 0xF0 type code
  std::uint16_t channelClass = 0;  // 0xF2 one of the kClass values
  std::uint16_t auxCode = 0;       // 0xF4 stored, never read
  std::int16_t intervalCount = 0;  // 0xF6 interval channels, at most 640
  std::uint32_t epochLength = 0;   // 0xF8 seconds
  std::uint32_t epochCount = 0;    // 0xFC
  std::uint16_t rangeFlag = 0;     // 0x100 1 once the display maximum is settled
  float displayMax = 0.0f;         // 0x104
  // Lower end of the display range, which the chart window moves for a few channel types.
  // The data-file header has no field for it: it lives in memory only, 0.0 when read.
  float displayMin = 0.0f;
};

ChannelHeaderBytes EncodeChannelHeader(const ChannelHeader& header);
ChannelHeader DecodeChannelHeader(const std::uint8_t* bytes);  // reads kChannelHeaderSize bytes

}  // namespace lt
