// The simulator's default memory: a week worn by a simulated person, which the program's
// decoders read as a whole recording of the recorder kind, for every kind it can play.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/decode/channel_types.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/raw_conversions.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/wearer.h"
#include "tools/recsim/week_recorder.h"

namespace lt::recsim {
namespace {

// 2026-03-02 00:00, a Monday; the week ends 2026-03-09 00:00.
const std::uint32_t kWeekStart = DateTimeToSeconds(0, 0, 0, 2, 3, 2026);

class WeekRecorder : public ::testing::Test {
protected:
  WeekRecorder() {
    // UnpackImage works under the program directory, here the temp folder.
    Directory.ProgramDirectory = dir_.path().string();
    // The clock stands five minutes after the week's end at midnight.
    clock_.setNow(LocalDateTime{2026, 3, 9, 0, 5, 0});
  }
  ~WeekRecorder() override {
    Directory = TDirectory{};
    // Resets the decoded channels, header and image so no test sees another's recording.
    DataManager = CKVXDataManager{};
    RecorderHeader = RecorderHeaderRecord{};
    RecorderImage.clear();
  }

  // The header and memory as a download leaves them, then decoded.
  void Decode(const Recorder& recorder) {
    RecorderHeaderRecord header = recorder.headerRecord();
    // An ASSERT failure returns from Decode before the globals are set.
    ASSERT_EQ(CheckRecorderHeader(header), HeaderCheckResult::Ok);
    RecorderHeader = header;
    // The header and memory are installed as a download would leave them, then UnpackImage fills
    // DataManager.
    RecorderImage = recorder.memory;
    UnpackImage();
  }

  static const ChannelRecord& Channel(const std::string& tag) {
    // A linear search by tag text.
    for (int c = 0; c < DataManager.channelCount; ++c)
      if (FieldText(DataManager.channels[c].header.tag) == tag) return DataManager.channels[c];
    // On a miss the failure is recorded and channel 0 is returned, so the caller still gets a
    // reference.
    ADD_FAILURE() << "no channel " << tag;
    return DataManager.channels[0];
  }
  static std::vector<std::string> Tags() {
    std::vector<std::string> tags;
    for (int c = 0; c < DataManager.channelCount; ++c) tags.push_back(FieldText(DataManager.channels[c].header.tag));
    return tags;
  }
  // Mean of a channel over the given clock hours [from, to) of every day.
  static double MeanOverHours(const ChannelRecord& ch, int from, int to) {
    double sum = 0;
    int n = 0;
    for (std::uint32_t i = 0; i < ch.header.epochCount; ++i) {
      // Hour of day for epoch i, given one-minute epochs from midnight. For example, i = 1500
      // gives 1500 % 1440 = 60, which is hour 1.
      const int hour = static_cast<int>(i % 1440 / 60);
      if (hour >= from && hour < to) sum += ch.values[i], ++n;
    }
    // Returns 0 when no epoch falls in the hours.
    return n ? sum / n : 0;
  }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  test::FakePump pump_{&clock_};
  test::ScriptedUi ui_;  // a corruption box would fail the test
};

// Off-wrist stretch as minute indexes from the week start: day times 1440 plus the minute of that
// day, and end exclusive.
constexpr std::uint32_t kOffWristFirst = kOffWristDay * 1440 + kOffWristClockMinute;
constexpr std::uint32_t kOffWristEnd = kOffWristFirst + kOffWristMinutes;

TEST_F(WeekRecorder, TheDefaultKindHoldsAWeekThatReadsAsAWholeRecording) {
  WeekRecorderSpec spec;
  spec.recordingStart = kWeekStart;
  Decode(GenerateWeekRecorder(spec));

  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "ZCMs", "HPIM", "PIM", "LIFE", "Event", "Light", "Temp"}));
  for (int c = 0; c < DataManager.channelCount; ++c) {
    // Every channel holds kWeekMinutes one-minute epochs, and the duration is that count in
    // seconds.
    EXPECT_EQ(DataManager.channels[c].header.epochCount, kWeekMinutes) << c;
    EXPECT_EQ(DataManager.channels[c].header.epochLength, 60u) << c;
  }
  EXPECT_EQ(DataManager.start, kWeekStart);
  EXPECT_EQ(DataManager.duration, kWeekMinutes * 60);
  EXPECT_TRUE(RecorderHeader.ModeFlags & kModeSleepGoal);
  // The battery readings must render as 3.100 V at the start and 2.950 V at the end.
  EXPECT_EQ(BatteryVoltsText(RecorderHeader.StartBatteryRaw), "3.100");
  EXPECT_EQ(BatteryVoltsText(RecorderHeader.BatteryRaw), "2.950");

  // Quiet nights, active days.
  const ChannelRecord& zcm = Channel("ZCM");
  EXPECT_LT(MeanOverHours(zcm, 1, 5), 15.0);
  EXPECT_GT(MeanOverHours(zcm, 9, 20), 100.0);
  // The firmware's wear state: off the wrist exactly over the stretch on the table.
  const ChannelRecord& life = Channel("LIFE");
  EXPECT_EQ(life.header.type, kTypeLifeMeasure);
  for (std::uint32_t i = 0; i < kWeekMinutes; ++i) {
    const bool off = i >= kOffWristFirst && i < kOffWristEnd;
    // The firmware's LIFE value is exactly 0 inside the stretch and 10000 everywhere else.
    ASSERT_EQ(life.values[i], off ? 0.0f : 10000.0f) << i;
  }
  const ChannelRecord& events = Channel("Event");
  // The whole week holds four events in total.
  EXPECT_EQ(std::accumulate(events.values.begin(), events.values.begin() + kWeekMinutes, 0.0f), 4.0f);
  // Dark nights, light days.
  const ChannelRecord& light = Channel("Light");
  EXPECT_LT(MeanOverHours(light, 1, 5), 1.0);
  EXPECT_GT(MeanOverHours(light, 10, 16), 250.0);
  // Skin temperature, warmer asleep; the recorder cools on the table.
  const ChannelRecord& temp = Channel("Temp");
  for (std::uint32_t i = 0; i < kWeekMinutes; ++i) {
    // Every minute stays between 72 and 97.
    ASSERT_GT(temp.values[i], 72.0f) << i;
    ASSERT_LT(temp.values[i], 97.0f) << i;
  }
  EXPECT_GT(MeanOverHours(temp, 1, 5), MeanOverHours(temp, 9, 20));
  // By the stretch's last minute on the table the temperature has dropped below 76.
  EXPECT_LT(temp.values[kOffWristEnd - 1], 76.0f);
}

