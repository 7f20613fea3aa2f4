#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/local_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/logger.h"
#include "recordings/recording_budget.h"
#include "recordings/sleep/minute_map.h"
#include "recordings/sleep/sleep_blocks.h"
#include "recordings/sleep/sleep_channels.h"
#include "recordings/sleep/sleep_reservoir.h"
#include "sleep_test_recording.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

using test::Concat;
using test::kBusy;
using test::kOnWrist;
using test::Repeat;

class AddSleepChannelsTest : public test::SleepRecordingTest {
protected:
  // 30 busy epochs, 200 still ones, 200 busy ones, worn throughout.
  void AddNight(bool withHpim = false) {
    const auto activity = Concat({Repeat(30, kBusy), Repeat(200, 0.0f), Repeat(200, kBusy)});
    AddInput("ZCM", 8, activity);
    AddInput("FWLM", 55, Repeat(activity.size(), kOnWrist));
    if (withHpim) AddInput("HPIM", 114, Repeat(activity.size(), 0.0f));
  }

  static std::string Scores(const ChannelRecord& sleep) {
    std::string s;
    for (std::uint32_t i = 0; i < sleep.header.epochCount; ++i) s += sleep.values[i] == 1.0f ? 's' : 'w';
    return s;
  }
};

TEST_F(AddSleepChannelsTest, AddsTheThreeChannelsAfterTheInputs) {
  AddNight();
  AddSleepChannels(7.5f);
  ASSERT_EQ(DataManager.channelCount, 5);
  const test::ExpectedChannel expected[] = {{"SLEEP", "Sleep Channel", 9, 3, 2, 1.0f},
                                             {"SBLK", "Sleep Blocks", 10, 5, 4, 1.0f},
                                             {"RVLT", "Rest Vault - Sleep Goal = 7.50", 17, 1, 1, 100.0f}};
  for (int k = 0; k < 3; ++k)
    test::ExpectDerivedChannel(DataManager.channels[std::size_t(k + 2)].header, expected[k], 430u);
  EXPECT_EQ(app_.pleaseWaitHidden, 1);
}

// The channels added count against the recording budget, as every channel made does, so a
// recording the program grows is still one it can open again once saved.
TEST_F(AddSleepChannelsTest, ChannelsThatWouldNotFitTheBudgetAreNotAdded) {
  SetLocalSettingsFolder(dir_.path().string());
  SetLocalSetting(kRecordingBudgetKey, "1");
  const auto activity = Repeat(50'000, kBusy);
  AddInput("ZCM", 8, activity);
  AddInput("FWLM", 55, Repeat(activity.size(), kOnWrist));
  test::ScriptedUi script;
  script.expectMessage(
      "With the channels to add this recording would grow to 5 channels of up to 50000 epochs, a recording of 2 "
      "MiB; at most 1 MiB are allowed (Memory/RecordingMiB). Nothing was added.");
  AddSleepChannels(7.5f);
  EXPECT_TRUE(script.scriptDone());
  EXPECT_EQ(DataManager.channelCount, 2);
  EXPECT_EQ(app_.pleaseWaitHidden, 1);
}

TEST_F(AddSleepChannelsTest, ScoresRescoresAndFindsTheBlock) {
  AddNight(true);
  AddSleepChannels(8.0f);
  const ChannelRecord& sleep = Channel("SLEEP");
  // Sleep scores from epoch 34 to 227; the wake-run rules take the first four.
  EXPECT_EQ(Scores(sleep), std::string(38, 'w') + std::string(190, 's') + std::string(202, 'w'));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sleep.valid[std::size_t(i)], 0) << i;
  for (int i = 4; i < 428; ++i) EXPECT_EQ(sleep.valid[std::size_t(i)], 1) << i;

  ASSERT_EQ(SleepBlocks.blocks, 1);
  EXPECT_EQ(SleepBlocks.sleepStart[0], 34u);  // onset at epoch 55 with 18 of 20 asleep
  EXPECT_EQ(SleepBlocks.sleepEnd[0], 227u);
  EXPECT_EQ(SleepBlocks.inBed[0], 29u);  // the last busy epoch before the onset
  EXPECT_EQ(SleepBlocks.sleepDuration[0], 190u);
  // The block ends at epoch 282; the scan's first look, 55 words back from the newest
  // (epoch 342), falls on a busy epoch.
  EXPECT_EQ(SleepBlocks.outOfBed[0], 227u);

  // The sleep minute map holds the scores before rescoring, from epoch 4 on.
  EXPECT_EQ(SleepMinuteMap.fillCount, 424u);
  for (int m = 0; m < 424; ++m) EXPECT_EQ(MinuteMapTest(SleepMinuteMap, m) != 0, m + 4 >= 34 && m + 4 <= 227) << m;

  const ChannelRecord& blocks = Channel("SBLK");
  EXPECT_EQ(blocks.header.intervalCount, 1);
  EXPECT_EQ(blocks.intervalStarts[0], 34u * 60);
  EXPECT_EQ(blocks.intervalEnds[0], 227u * 60);
  for (std::uint32_t i = 0; i < 430; ++i) EXPECT_EQ(blocks.values[i], i >= 34 && i < 227 ? 1.0f : 0.0f) << i;

  // The reservoir refills over the sleep inside the block and drains elsewhere.
  SleepReservoir r;
  SleepReservoirInit(r);
  SleepReservoirSetGoal(r, 8.0f, 0, 2880.0f);
  const ChannelRecord& goal = Channel("RVLT");
  for (std::uint32_t i = 0; i < 430; ++i) {
    const bool asleep = sleep.values[i] == 1.0f && blocks.values[i] == 1.0f;
    EXPECT_EQ(goal.values[i], SleepReservoirStep(r, asleep ? 1 : 0)) << i;
    EXPECT_EQ(goal.valid[i], 1);
  }
}

