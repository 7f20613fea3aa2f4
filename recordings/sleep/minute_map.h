#pragma once
// A one-bit-per-minute record of the last 24 hours, written as a ring, and its
// 204-byte little-endian layout.

#include <array>
#include <cstddef>
#include <cstdint>

namespace lt {

inline constexpr int kMinutesPerDay = 1440;
inline constexpr std::size_t kMinuteMapBytes = 204;

struct MinuteMap24h {
  std::uint32_t setCount = 0;     // set bits of the whole day, as of the last full count
  std::uint32_t recentCount = 0;  // set bits among the most recent minutes, as of the last recent count
  std::array<std::uint8_t, 180> bits{};  // minute m is bit (m mod 8) of byte m div 8
  std::array<std::uint8_t, 4> spare{};   // kept as read; a recorder's 181st bit byte lands here
  std::int32_t writeIndex = 0;   // minute written next (0..1439)
  std::int32_t wrapCounter = 0;  // pushes after the map was full, counted 0..1439
  std::uint32_t fillCount = 0;   // pushes so far, at most 1440
};

// The sleep/wake result of the last scoring, the map transferred from a recorder by
// the 24-hour download, and the idle minutes of the last scoring.
extern MinuteMap24h SleepMinuteMap;
extern MinuteMap24h RecorderMinuteMap;
extern MinuteMap24h IdleMinuteMap;

// Non-zero when the bit of minute m is set; a negative m counts from 1440.
int MinuteMapTest(const MinuteMap24h& map, int m);
void MinuteMapClearAll(MinuteMap24h& map);
void MinuteMapPush(MinuteMap24h& map, int bit);
// Empties the map; the two counts keep their values.
void MinuteMapReset(MinuteMap24h& map);
// setCount := set bits over minutes 0..1439.
void MinuteMapCount(MinuteMap24h& map);
// recentCount := set bits among the last min(fill count, 1080) minutes before the write index.
void MinuteMapCountRecent(MinuteMap24h& map);

// True when the map's write index and fill count can be used: a map read from a
// recorder or a file is checked with this before use.
bool MinuteMapIsSound(const MinuteMap24h& map);

void WriteMinuteMapBytes(const MinuteMap24h& map, std::uint8_t* out);  // kMinuteMapBytes bytes
MinuteMap24h ReadMinuteMapBytes(const std::uint8_t* in);              // kMinuteMapBytes bytes

}  // namespace lt