TEST_F(WeekRecorder, EveryKindStoresTheWeekInItsOwnLayout) {
  struct Kind {
    const char* name;
    std::uint16_t firmware;
    std::uint32_t modes;
    std::vector<std::string> tags;
  };
  // Every kind records ZCM and case temperature, so the ZCM and Temp checks below apply to all.
  const std::uint32_t sensors = kModeZcm | kModeCaseTemperature;
  for (const Kind& kind : {
           // Each kind pairs firmware and mode flags with the exact tag list it must decode to,
           // the trailing space in "Light " included.
           Kind{"watch with battery and old light sensor", 600,
                kModeTaggedRecords | sensors | kModeLightSensor | kModeOldLightSensor | kModeUserEntry,
                {"ZCM", "Light ", "Battery", "Temp", "USER"}},
           Kind{"untagged epochs", 300, sensors | kModePim | kModeEvents | kModeSleepMarker,
                {"ZCM", "HPIM", "PIM", "Event", "Temp", "SLMK", "STMK"}},
           Kind{"sync byte before every epoch", 315, kModeTaggedRecords | sensors | kModeSteps,
                {"ZCM", "STEP", "Temp"}},
           Kind{"firmware life measures with raw counts", 2000,
                kModeTaggedRecords | sensors | kModeLifeMeasures | kModeFirmwareLifeMeasures | kModeLightSensor,
                {"ZCM", "ZCMs", "LIFE", "LIFR", "Light", "Temp"}},
       }) {
    SCOPED_TRACE(kind.name);
    WeekRecorderSpec spec;
    spec.recordingStart = kWeekStart;
    spec.firmwareVersion = kind.firmware;
    spec.modeFlags = kind.modes;
    Decode(GenerateWeekRecorder(spec));
    EXPECT_EQ(Tags(), kind.tags);
    // Whatever the layout, the first channel spans the whole week.
    EXPECT_EQ(DataManager.channels[0].header.epochCount, kWeekMinutes);
    EXPECT_LT(MeanOverHours(Channel("ZCM"), 1, 5), 15.0);
    EXPECT_GT(MeanOverHours(Channel("Temp"), 1, 5), 90.0);
  }
  // No message box was shown for any kind.
  EXPECT_TRUE(ui_.messages.empty());
}

// A recorder that leaves the on-wrist decision to the program: its raw life measures,
// activity and temperature let the detector find the stretch on the table.
TEST_F(WeekRecorder, TheProgramFindsTheStretchOffTheWristFromTheRawLifeMeasures) {
  WeekRecorderSpec spec;
  spec.recordingStart = kWeekStart;
  // Firmware 1550 without kModeFirmwareLifeMeasures stores only raw life measures, so the on-wrist
  // decision comes from the program's detector.
  spec.firmwareVersion = 1550;
  spec.modeFlags = kModeTaggedRecords | kModeZcm | kModeLifeMeasures | kModeCaseTemperature;
  Decode(GenerateWeekRecorder(spec));
  EXPECT_EQ(Tags(), (std::vector<std::string>{"ZCM", "LIFE", "LIFR", "Temp"}));
  const ChannelRecord& life = Channel("LIFE");
  EXPECT_EQ(life.values[kOffWristFirst + kOffWristMinutes / 2], 0.0f);
  // Two hours before and after the stretch are on the wrist. The middle of the stretch is off it.
  EXPECT_EQ(life.values[kOffWristFirst - 120], 10000.0f);
  EXPECT_EQ(life.values[kOffWristEnd + 120], 10000.0f);
  const auto off = std::count(life.values.begin(), life.values.begin() + kWeekMinutes, 0.0f);
  // The detected stretch must be more than 120 and fewer than 400 minutes long.
  EXPECT_GT(off, 120);
  EXPECT_LT(off, 400);
}

TEST(WeekStart, TheWeekEndsAFewMinutesBeforeNow) {
  const std::uint32_t now = DateTimeToSeconds(14, 5, 9, 8, 12, 2026);
  // From a now of 14:05:09 the week ends at 14:00:00 the same day. The start is minute-aligned and
  // kWeekMinutes*60 seconds earlier.
  const std::uint32_t start = StartOfRecordingEndingBefore(now, kWeekMinutes);
  EXPECT_EQ(start % 60, 0u);
  EXPECT_EQ(start + kWeekMinutes * 60, DateTimeToSeconds(14, 0, 0, 8, 12, 2026));
}

}  // namespace
}  // namespace lt::recsim
