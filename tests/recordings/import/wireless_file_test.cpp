/*
 * Tests ParseWirelessFile, which turns a file's bytes into a parsed result or an error text, and
 * the PIM and temperature conversions. The result tells which layout was read, gives the header
 * fields, and exposes records through recordCount and word(record, index). Malformed heads and
 * epochs are errors, while a body shorter or longer than its count is read as the whole records
 * that both the count and the bytes allow.
 */
#include "recordings/import/wireless_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "recordings/import/import_messages.h"
#include "recordings/import/byte_builder.h"

namespace lt {
namespace {

using test::ByteBuilder;

// 31 bytes: magic, a second word the parser accepts whatever its value, flags, 7 days, serial,
// start, epoch and count.
ByteBuilder NewerHead(std::uint8_t flags, std::uint32_t n, float epoch = 30.0f) {
  ByteBuilder b;
  b.u32(kWirelessNewerMagic).u32(0xDEADBEEF).u8(flags).u16(7).u32(1234567).i64(1'600'000'000).f32(epoch).u32(n);
  return b;
}

// 20 bytes: serial, start, epoch and count, with no magic.
ByteBuilder OlderHead(std::uint32_t n, float epoch = 60.0f) {
  ByteBuilder b;
  b.u32(7654321).i64(1'500'000'000).f32(epoch).u32(n);
  return b;
}

TEST(WirelessFile, NewerLayoutWithTwoAndFiveChannels) {
  auto two = NewerHead(0x00, 2);
  two.u16(10).u16(20).u16(11).u16(21);
  const auto a = ParseWirelessFile(two.bytes);
  ASSERT_TRUE(a.value) << a.error;
  EXPECT_EQ(a.value->layout, WirelessLayout::Newer);
  // Flags 0x00 give two words per record. Below, 0x83 gives five.
  EXPECT_EQ(a.value->wordsPerRecord, 2);
  EXPECT_EQ(a.value->days, 7);
  EXPECT_EQ(a.value->serialNumber, 1234567u);
  EXPECT_EQ(a.value->startUnixSeconds, 1'600'000'000);
  EXPECT_EQ(a.value->epochSeconds, 30u);
  ASSERT_EQ(a.value->recordCount(), 2u);
  EXPECT_EQ(a.value->word(1, 0), 11);
  EXPECT_EQ(a.value->word(1, 1), 21);

  // An epoch of 15.9 s checks that the fraction is dropped and the flags are kept as read.
  auto five = NewerHead(0x83, 1, 15.9f);
  five.u16(1).u16(2).u16(9).u16(2048).u16(5);
  const auto b = ParseWirelessFile(five.bytes);
  ASSERT_TRUE(b.value) << b.error;
  EXPECT_EQ(b.value->flags, 0x83);
  EXPECT_EQ(b.value->wordsPerRecord, 5);
  EXPECT_EQ(b.value->epochSeconds, 15u);  // the whole part of the epoch
  ASSERT_EQ(b.value->recordCount(), 1u);
  EXPECT_EQ(b.value->word(0, 3), 2048);
  EXPECT_EQ(b.value->word(0, 4), 5);
}

TEST(WirelessFile, OlderLayout) {
  auto f = OlderHead(3);
  f.u16(1).u16(2).u16(3).u16(4).u16(65535).u16(0);
  const auto r = ParseWirelessFile(f.bytes);
  ASSERT_TRUE(r.value) << r.error;
  EXPECT_EQ(r.value->layout, WirelessLayout::Older);
  EXPECT_EQ(r.value->serialNumber, 7654321u);
  EXPECT_EQ(r.value->startUnixSeconds, 1'500'000'000);
  EXPECT_EQ(r.value->epochSeconds, 60u);
  ASSERT_EQ(r.value->recordCount(), 3u);
  EXPECT_EQ(r.value->word(2, 0), 65535);
}

TEST(WirelessFile, MalformedFiles) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;          // nullptr: the file is read
    std::size_t records = 0;
  };
  auto cut = [](ByteBuilder b, std::size_t size) {
    b.bytes.resize(size);
    return b.bytes;
  };
  auto withRecords = [](ByteBuilder b, int words) {
    for (int i = 0; i < words; ++i) b.u16(static_cast<std::uint16_t>(i));
    return b.bytes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In the newer head the serial spans bytes 11 to 14 and N spans 27 to 30. In the older head the
  // start spans 4 to 11 and N spans 16 to 19. An epoch must be at least one second, finite and no
  // more than a day. The record counts come from min(N, whole records in the bytes): 4 words give
  // 2 two-word records, 8 words give 1 five-word record, and N of 1 caps 6 words at 1 record.
  const Case cases[] = {
      {"empty", {}, kShortHeaderText},
      {"three bytes", {1, 2, 3}, kShortHeaderText},
      {"newer head cut in the serial", cut(NewerHead(0, 0), 12), kShortHeaderText},
      {"newer head cut in N", cut(NewerHead(0, 0), 29), kShortHeaderText},
      {"older head cut in the start", cut(OlderHead(0), 9), kShortHeaderText},
      {"older head cut in N", cut(OlderHead(0), 19), kShortHeaderText},
      {"epoch zero", OlderHead(0, 0.0f).bytes, kBadEpochText},
      {"epoch below one second", OlderHead(0, 0.5f).bytes, kBadEpochText},
      {"epoch negative", NewerHead(0, 0, -30.0f).bytes, kBadEpochText},
      {"epoch not a number", NewerHead(0, 0, nan).bytes, kBadEpochText},
      {"epoch infinite", NewerHead(0, 0, std::numeric_limits<float>::infinity()).bytes, kBadEpochText},
      {"epoch beyond a day", OlderHead(0, 1e9f).bytes, kBadEpochText},
      {"no records", OlderHead(0).bytes, nullptr, 0},
      {"N far beyond the file", withRecords(OlderHead(0xFFFFFFFF), 4), nullptr, 2},
      {"last record cut", withRecords(NewerHead(0x80, 2), 8), nullptr, 1},
      {"more records than N", withRecords(OlderHead(1), 6), nullptr, 1},
  };
  for (const auto& c : cases) {
    const auto r = ParseWirelessFile(c.bytes);
    // An error gives no value and exactly the message the importer shows.
    if (c.error) {
      EXPECT_FALSE(r.value) << c.name;
      EXPECT_EQ(r.error, c.error) << c.name;
    } else {
      ASSERT_TRUE(r.value) << c.name << ": " << r.error;
      EXPECT_EQ(r.value->recordCount(), c.records) << c.name;
    }
  }
}

TEST(WirelessFile, Conversions) {
  // PIM counts are converted, and a count of zero gives zero.
  EXPECT_EQ(WirelessPimValue(9), 16.0f);
  EXPECT_EQ(WirelessPimValue(0), 0.0f);
  // 2048 counts: 1.40034 V, 116.72 degrees C, 242.1 degrees F.
  EXPECT_EQ(WirelessTemperatureFahrenheit(2048), 0x1.e42d7cp+7f);
  // The volts and the degrees Celsius are rounded to float on the way: without that,
  // 0 and 4095 counts would give -0x1.d3f194p+8 and 0x1.dbe328p+9.
  EXPECT_EQ(WirelessTemperatureFahrenheit(0), -0x1.d3f196p+8f);
  EXPECT_EQ(WirelessTemperatureFahrenheit(4095), 0x1.dbe326p+9f);
}

}  // namespace
}  // namespace lt
