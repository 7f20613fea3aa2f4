/*
 * Writes wireless recorder files byte by byte, reads them through ReadWirelessFile or the
 * ImportWirelessFile command, and checks what lands in the global DataManager and RecorderHeader.
 * Newer-layout files carry flags that decide the header's status bits and battery fields, while
 * older-layout files leave both as they were. The fixture's dir_ holds the written files, and ui_
 * and services_ record the dialogs, messages and service calls each import makes. Malformed files
 * either fail with a message and change nothing, or import every whole record they hold and note
 * the early end in the log.
 */
#include "recordings/import/wireless_file_import.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "byte_builder.h"
#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/directories.h"
#include "recordings/import/import_messages.h"
#include "recordings/recorder_header.h"

namespace lt {
namespace {

using test::ByteBuilder;
using test::kRecorderEpochUnixSeconds;

// Adding the recorder epoch turns recorder time into Unix time. The importer converts back, so
// DataManager.start reads as kStart.
constexpr std::uint32_t kStart = 1'262'304'000;  // 2020-01-01 00:00:00 recorder time
constexpr std::int64_t kStartUnix = kRecorderEpochUnixSeconds + kStart;

// Head of a newer-layout file, 31 bytes: magic, a zero word, flags, days, serial, Unix start, a 30
// s epoch and the record count n. The caller appends the records. The default of 3 days is what
// yields BatteryHours of 72.
ByteBuilder NewerFile(std::uint8_t flags, std::uint32_t n, std::uint16_t days = 3) {
  ByteBuilder b;
  b.u32(kWirelessNewerMagic).u32(0).u8(flags).u16(days).u32(1234567).i64(kStartUnix).f32(30.0f).u32(n);
  return b;
}

class WirelessImport : public test::ImportTest {
protected:
  // Overwrites name in the test folder on each call and returns its path for ReadWirelessFile.
  std::string Write(const ByteBuilder& b, const char* name = "ble.bin") {
    test::WriteFileBytes(dir_.file(name), b.text());
    return dir_.file(name);
  }
};

TEST_F(WirelessImport, NewerFileWithTwoChannels) {
  // Memory-full is set beforehand so the test can show that flags 0x00 replace the status, leaving
  // only battery-good.
  RecorderHeader.StatusBits = kStatusMemoryFull;
  auto file = NewerFile(0x00, 3);
  // Three records of two words each, ZCM first and light second. Three 30 s epochs give the
  // duration of 90.
  file.u16(10).u16(500).u16(11).u16(501).u16(12).u16(502);
  ASSERT_EQ(ReadWirelessFile(Write(file)), 0);

  EXPECT_STREQ(DataManager.title, kWirelessTitle);
  EXPECT_STREQ(DataManager.identification, kWirelessIdentification);
  EXPECT_EQ(DataManager.start, kStart);
  EXPECT_EQ(DataManager.duration, 90u);
  ASSERT_EQ(DataManager.channelCount, 2);
  EXPECT_EQ(test::ChannelValues(0), (std::vector<float>{10, 11, 12}));
  EXPECT_EQ(test::ChannelValues(1), (std::vector<float>{500, 501, 502}));

  test::ExpectChannels({{"ZCM", "Zero Crossing", 8, 1, 1, 512.0f}, {"Light ", "Light", 15, 2, 1, 1000.0f}}, 30, 3);
  test::ExpectDeviceTexts({"KVX", kWirelessDeviceText, "1234567", "BLE", kWirelessDeviceText});

  EXPECT_EQ(RecorderHeader.SerialNumber, 1234567u);
  EXPECT_EQ(RecorderHeader.StatusBits, kStatusBatteryGood);
  EXPECT_EQ(RecorderHeader.BatteryRaw, 2500);
  // Three days times 24 hours.
  EXPECT_EQ(RecorderHeader.BatteryHours, 72);
}

TEST_F(WirelessImport, NewerFileWithFiveChannelsAndTheirConversions) {
  // With bit 0x80 set, each record holds five words and the recording gets five channels.
  auto file = NewerFile(0x80, 2);
  file.u16(1).u16(2).u16(9).u16(2048).u16(4);
  file.u16(3).u16(4).u16(18).u16(2048).u16(0);
  ASSERT_EQ(ReadWirelessFile(Write(file)), 0);
  test::ExpectChannels({{"ZCM", "Zero Crossing", 8, 1, 1, 512.0f},
                        {"Light ", "Light", 15, 2, 1, 1000.0f},
                        {"PIM", "PIM", 14, 1, 1, 20000.0f},
                        {"Temp", "Case Temperature (Delta)", 43, 1, 1, 120.0f},
                        {"Event", "Events", 6, 1, 1, 8.0f}},
                       30, 2);
  EXPECT_EQ(test::ChannelValues(0), (std::vector<float>{1, 3}));
  EXPECT_EQ(test::ChannelValues(1), (std::vector<float>{2, 4}));
  // Raw PIM and temperature words are converted: 9 becomes 16, and 2048 counts become the
  // Fahrenheit value. The event word stays as stored.
  EXPECT_EQ(test::ChannelValues(2), (std::vector<float>{16.0f, 32.0f}));
  EXPECT_EQ(test::ChannelValues(3), (std::vector<float>{0x1.e42d7cp+7f, 0x1.e42d7cp+7f}));  // 242.1 degrees F
  EXPECT_EQ(test::ChannelValues(4), (std::vector<float>{4, 0}));
}

TEST_F(WirelessImport, NewerFlagsSetTheHeaderStatus) {
  struct Case {
    std::uint8_t flags;
    std::uint8_t status;
    std::uint16_t battery;
  };
  // Memory-full is set before each case, so it survives only where flag 0x01 asks for it. Flag
  // 0x02 drops battery-good and zeroes BatteryRaw, and 0x83 shows the two bits combining.
  const Case cases[] = {
      {0x00, kStatusBatteryGood, 2500},
      {0x02, 0, 0},
      {0x01, kStatusBatteryGood | kStatusMemoryFull, 2500},
      {0x83, kStatusMemoryFull, 0},
  };
  for (const auto& c : cases) {
    RecorderHeader.StatusBits = kStatusMemoryFull;
    ASSERT_EQ(ReadWirelessFile(Write(NewerFile(c.flags, 0, 5000))), 0);
    EXPECT_EQ(RecorderHeader.StatusBits, c.status) << int(c.flags);
    EXPECT_EQ(RecorderHeader.BatteryRaw, c.battery) << int(c.flags);
    // 5000 days times 24 is 120000 hours, so the field is held at its largest value, 65535.
    EXPECT_EQ(RecorderHeader.BatteryHours, 65535) << "5000 days are more hours than the field holds";
  }
}

TEST_F(WirelessImport, OlderFileLeavesTheStatusAlone) {
  RecorderHeader.StatusBits = kStatusMemoryFull;
  RecorderHeader.BatteryRaw = 1234;
  ByteBuilder file;
  // The older layout has no magic and starts with the serial, followed by start, epoch, count and
  // two words per record. Two 60 s epochs give the duration of 120.
  file.u32(7654321).i64(kStartUnix + 60).f32(60.0f).u32(2).u16(5).u16(6).u16(7).u16(8);
  ASSERT_EQ(ReadWirelessFile(Write(file)), 0);
  EXPECT_EQ(DataManager.start, kStart + 60);
  EXPECT_EQ(DataManager.duration, 120u);
  ASSERT_EQ(DataManager.channelCount, 2);
  EXPECT_EQ(test::ChannelValues(0), (std::vector<float>{5, 7}));
  EXPECT_EQ(test::ChannelValues(1), (std::vector<float>{6, 8}));
  EXPECT_EQ(RecorderHeader.SerialNumber, 7654321u);
  EXPECT_EQ(RecorderHeader.StatusBits, kStatusMemoryFull);
  EXPECT_EQ(RecorderHeader.BatteryRaw, 1234);
}

TEST_F(WirelessImport, CommandAsksForTheFileThenSummarySaveAndCharts) {
  const std::string path = Write(NewerFile(0, 0));
  // A folder that does not exist. After an accepted dialog, the data directory becomes the chosen
  // file's folder.
  Directory.DataDirectory = "/nonexistent-folder";
  ui_.expectFileDialog({false, "", 1});
  // The dialog is cancelled here, so no service is called and nothing is imported.
  ImportWirelessFile();
  EXPECT_TRUE(services_.calls.empty());
  ASSERT_EQ(ui_.fileDialogs.size(), 1u);
  EXPECT_EQ(ui_.fileDialogs[0].filter, "BLE binary file|*.bin");
  EXPECT_EQ(ui_.fileDialogs[0].defaultExt, "*.bin");

  ui_.expectFileDialog({true, path, 1});
  ImportWirelessFile();
  EXPECT_EQ(Directory.DataDirectory, dir_.path().string());
  // The graphs close before the import, and the summary, save and charts follow it in this order.
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseGraphs", "ShowFileSummary", "SaveCommand", "ShowGraphs"}));
  EXPECT_STREQ(DataManager.title, kWirelessTitle);
}

TEST_F(WirelessImport, MalformedFiles) {
  // Appends words 100, 101, 102 and so on, so the last ZCM value shows how many whole records were
  // read.
  auto withWords = [](ByteBuilder b, int words) {
    for (int i = 0; i < words; ++i) b.u16(static_cast<std::uint16_t>(100 + i));
    return b;
  };
  auto cut = [](ByteBuilder b, std::size_t size) {
    b.bytes.resize(size);
    return b;
  };
  // Both build older-layout heads with no records. The first word, 1, is the serial, not a magic
  // number.
  auto withEpoch = [](float epoch) {
    ByteBuilder b;
    b.u32(1).i64(kStartUnix).f32(epoch).u32(0);
    return b;
  };
  auto withStart = [](std::int64_t start) {
    ByteBuilder b;
    b.u32(1).i64(start).f32(60.0f).u32(0);
    return b;
  };
  struct Case {
    const char* name;
    ByteBuilder file;
    const char* message;  // nullptr: a recording of `records` epochs of `channels` channels
    std::uint32_t records = 0;
    int channels = 0;
    float lastZcm = 0;
  };
  // In "truncated record", 46 bytes leave 15 bytes of data after the 31-byte head. That is one
  // whole five-word record, so its ZCM value is 100. In "N far beyond the file", six words fill
  // three two-word records, and the last ZCM value is the fifth word, 104.
  const Case cases[] = {
      {"empty", ByteBuilder{}, kShortHeaderText},
      {"truncated header", cut(NewerFile(0x80, 1), 20), kShortHeaderText},
      {"truncated record", cut(withWords(NewerFile(0x80, 2), 10), 31 + 10 + 5), nullptr, 1, 5, 100},
      {"N far beyond the file", withWords(NewerFile(0, 0xFFFFFFFF), 6), nullptr, 3, 2, 104},
      {"epoch zero", withEpoch(0.0f), kBadEpochText},
      {"epoch negative", withEpoch(-60.0f), kBadEpochText},
      {"epoch not a number", withEpoch(std::numeric_limits<float>::quiet_NaN()), kBadEpochText},
      {"start before 1980", withStart(0), kBadStartText},
      {"start past the recorder's range", withStart(kRecorderEpochUnixSeconds + 0x80000000LL), kBadStartText},
      {"start beyond any calendar", withStart(std::numeric_limits<std::int64_t>::max()), kBadStartText},
  };
  for (const auto& c : cases) {
    // Each case starts from a known "before" state, so a failed read can be shown to have left it
    // untouched.
    DataManager.InitDataManager("before", "before", 7);
    RecorderHeader.SerialNumber = 99;
    if (c.message) ui_.expectMessage(c.message);
    const int result = ReadWirelessFile(Write(c.file));
    if (c.message) {
      EXPECT_EQ(result, -1) << c.name;
      EXPECT_STREQ(DataManager.title, "before") << c.name;
      EXPECT_EQ(DataManager.channelCount, 0) << c.name;
      EXPECT_EQ(RecorderHeader.SerialNumber, 99u) << c.name;
    } else {
      EXPECT_EQ(result, 0) << c.name;
      ASSERT_EQ(DataManager.channelCount, c.channels) << c.name;
      EXPECT_EQ(DataManager.channels[0].header.epochCount, c.records) << c.name;
      // The first channel is ZCM, so its last value is the first word of the last whole record.
      EXPECT_EQ(DataManager.channels[0].values[c.records - 1], c.lastZcm) << c.name;
      // A short file still imports with result 0, but the early end is noted in the log.
      EXPECT_NE(LogText().find("File ends early"), std::string::npos) << c.name;
    }
  }

  // A missing file fails to open, gets its own message and leaves the earlier recording in place.
  ui_.expectMessage(kUnableToOpenFileText);
  EXPECT_EQ(ReadWirelessFile(dir_.file("missing.bin")), -1);
  EXPECT_STREQ(DataManager.title, "before");
}

}  // namespace
}  // namespace lt