TEST_F(AddSleepChannelsTest, TheRescoringLogHoldsOnlyItsStartLine) {
  AddNight();
  AddSleepChannels(8.0f);
  const std::string log = test::ReadFileBytes(dir_.file("RescoreLogger.TXT"));
  EXPECT_EQ(log.rfind("Log Start:", 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(AddSleepChannelsTest, OnWristAndIdleMinutesAtTheLifeMeasureThreshold) {
  AddInput("ZCM", 8, Repeat(10, 0.0f));
  AddInput("FWLM", 55, {1000, 300, 299, 301, 300, 1000, 0, 300, 0, 0});
  AddSleepChannels(8.0f);
  // Epochs 0..7 are pushed; 300.0 is idle but not on the wrist.
  const int idle[] = {1, 1, 0, 1, 1, 1, 0, 1};
  const bool onWrist[] = {true, false, false, true, false, true, false, false};
  EXPECT_EQ(IdleMinuteMap.fillCount, 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(MinuteMapTest(IdleMinuteMap, i) != 0, idle[i] == 1) << i;
    EXPECT_EQ((RingGetFlagsBack(SleepEpochRing, std::uint32_t(7 - i)) & kRingOnWrist) != 0, onWrist[i]) << i;
  }
  // Epochs 4..7 are scored into the sleep minute map.
  EXPECT_EQ(SleepMinuteMap.fillCount, 4u);
}

TEST_F(AddSleepChannelsTest, ActivityBitAboveACountOf199OnlyWithAnHpimChannel) {
  const std::vector<float> counts = {0, 199, 199.5f, 200, 1000, 0, 0, 0, 0, 0};
  const bool active[] = {false, false, true, true, true, false, false, false};
  for (bool withHpim : {false, true}) {
    DataManager.InitDataManager("Test", "Subject", 0);
    AddInput("ZCM", 8, counts);
    AddInput("FWLM", 55, Repeat(counts.size(), kOnWrist));
    if (withHpim) AddInput("HPIM", 114, Repeat(counts.size(), 0.0f));
    AddSleepChannels(8.0f);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ((RingGetFlagsBack(SleepEpochRing, std::uint32_t(7 - i)) & kRingActivity) != 0,
                withHpim && active[i])
          << withHpim << " " << i;
  }
}

TEST_F(AddSleepChannelsTest, ImportedLoggerChannelsAreLeftAlone) {
  // The channels of an NXR-logger file: its on-wrist channel is no life measure.
  const std::vector<float> ones = Repeat(300, 1.0f);
  AddInput("ZCM", 8, Repeat(300, 0.0f));
  AddInput("PERF", 17, Repeat(300, 87.3f));
  AddInput("SLEEP", 9, ones);
  AddInput("ONWS", 58, ones);
  AddInput("SBLK", 9, Repeat(300, 0.0f));
  AddSleepChannels(8.0f);
  EXPECT_EQ(DataManager.channelCount, 5);
  EXPECT_EQ(DataManager.channels[1].header.displayMax, 512.0f);
  EXPECT_EQ(DataManager.channels[1].values, Repeat(300, 87.3f));
  EXPECT_EQ(DataManager.channels[2].values, ones);
  EXPECT_EQ(DataManager.channels[4].values, Repeat(300, 0.0f));
  EXPECT_EQ(app_.pleaseWaitHidden, 1);
}

TEST_F(AddSleepChannelsTest, OutputsAreFoundByTypeAndTag) {
  // An earlier-form life measure of type 58, and a type-17 channel that is no reservoir.
  AddInput("ZCM", 8, Repeat(100, 0.0f));
  AddInput("LIFE", 58, Repeat(100, kOnWrist));
  AddInput("PERF", 17, Repeat(100, 50.0f));
  AddSleepChannels(8.0f);
  ASSERT_EQ(DataManager.channelCount, 6);
  EXPECT_EQ(DataManager.channels[2].values, Repeat(100, 50.0f));
  EXPECT_EQ(FieldText(DataManager.channels[5].header.tag), "RVLT");
  EXPECT_EQ(Channel("SLEEP").values[50], 1.0f);
}

TEST_F(AddSleepChannelsTest, ASecondRunOverwritesInPlace) {
  AddNight();
  AddSleepChannels(7.0f);
  const std::vector<float> first = Channel("RVLT").values;
  AddSleepChannels(9.0f);
  EXPECT_EQ(DataManager.channelCount, 5);
  EXPECT_EQ(FieldText(Channel("RVLT").header.description), "Rest Vault - Sleep Goal = 7.00");
  EXPECT_NE(Channel("RVLT").values, first);
  EXPECT_EQ(Channel("SBLK").header.intervalCount, 1);
}

TEST_F(AddSleepChannelsTest, GoalOutsideTheDayUsesEightHoursAndSaysSo) {
  DebugLog.Open("DebugLog", 2);
  for (float goal : {0.0f, 24.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    DataManager.InitDataManager("Test", "Subject", 0);
    AddNight();
    AddSleepChannels(goal);
    EXPECT_EQ(FieldText(Channel("RVLT").header.description), "Rest Vault - Sleep Goal = 8.00") << goal;
    EXPECT_EQ(Channel("RVLT").values[0], (2880.0f - 0.5f - 2160.0f) * 100.0f / 720.0f) << goal;
  }
  const std::string log = test::ReadFileBytes(DebugLog.FilePath());
  EXPECT_NE(log.find("Sleep goal 24.00 out of range, 8.00 used"), std::string::npos) << log;
}

TEST_F(AddSleepChannelsTest, TheReservoirStartsFromTheClockTimeOfTheStart) {
  // Level before the first step: 2880 up to 06:00, then 0.5 less per minute past 06:00
  // (14:00 is 480 minutes past: 2640). The first value is one waking minute later.
  const struct {
    int hour, minute, second;
    float level;
  } starts[] = {{5, 59, 59, 2880.0f}, {6, 0, 59, 2880.0f}, {6, 1, 0, 2879.5f}, {14, 0, 0, 2640.0f}};
  for (const auto& start : starts) {
    StartAt(start.hour, start.minute, start.second);
    AddNight();
    AddSleepChannels(8.0f);
    EXPECT_EQ(Channel("RVLT").values[0], (start.level - 0.5f - 2160.0f) * 100.0f / 720.0f) << start.hour;
  }
}

TEST_F(AddSleepChannelsTest, ShortRecordingsScoreWhatTheyHave) {
  for (int n : {0, 1, 3, 6, 7}) {
    DataManager.InitDataManager("Test", "Subject", 0);
    AddInput("ZCM", 8, Repeat(std::size_t(n), 0.0f));
    AddInput("FWLM", 55, Repeat(std::size_t(n), kOnWrist));
    AddSleepChannels(8.0f);
    ASSERT_EQ(DataManager.channelCount, 5) << n;
    const ChannelRecord& sleep = Channel("SLEEP");
    // Only a 7-epoch recording scores an epoch (4), which the wake-run rules turn to wake.
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(sleep.values[std::size_t(i)], 0.0f) << n << " " << i;
      EXPECT_EQ(sleep.valid[std::size_t(i)], n == 7 && i == 4 ? 1 : 0) << n << " " << i;
    }
    EXPECT_EQ(SleepBlocks.blocks, 0) << n;
  }
}

TEST_F(AddSleepChannelsTest, InputsShorterThanChannelZeroAreReadOnlyAsFarAsTheyGo) {
  AddInput("ZCM", 8, Repeat(300, 0.0f));
  AddInput("FWLM", 55, Repeat(100, kOnWrist));
  AddSleepChannels(8.0f);
  const ChannelRecord& sleep = Channel("SLEEP");
  ASSERT_EQ(sleep.header.epochCount, 300u);
  EXPECT_EQ(sleep.values[97], 1.0f);
  EXPECT_EQ(sleep.values[98], 0.0f);
  EXPECT_EQ(sleep.valid[98], 0);
}

}  // namespace
}  // namespace lt
