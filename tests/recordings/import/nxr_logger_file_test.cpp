#include "recordings/import/nxr_logger_file.h"

#include <gtest/gtest.h>

#include "recordings/import/byte_builder.h"

namespace lt {
namespace {

using test::ByteBuilder;

TEST(NxrLoggerFile, HeadAndRecords) {
  ByteBuilder head;
  head.u64(1'600'000'000'123ull).u64(0x1'0000'0002ull);
  for (int i = 0; i < 24; ++i) head.u8(static_cast<std::uint8_t>(i));
  ASSERT_EQ(head.bytes.size(), kNxrHeaderBytes);
  const auto h = ParseNxrFileHeader(std::span<const std::uint8_t, kNxrHeaderBytes>(head.bytes.data(), kNxrHeaderBytes));
  EXPECT_EQ(h.startMs, 1'600'000'000'123ull);
  EXPECT_EQ(h.count, 0x1'0000'0002ull);
  EXPECT_EQ(h.unread[23], 23);

  ByteBuilder records;
  records.i16(100).i16(873).i16(1).i16(-5).i16(-1).zeros(6);
  records.i16(-32768).i16(-1).i16(0).i16(3).i16(0).u16(0xFFFF).zeros(4);
  const auto r0 = NxrRecordAt(records.bytes, 0);
  EXPECT_EQ(r0.activity, 100);
  EXPECT_EQ(r0.performanceTenths, 873);
  EXPECT_EQ(r0.sleep, 1);
  EXPECT_EQ(r0.onWrist, -5);
  EXPECT_EQ(r0.sleepBlock, -1);
  const auto r1 = NxrRecordAt(records.bytes, 1);
  EXPECT_EQ(r1.activity, -32768);
  EXPECT_EQ(r1.onWrist, 3);
  EXPECT_EQ(r1.sleepBlock, 0);
}

TEST(NxrLoggerFile, RecordsPresentBoundTheCount) {
  struct Case {
    std::uint64_t count;
    std::size_t bytes;
    std::size_t records;
  };
  const Case cases[] = {
      {0, 0, 0},       {0, 160, 0},      {10, 160, 10},  {10, 159, 9},
      {10, 15, 0},     {3, 160, 3},      {~0ull, 48, 3},
  };
  for (const auto& c : cases) {
    NxrFileHeaderRecord h;
    h.count = c.count;
    EXPECT_EQ(NxrRecordsPresent(h, c.bytes), c.records) << c.count << " " << c.bytes;
  }
}

}  // namespace
}  // namespace lt
