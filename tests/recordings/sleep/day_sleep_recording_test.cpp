/*
 * Checks the day sleep file and the 24-hour recording built from it. The file is 596 bytes: a
 * 188-byte recorder header, then the recorder minute map and the sleep minute map, 204 bytes each.
 * Decoding is all-or-nothing, and reading from disk refuses anything but a regular file of exactly
 * that size. The build test fills the shared globals and resets them at its end.
 */
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/demographics.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/day_sleep_recording.h"
#include "support/fake_time.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// Sets bit m % 8 of byte m / 8 for each minute, so minute 4 gives bits[0] == 0x10; the non-default
// write index and wrap counter show whether those fields survive a round trip.
MinuteMap24h MapWith(std::initializer_list<int> minutes, std::int32_t writeIndex = 7, std::uint32_t fill = 1440) {
  MinuteMap24h map;
  for (int m : minutes) map.bits[std::size_t(m / 8)] |= std::uint8_t(1u << (m % 8));
  map.writeIndex = writeIndex;
  map.fillCount = fill;
  map.wrapCounter = 3;
  return map;
}

// The file is read back only whole and from a regular file of its own size; anything else
// changes nothing and says why (a missing file says nothing).
TEST(DaySleepFile, IsReadBackOnlyFromARegularFileOfItsSize) {
  test::ScopedTempDir dir;
  const std::string path = dir.file(kDaySleepFileName);
  RecorderHeaderRecord header;
  header.SerialNumber = 5;
  const auto good = EncodeDaySleepFile(header, MapWith({3}), MapWith({4}));
  const std::string goodBytes(good.begin(), good.end());
  struct Case {
    const char* what;
    std::function<void()> make;
    bool read;
    std::string refusal;
  };
  // A file one byte longer is refused by size before decoding, while a shorter one reaches the
  // decoder and fails there, hence the two refusal texts.
  const Case cases[] = {
      {"missing", [] {}, false, ""},
      {"a folder", [&] { std::filesystem::create_directory(path); }, false,
       "ConsumerDL.bin: The chosen name is not a regular file"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }, false,
       "ConsumerDL.bin: The chosen name is not a regular file"},
      {"one byte more", [&] { test::WriteFileBytes(path, goodBytes + "x"); }, false,
       "ConsumerDL.bin: The file is larger than its format allows"},
      {"one byte less", [&] { test::WriteFileBytes(path, goodBytes.substr(1)); }, false,
       "ConsumerDL.bin is not a day sleep file"},
      {"whole", [&] { test::WriteFileBytes(path, goodBytes); }, true, ""},
  };
  for (const Case& c : cases) {
    // remove_all clears whatever the previous case made, whether a file, folder or link, so each
    // case starts from a missing path.
    std::filesystem::remove_all(path);
    c.make();
    RecorderHeaderRecord readHeader;
    MinuteMap24h readRecorder, readSleep;
    const DaySleepFileRead result = ReadDaySleepFile(path, readHeader, readRecorder, readSleep);
    EXPECT_EQ(result.read, c.read) << c.what;
    EXPECT_EQ(result.refusal, c.refusal) << c.what;
    // A refused read leaves the outputs at their defaults, serial 0 and an empty sleep map; a
    // whole read gives serial 5 and minute 4 of the sleep map.
    EXPECT_EQ(readHeader.SerialNumber, c.read ? 5u : 0u) << c.what;
    EXPECT_EQ(readSleep.bits[0], c.read ? 0x10 : 0) << c.what;
  }
}

