/*
 * Checks the 1440-minute ring bitmap: pushes advance the write index and wrap after a day, the set
 * and recent counts, the 204-byte little-endian layout, and that unsound indices are detected yet
 * never make an operation reach outside the bits.
 */
#include <vector>

#include <gtest/gtest.h>

#include "recordings/sleep/minute_map.h"

namespace lt {
namespace {

// Pushes n minutes, with minute k set when bit(k) is nonzero.
MinuteMap24h Pushed(int n, int (*bit)(int)) {
  MinuteMap24h map;
  for (int k = 0; k < n; ++k) MinuteMapPush(map, bit(k));
  return map;
}

TEST(MinuteMap, PushesWrapAfterADay) {
  MinuteMap24h map = Pushed(1440, [](int) { return 1; });
  EXPECT_EQ(map.fillCount, 1440u);
  EXPECT_EQ(map.writeIndex, 0);
  EXPECT_EQ(map.wrapCounter, 0);
  MinuteMapPush(map, 0);  // the 1441st push overwrites minute 0
  EXPECT_EQ(map.fillCount, 1440u);
  EXPECT_EQ(map.wrapCounter, 1);
  EXPECT_EQ(map.writeIndex, 1);
  EXPECT_EQ(MinuteMapTest(map, 0), 0);
  EXPECT_NE(MinuteMapTest(map, 1), 0);
  // Negative minutes count back from the end of the day; 1440 and -1441 fall outside and read as
  // 0.
  EXPECT_NE(MinuteMapTest(map, -1), 0);  // minute 1439
  EXPECT_EQ(MinuteMapTest(map, 1440), 0);
  EXPECT_EQ(MinuteMapTest(map, -1441), 0);

  MinuteMap24h wrapped = Pushed(1440 + 1440, [](int) { return 0; });
  EXPECT_EQ(wrapped.wrapCounter, 0);  // counted 0..1439
}

TEST(MinuteMap, CountsTheDayAndTheRecentMinutes) {
  // Every third minute set.
  auto third = [](int k) { return k % 3 == 0 ? 1 : 0; };
  MinuteMap24h map = Pushed(100, third);
  MinuteMapCountRecent(map);  // minutes 99 down to 0
  // Minutes 0, 3, ..., 99 are set, 34 of them.
  EXPECT_EQ(map.recentCount, 34u);
  MinuteMapCount(map);
  EXPECT_EQ(map.setCount, 34u);

  MinuteMap24h day = Pushed(2000, third);
  MinuteMapCountRecent(day);  // the 1080 pushes before the write index (560): pushes 920..1999
  int expected = 0;
  for (int k = 920; k < 2000; ++k) expected += third(k);
  // 2000 pushes wrap once, so the write index is 2000 - 1440 = 560.
  EXPECT_EQ(day.writeIndex, 560);
  EXPECT_EQ(day.recentCount, std::uint32_t(expected));
  MinuteMapCount(day);
  expected = 0;
  // The whole day holds the last 1440 pushes, 560 to 1999.
  for (int k = 560; k < 2000; ++k) expected += third(k);
  EXPECT_EQ(day.setCount, std::uint32_t(expected));

  MinuteMapReset(day);  // counts stay, bits and indices go
  EXPECT_EQ(day.setCount, std::uint32_t(expected));
  EXPECT_EQ(day.fillCount, 0u);
  EXPECT_EQ(day.writeIndex, 0);
  MinuteMapCount(day);
  EXPECT_EQ(day.setCount, 0u);
}

TEST(MinuteMap, ByteLayout) {
  MinuteMap24h map;
  map.setCount = 0x01020304;
  map.recentCount = 0x0A0B0C0D;
  map.writeIndex = 1439;
  map.wrapCounter = 0x0102;
  map.fillCount = 1440;
  map.spare = {9, 8, 7, 6};
  map.bits[0] = 0x01;
  map.bits[179] = 0x80;
  EXPECT_NE(MinuteMapTest(map, 0), 0);
  EXPECT_NE(MinuteMapTest(map, 1439), 0);

  std::vector<std::uint8_t> bytes(kMinuteMapBytes);
  WriteMinuteMapBytes(map, bytes.data());
  // setCount, then recentCount, both little-endian, then minute 0 as bit 0 of the first bits byte
  // at offset 8.
  const std::vector<std::uint8_t> head = {0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x01};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9), head);
  EXPECT_EQ(bytes[187], 0x80);  // minute 1439
  // From offset 188: spare, write index 1439 (0x059F), wrap counter 0x0102 and fill count 1440
  // (0x05A0), each 32-bit little-endian.
  const std::vector<std::uint8_t> tail = {9, 8, 7, 6, 0x9F, 0x05, 0, 0, 0x02, 0x01, 0, 0, 0xA0, 0x05, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 188, bytes.end()), tail);

  const MinuteMap24h back = ReadMinuteMapBytes(bytes.data());
  std::vector<std::uint8_t> again(kMinuteMapBytes);
  WriteMinuteMapBytes(back, again.data());
  EXPECT_EQ(again, bytes);
}

TEST(MinuteMap, UnsoundIndicesAreRecognisedAndNeverIndexOutside) {
  MinuteMap24h map;
  EXPECT_TRUE(MinuteMapIsSound(map));
  // Sound means a write index in 0..1439 and a fill count of at most 1440.
  map.writeIndex = 1440;
  EXPECT_FALSE(MinuteMapIsSound(map));
  map.writeIndex = -1;
  EXPECT_FALSE(MinuteMapIsSound(map));
  map.writeIndex = 0;
  map.fillCount = 1441;
  EXPECT_FALSE(MinuteMapIsSound(map));

  // The operations stay inside the bits even so.
  map.writeIndex = 0x7FFFFFFF;
  map.fillCount = 0xFFFFFFFF;
  MinuteMapCountRecent(map);
  MinuteMapPush(map, 1);
  // The push brings the map back to sound indices.
  EXPECT_TRUE(MinuteMapIsSound(map));
}

}  // namespace
}  // namespace lt
