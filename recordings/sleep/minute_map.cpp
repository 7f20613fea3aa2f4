/*
 * Holds the three day maps and the ring discipline that writes them. MinuteMapPush stores one bit
 * at the write minute and moves it on. The fill count and wrap counter record how far the ring has
 * gone. Set-bit totals are recounted only on demand and cached in the two count fields. The byte
 * layout puts the counts at offsets 0 and 4, the bits at 8 to 187, the spare bytes at 188, and the
 * three indices at 192 to 203.
 */
#include "recordings/sleep/minute_map.h"

#include <algorithm>
#include <bit>

#include "recordings/byte_fields.h"

namespace lt {

MinuteMap24h SleepMinuteMap;
MinuteMap24h RecorderMinuteMap;
MinuteMap24h IdleMinuteMap;

namespace {

constexpr int kRecentMinutes = 1080;

// The write index as a minute, whatever a damaged map holds.
int WriteMinute(const MinuteMap24h& map) {
  // In C++ the % of a negative int is negative, so -5 gives -5 and then 1435, while 1500 gives 60.
  const int m = map.writeIndex % kMinutesPerDay;
  return m < 0 ? m + kMinutesPerDay : m;
}

// Set bits among minutes [from, to).
std::uint32_t CountRange(const MinuteMap24h& map, int from, int to) {
  std::uint32_t count = 0;
  while (from < to && from % 8 != 0) count += MinuteMapTest(map, from++) ? 1 : 0;
  for (; from + 8 <= to; from += 8) count += std::popcount(unsigned(map.bits[from / 8]));
  while (from < to) count += MinuteMapTest(map, from++) ? 1 : 0;
  return count;
}

}  // namespace

int MinuteMapTest(const MinuteMap24h& map, int m) {
  // Only one day is added back: -1 becomes 1439, while anything below -1440 stays negative and
  // tests as 0.
  if (m < 0) m += kMinutesPerDay;
  if (m < 0 || m >= kMinutesPerDay) return 0;
  // The result is the masked bit, not 0 or 1: minute 13 gives 32 when set.
  return map.bits[m / 8] & (1u << (m % 8));
}

void MinuteMapClearAll(MinuteMap24h& map) {
  map.bits.fill(0);
}

void MinuteMapPush(MinuteMap24h& map, int bit) {
  const int m = WriteMinute(map);
  const std::uint8_t mask = std::uint8_t(1u << (m % 8));
  if (bit)
    map.bits[m / 8] |= mask;
  else
    map.bits[m / 8] &= std::uint8_t(~mask);
  map.writeIndex = m == kMinutesPerDay - 1 ? 0 : m + 1;
  // The push that brings fillCount to 1440 still takes the else branch, so wrapCounter first moves
  // on the 1441st push and wraps from 1439 to 0.
  if (map.fillCount >= kMinutesPerDay) {
    map.fillCount = kMinutesPerDay;
    map.wrapCounter = map.wrapCounter >= kMinutesPerDay - 1 ? 0 : map.wrapCounter + 1;
  } else {
    ++map.fillCount;
  }
}

void MinuteMapReset(MinuteMap24h& map) {
  map.writeIndex = 0;
  map.wrapCounter = 0;
  map.fillCount = 0;
  MinuteMapClearAll(map);
}

void MinuteMapCount(MinuteMap24h& map) {
  map.setCount = CountRange(map, 0, kMinutesPerDay);
}

void MinuteMapCountRecent(MinuteMap24h& map) {
  const int n = int(std::min<std::uint32_t>(map.fillCount, kRecentMinutes));
  const int end = WriteMinute(map);
  // When the window reaches back past minute 0 it is split in two. With end 100 and n 1080, it
  // counts minutes 0 to 99 plus 460 to 1439.
  if (n <= end) {
    map.recentCount = CountRange(map, end - n, end);
  } else {
    map.recentCount = CountRange(map, 0, end) + CountRange(map, kMinutesPerDay - (n - end), kMinutesPerDay);
  }
}

bool MinuteMapIsSound(const MinuteMap24h& map) {
  // wrapCounter is not checked here.
  return map.writeIndex >= 0 && map.writeIndex < kMinutesPerDay && map.fillCount <= kMinutesPerDay;
}

void WriteMinuteMapBytes(const MinuteMap24h& map, std::uint8_t* out) {
  PutU32LE(out + 0, map.setCount);
  PutU32LE(out + 4, map.recentCount);
  std::copy(map.bits.begin(), map.bits.end(), out + 8);
  std::copy(map.spare.begin(), map.spare.end(), out + 188);
  PutI32LE(out + 192, map.writeIndex);
  PutI32LE(out + 196, map.wrapCounter);
  PutU32LE(out + 200, map.fillCount);
}

MinuteMap24h ReadMinuteMapBytes(const std::uint8_t* in) {
  MinuteMap24h map;
  map.setCount = GetU32LE(in + 0);
  map.recentCount = GetU32LE(in + 4);
  std::copy(in + 8, in + 188, map.bits.begin());
  std::copy(in + 188, in + 192, map.spare.begin());
  map.writeIndex = GetI32LE(in + 192);
  map.wrapCounter = GetI32LE(in + 196);
  map.fillCount = GetU32LE(in + 200);
  return map;
}

}  // namespace lt