// Offsets: the header ends at byte 187, the recorder map starts at 188 and the sleep map at 392;
// inside a map the minute bits start at 8, the write index sits at 192 and the fill count at 200.
TEST(DaySleepFile, LayoutIsHeaderRecorderMapSleepMap) {
  RecorderHeaderRecord header;
  header.Marker = 'A';
  header.SerialNumber = 1234567;
  header.ConfigurationExtension[59] = 0xEE;
  const auto bytes = EncodeDaySleepFile(header, MapWith({0}, 100), MapWith({1439}, 200));
  ASSERT_EQ(bytes.size(), 596u);
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(GetU32LE(&bytes[1]), 1234567u);
  EXPECT_EQ(bytes[187], 0xEE);
  EXPECT_EQ(bytes[188 + 8], 0x01);          // recorder map, minute 0
  EXPECT_EQ(GetU32LE(&bytes[188 + 192]), 100u);
  // Minute 1439 is bit 7 of bits byte 179, at map offset 8 + 179 = 187.
  EXPECT_EQ(bytes[392 + 187], 0x80);        // sleep map, minute 1439
  EXPECT_EQ(GetU32LE(&bytes[392 + 192]), 200u);
  EXPECT_EQ(GetU32LE(&bytes[392 + 200]), 1440u);

  RecorderHeaderRecord readHeader;
  MinuteMap24h recorder, sleep;
  ASSERT_TRUE(DecodeDaySleepFile(bytes.data(), bytes.size(), readHeader, recorder, sleep));
  EXPECT_EQ(readHeader.SerialNumber, 1234567u);
  EXPECT_EQ(recorder.writeIndex, 100);
  EXPECT_NE(MinuteMapTest(sleep, 1439), 0);
  EXPECT_EQ(EncodeDaySleepFile(readHeader, recorder, sleep), bytes);
}

TEST(DaySleepFile, DamagedFilesAreRefusedAndChangeNothing) {
  RecorderHeaderRecord header;
  header.SerialNumber = 42;
  const auto good = EncodeDaySleepFile(header, MapWith({5}), MapWith({6}));

  struct Damage {
    const char* what;
    std::size_t size;
    std::size_t at;
    std::uint32_t value;
  };
  const Damage damages[] = {{"short file", 595, 0, 0},
                            {"write index 1440", 596, 188 + 192, 1440},
                            {"negative write index", 596, 392 + 192, 0xFFFFFFFF},
                            {"fill count 1441", 596, 392 + 200, 1441}};
  for (const Damage& d : damages) {
    std::vector<std::uint8_t> bytes(good.begin(), good.end());
    // The short case patches nothing; it only passes 595 as the size.
    if (d.size == 596) PutU32LE(&bytes[d.at], d.value);
    RecorderHeaderRecord readHeader;
    // Both maps start with minute 9 set, so a failed decode can be seen to leave them untouched.
    MinuteMap24h recorder = MapWith({9}), sleep = MapWith({9});
    EXPECT_FALSE(DecodeDaySleepFile(bytes.data(), d.size, readHeader, recorder, sleep)) << d.what;
    EXPECT_EQ(readHeader.SerialNumber, 0u) << d.what;
    EXPECT_NE(MinuteMapTest(recorder, 9), 0) << d.what;
    EXPECT_NE(MinuteMapTest(sleep, 9), 0) << d.what;
  }
}

// The reply holds three big-endian 16-bit fields (write index, wrap counter and fill count), then
// 180 map bytes from offset 6, and its next byte goes to spare[0].
TEST(DaySleepFile, RecorderReplyFillsTheMap) {
  std::vector<std::uint8_t> reply(kRecorderMinuteMapReplySize, 0);
  PutU16BE(&reply[0], 1439);
  PutU16BE(&reply[2], 12);
  PutU16BE(&reply[4], 1440);
  reply[6] = 0x01;
  reply[6 + 179] = 0x80;
  reply[6 + 180] = 0x5A;  // the 181st byte
  MinuteMap24h map;
  ASSERT_TRUE(ReadRecorderMinuteMapReply(reply.data(), map));
  EXPECT_EQ(map.writeIndex, 1439);
  EXPECT_EQ(map.wrapCounter, 12);
  EXPECT_EQ(map.fillCount, 1440u);
  EXPECT_NE(MinuteMapTest(map, 0), 0);
  EXPECT_NE(MinuteMapTest(map, 1439), 0);
  EXPECT_EQ(map.spare[0], 0x5A);

  // A write index of 5000 is past minute 1439, so the reply is refused and the map keeps the write
  // index 7 from MapWith.
  PutU16BE(&reply[0], 5000);
  MinuteMap24h kept = MapWith({3});
  EXPECT_FALSE(ReadRecorderMinuteMapReply(reply.data(), kept));
  EXPECT_EQ(kept.writeIndex, 7);
}

