/*
 * Each test builds a recording with one ZCM channel of kEpochs one-minute epochs from kStart. It
 * writes text to a temporary file and reads it with ReadHeartRateFile, which adds the HR channel
 * after ZCM. The checks cover that channel's values and valid flags, the log, the UI messages and
 * the services calls. Line turns an offset from the start into the UTC stamp the file holds. Hr()
 * reads the last channel, so it relies on HR being appended after ZCM. MalformedFiles resets the
 * channel count so that each case adds HR afresh.
 */
#include "recordings/import/heart_rate_import.h"

#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/import/import_channels.h"
#include "recordings/import/import_messages.h"

namespace lt {
namespace {

using test::kRecorderEpochUnixSeconds;

constexpr std::uint32_t kStart = 1'262'304'000;  // 2020-01-01 00:00:00 recorder time
// This sets the number of one-minute slots, so offsets 0 to 599 seconds land in slots 0 to 9.
constexpr std::uint32_t kEpochs = 10;

class HeartRateImport : public test::ImportTest {
protected:
  // The import needs a recording to add to; RefusedFilesChangeNothing shows it refuses when there
  // are no channels.
  HeartRateImport() {
    DataManager.InitDataManager("Zidiravez Data File", "subject", kStart);
    const ImportChannelSpec zcm{"ZCM", "Zero Crossing", 8, kClassAutoRange, 1, 512.0f};
    DataManager.AddChannel(MakeImportChannelHeader(zcm, {}, 60, kEpochs), kEpochs);
  }

  // A line whose time stamp lies offset seconds after the recording's start (UTC).
  static std::string Line(std::int64_t offset, int rate) {
    // The stamp is kRecorderEpochUnixSeconds + kStart + offset. For example, offset 60 gives slot
    // 1.
    return "x," + std::to_string(kRecorderEpochUnixSeconds + kStart + offset) + "," + std::to_string(rate) + "\n";
  }

  void Import(const std::string& text) {
    // Every call writes the same path, so a second Import replaces the first file.
    test::WriteFileBytes(dir_.file("hr.hrf"), text);
    ReadHeartRateFile(dir_.file("hr.hrf"));
  }

  const ChannelRecord& Hr() const { return DataManager.channels[static_cast<std::size_t>(DataManager.channelCount - 1)]; }
};

TEST_F(HeartRateImport, AddsTheChannelAndShowsTheCharts) {
  Import(Line(0, 70));
  test::ExpectChannels({{"ZCM", "Zero Crossing", 8, 1, 1, 512.0f}, {"HR", "Heart Rate", 23, 1, 1, 200.0f}}, 60,
                       kEpochs);
  // A successful import makes exactly one services call.
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"ShowGraphs"}));
}

TEST_F(HeartRateImport, SamplesFallIntoOneMinuteSlotsFromTheStart) {
  Import(Line(59, 61) +           // slot 0
         Line(60, 62) +           // slot 1
         Line(-59, 63) +          // cut toward zero: slot 0, overwriting 61
         Line(-60, 99) +          // before the recording: dropped
         Line(5 * 60 + 30, 64) +  // slot 5
         Line(5 * 60 + 1, 65) +   // slot 5 again: the later sample wins
         Line(kEpochs * 60 - 1, 66) +  // last slot
         Line(kEpochs * 60, 99));      // past the last epoch: dropped
  // Slots that no sample reached keep value 0 with their flag cleared.
  const std::vector<float> values(Hr().values.begin(), Hr().values.end());
  const std::vector<std::uint8_t> valid(Hr().valid.begin(), Hr().valid.end());
  EXPECT_EQ(values, (std::vector<float>{63, 62, 0, 0, 0, 65, 0, 0, 0, 66}));
  EXPECT_EQ(valid, (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(HeartRateImport, TimeStampsAreTakenAsLocalTime) {
  test::ScopedTimeZone twoHoursEast("XXX-02");
  // 02:03 local time on the recording's day is 00:03 UTC.
  Import("x," + std::to_string(kRecorderEpochUnixSeconds + kStart + 3 * 60 - 2 * 3600) + ",80\n");
  EXPECT_EQ(Hr().values[3], 80.0f);
  EXPECT_EQ(Hr().valid[3], 1);
}

TEST_F(HeartRateImport, ASecondImportFillsTheSameChannelAfresh) {
  Import(Line(0, 70) + Line(60, 71));
  Import(Line(120, 72));
  ASSERT_EQ(DataManager.channelCount, 2);
  // Slot 0, filled by the first import, is cleared again because the refill starts from an empty
  // channel.
  EXPECT_EQ(Hr().values[0], 0.0f);
  EXPECT_EQ(Hr().valid[0], 0);
  EXPECT_EQ(Hr().values[2], 72.0f);
  EXPECT_EQ(Hr().valid[2], 1);
}

TEST_F(HeartRateImport, MalformedFiles) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<float> firstValues;  // slots 0..2
    const char* logged;              // nullptr: nothing about skipped lines
  };
  const Case cases[] = {
      {"empty", "", {0, 0, 0}, nullptr},
      {"lf", Line(0, 70) + Line(60, 71), {70, 71, 0}, nullptr},
      {"crlf", "x," + std::to_string(kRecorderEpochUnixSeconds + kStart) + ",70\r\n", {70, 0, 0}, nullptr},
      {"last line without line end", Line(0, 70) + "x," + std::to_string(kRecorderEpochUnixSeconds + kStart + 60) + ",71",
       {70, 71, 0}, nullptr},
      {"too few fields and not numbers", "header\nx,1\n" + Line(0, 70) + "x,abc,5\nx,1,z\n", {70, 0, 0},
       "Skipped 4 unreadable lines"},
      {"binary junk", std::string("\x7f\x00\xff\xfe,,\x01\n", 8) + Line(120, 72), {0, 0, 72},
       "Skipped 1 unreadable lines"},
      {"time stamps beyond any calendar", "x,1e18,70\nx,-1e18,70\n", {0, 0, 0}, nullptr},
  };
  for (const auto& c : cases) {
    // This drops the HR channel the previous case added, so each case starts with only ZCM.
    DataManager.channelCount = 1;
    Import(c.text);
    ASSERT_EQ(DataManager.channelCount, 2) << c.name;
    EXPECT_EQ(std::vector<float>(Hr().values.begin(), Hr().values.begin() + 3), c.firstValues) << c.name;
    if (c.logged) {
      // Cases with logged set to nullptr assert nothing about the log. "Skipped 4" counts
      // "header", "x,1", "x,abc,5" and "x,1,z".
      EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.name;
    }
  }
  // None of these texts raises a message to the user.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(HeartRateImport, RefusedFilesChangeNothing) {
  // Each refusal expects its message before the call.
  ui_.expectMessage(kUnableToOpenFileText);
  ReadHeartRateFile(dir_.file("missing.hrf"));
  EXPECT_EQ(DataManager.channelCount, 1);

  // Setting the count to 0 empties the recording without rebuilding it.
  DataManager.channelCount = 0;
  ui_.expectMessage(kHeartRateNeedsRecordingText);
  Import(Line(0, 70));
  EXPECT_EQ(DataManager.channelCount, 0);

  DataManager.channelCount = kMaxChannels;
  ui_.expectMessage(kNoRoomForChannelText);
  Import(Line(0, 70));
  EXPECT_EQ(DataManager.channelCount, kMaxChannels);
  // No refused import asks for the charts.
  EXPECT_TRUE(services_.calls.empty());
}

}  // namespace
}  // namespace lt