TEST(DaySleepRecording, BuildsTheDayFromTheTwoMaps) {
  test::FakeClock clock;
  LocalDateTime now;
  now.year = 2024;
  now.month = 3;
  now.day = 4;
  now.hour = 10;
  now.minute = 20;
  now.second = 30;
  clock.setNow(now);

  RecorderHeader = RecorderHeaderRecord{};
  RecorderHeader.SerialNumber = 77;
  RecorderHeader.FirmwareVersion = 0x0412;
  // After the leading byte, the first four characters go to pcode and the rest to pname; the build
  // leaves SubjectId holding the text without that byte.
  const char id[] = "\x04" "12ABPQR";
  std::memcpy(RecorderHeader.SubjectId, id, sizeof id);
  SleepMinuteMap = MapWith({0, 700, 1439}, 500);
  RecorderMinuteMap = MapWith({1, 700}, 900);
  std::strcpy(DemogRecord.rdoc, "Dr Old");

  BuildDaySleepRecording();

  EXPECT_EQ(FieldText(DemogRecord.pcode), "12AB");
  EXPECT_EQ(FieldText(DemogRecord.pname), "PQR");
  EXPECT_EQ(FieldText(DemogRecord.rdoc), "");
  EXPECT_EQ(FieldText(RecorderHeader.SubjectId), "12ABPQR");
  EXPECT_EQ(RecorderHeader.SampleCount, 1440u);
  EXPECT_EQ(RecorderHeader.EpochTicks, 1920);
  const std::uint32_t nowSeconds = DateTimeToSeconds(10, 20, 30, 4, 3, 2024);
  EXPECT_EQ(RecorderHeader.StartTime, nowSeconds);
  EXPECT_EQ(FieldText(DataManager.title), "24 hour sleep data");
  // The data ends now and starts a day earlier: 1440 one-minute epochs make 86400 seconds.
  EXPECT_EQ(DataManager.start, nowSeconds - 86400);
  EXPECT_EQ(DataManager.duration, 86400u);
  ASSERT_EQ(DataManager.channelCount, 2);

  const ChannelRecord& sleep = DataManager.channels[0];
  const ChannelRecord& life = DataManager.channels[1];
  EXPECT_EQ(FieldText(sleep.header.tag), "SLEEP");
  EXPECT_EQ(FieldText(sleep.header.description), "Sleep Channel");
  EXPECT_EQ(sleep.header.type, 18);
  EXPECT_EQ(sleep.header.channelClass, 3);
  EXPECT_EQ(sleep.header.displayMax, 1.0f);
  EXPECT_EQ(FieldText(life.header.tag), "FWLM");
  EXPECT_EQ(FieldText(life.header.description), "Firmware LM");
  EXPECT_EQ(life.header.type, 55);
  EXPECT_EQ(life.header.displayMax, 10000.0f);
  for (const ChannelRecord* c : {&sleep, &life}) {
    EXPECT_EQ(c->header.epochCount, 1440u);
    EXPECT_EQ(c->header.epochLength, 60u);
    EXPECT_EQ(FieldText(c->header.maker), "KVX");
    EXPECT_EQ(FieldText(c->header.serial), "0000077");
    // Serial 77 is zero-padded to seven digits; firmware 0x0412 prints its bytes 4 and 0x12 (18)
    // as two decimal digits each.
    EXPECT_EQ(FieldText(c->header.firmware), "0418");
  }
  // Value i follows bit i of each map directly, whatever the maps' write indices; a set recorder
  // minute gives the FWLM display maximum 10000, and every epoch is valid.
  for (int i = 0; i < 1440; ++i) {
    const bool asleep = i == 0 || i == 700 || i == 1439;
    const bool worn = i == 1 || i == 700;
    ASSERT_EQ(sleep.values[std::size_t(i)], asleep ? 1.0f : 0.0f) << i;
    ASSERT_EQ(life.values[std::size_t(i)], worn ? 10000.0f : 0.0f) << i;
    ASSERT_EQ(sleep.valid[std::size_t(i)], 1);
    ASSERT_EQ(life.valid[std::size_t(i)], 1);
  }
  DataManager.InitDataManager("", "", 0);
  DemogClear(DemogRecord);
  RecorderHeader = RecorderHeaderRecord{};
  SleepMinuteMap = RecorderMinuteMap = MinuteMap24h{};
}

}  // namespace
}  // namespace lt
