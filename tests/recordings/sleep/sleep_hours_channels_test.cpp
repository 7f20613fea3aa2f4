/*
 * Tests AddPerformanceChannels, which adds a SLEEP channel and two hour totals (SLP6, a sum from
 * one 18:00 to the next, and SLP12, a sum over the last 12 hours) when a recording holds an HPIM
 * channel and a type-55 life measure. Each test fills DataManager through the SleepRecordingTest
 * fixture, runs the derivation in mode 1 or mode 0, and reads the new channels back by tag.
 * Expected totals are recomputed as a fresh sum over the SLEEP values. Mode 0 also sets
 * HoursSleptTotal and passes its text to the spy's ShowHoursSlept.
 */
#include <gtest/gtest.h>

#include "recordings/byte_fields.h"
#include "recordings/recorder_time.h"
#include "recordings/sleep/minute_map.h"
#include "recordings/sleep/sleep_hours_channels.h"
#include "sleep_test_recording.h"

namespace lt {
namespace {

using test::kBusy;
using test::kOnWrist;
using test::Repeat;

class AddPerformanceChannelsTest : public test::SleepRecordingTest {
protected:
  // Nights of 7 hours of stillness from 23:00 for a recording that starts at 17:00.
  static std::vector<float> Nights(std::size_t epochs) {
    std::vector<float> activity(epochs, kBusy);
    for (std::size_t i = 0; i < epochs; ++i) {
      // Assumes one-minute epochs from 17:00; for example, i = 360 gives 1020 + 360 = 1380, which
      // is 23:00 and the first still epoch. The night runs to i = 779, or 420 epochs.
      const std::size_t minuteOfDay = (17 * 60 + i) % 1440;
      // Every 97th epoch of a night gets 300 counts instead of 0, so nights are not wholly still.
      if (minuteOfDay >= 23 * 60 || minuteOfDay < 6 * 60) activity[i] = (i % 97 == 0) ? 300.0f : 0.0f;
    }
    return activity;
  }
  void AddInputs(const std::vector<float>& activity, std::uint32_t epochLength = 60) {
    AddInput("ZCM", 8, activity, epochLength);
    AddInput("FWLM", 55, Repeat(activity.size(), kOnWrist), epochLength);
    AddInput("HPIM", 114, Repeat(activity.size(), 0.0f), epochLength);
  }
  // The totals as first defined: a fresh sum over each window.
  static float DayTotal(const std::vector<float>& sleep, std::uint32_t first, std::uint32_t last) {
    // Sums first..last inclusive.
    float sum = 0.0f;
    for (std::uint32_t k = first; k <= last; ++k) sum += sleep[k];
    return sum;
  }
};

TEST_F(AddPerformanceChannelsTest, AddsTheChannelsOfTheTable) {
  AddInputs(Nights(100));
  AddPerformanceChannels(1);
  ASSERT_EQ(DataManager.channelCount, 6);
  const test::ExpectedChannel expected[] = {{"SLEEP", "Sleep Channel", 9, 3, 2, 1.0f},
                                             {"SLP6", "Hours Sleep 6pm 6pm", 75, 1, 1, 24.0f},
                                             {"SLP12", "Hours Sleep last 12 hours", 76, 1, 1, 18.0f}};
  for (int k = 0; k < 3; ++k)
    test::ExpectDerivedChannel(DataManager.channels[std::size_t(k + 3)].header, expected[k], 100u);
  EXPECT_TRUE(app_.hoursSlept_.empty());  // mode 1 is silent
}

TEST_F(AddPerformanceChannelsTest, WindowsOfTheTotals) {
  StartAt(17, 0, 0);
  const std::size_t n = 3000;
  AddInputs(Nights(n));
  AddPerformanceChannels(1);
  const std::vector<float>& sleep = Channel("SLEEP").values;
  const ChannelRecord& day = Channel("SLP6");
  const ChannelRecord& recent = Channel("SLP12");

  // The first 18:00:00 is epoch 60, where the day sum starts; the next is epoch 1500.
  for (std::uint32_t i = 0; i < 1500; ++i) ASSERT_EQ(day.values[i], 0.0f) << i;
  // Epoch 60 is 18:00 (17:00 plus 60 minutes), and so is epoch 1500 (1020 + 1500 = 2520, and 2520
  // mod 1440 = 1080). The total leaves out the epoch on which a window opens and includes the one
  // on which it closes.
  const float firstDay = DayTotal(sleep, 61, 1500);
  // The window holds the whole night of epochs 360..779, so this bound rules out an empty total.
  EXPECT_GT(firstDay, 300.0f);
  // The total is held from one 18:00 until the next, at epoch 2940 (1020 + 2940 = 3960, and 3960
  // mod 1440 = 1080).
  for (std::uint32_t i = 1500; i < 2940; ++i) ASSERT_EQ(day.values[i], firstDay) << i;
  EXPECT_EQ(day.values[2940], DayTotal(sleep, 1501, 2940));

  EXPECT_EQ(recent.values[0], 0.0f);
  EXPECT_EQ(recent.values[10], DayTotal(sleep, 1, 10));
  EXPECT_EQ(recent.values[800], DayTotal(sleep, 81, 800));
  for (std::uint32_t i = 0; i + 2 < n; ++i) {
    // The window is (i − 720, i], clamped at 0. For i = 800 it is 81..800, the same as the check
    // above; epoch 0 never counts.
    const std::uint32_t lo = i >= 720 ? i - 720 : 0;
    ASSERT_EQ(recent.values[i], DayTotal(sleep, lo + 1, i)) << i;
    ASSERT_EQ(recent.valid[i], 1);
    ASSERT_EQ(day.valid[i], 1);
  }
  EXPECT_EQ(recent.values[n - 2], 0.0f);  // the last two epochs get no totals
  EXPECT_EQ(recent.values[n - 1], 0.0f);

  // The sleep minute map holds the rescored sleep of the last 1440 epochs scored.
  EXPECT_EQ(SleepMinuteMap.fillCount, 1440u);
  std::uint32_t lastDay = 0, last1080 = 0;
  // The last scored epoch is n − 3, so the last 1440 scored epochs are n − 1442..n − 3.
  for (std::uint32_t i = n - 2 - 1440; i < n - 2; ++i) lastDay += sleep[i] == 1.0f;
  for (std::uint32_t i = n - 2 - 1080; i < n - 2; ++i) last1080 += sleep[i] == 1.0f;
  EXPECT_EQ(SleepMinuteMap.recentCount, last1080);
  // recentCount is checked without this call, but setCount is read only after it.
  MinuteMapCount(SleepMinuteMap);
  EXPECT_EQ(SleepMinuteMap.setCount, lastDay);
}

TEST_F(AddPerformanceChannelsTest, NoEpochOnSixPmLeavesTheDayTotalAtZero) {
  StartAt(17, 0, 0);
  // With 7-second epochs from 17:00:00, 18:00 falls at 3600 s, and 3600 / 7 is not a whole number,
  // so no epoch starts on it.
  AddInputs(Nights(2000), 7);
  AddPerformanceChannels(1);
  for (float v : Channel("SLP6").values) ASSERT_EQ(v, 0.0f);
}

TEST_F(AddPerformanceChannelsTest, ReportModeShowsTheLastTwelveHours) {
  StartAt(17, 0, 0);
  AddInputs(Nights(1000));
  AddPerformanceChannels(0);
  // Epoch 997 is the last one given a total in a 1000-epoch recording, which is the total that
  // mode 0 reports.
  const float total = Channel("SLP12").values[997];
  EXPECT_EQ(HoursSleptTotal, total);
  EXPECT_GT(total, 60.0f);
  ASSERT_EQ(app_.hoursSlept_.size(), 1u);
  EXPECT_EQ(app_.hoursSlept_[0], HoursSleptText(total));
  EXPECT_EQ(app_.pleaseWaitHidden, 1);
}

TEST_F(AddPerformanceChannelsTest, HoursSleptText) {
  // Minutes become HH:MM with the fraction cut off, so 485 gives 8 hours 5 minutes and 59.9 gives
  // 00:59, not 01:00.
  EXPECT_EQ(HoursSleptText(485.0f), "08:05");
  EXPECT_EQ(HoursSleptText(0.0f), "00:00");
  EXPECT_EQ(HoursSleptText(59.9f), "00:59");
  EXPECT_EQ(HoursSleptText(720.0f), "12:00");
}

TEST_F(AddPerformanceChannelsTest, WithoutHpimOrLifeMeasureNothingChanges) {
  AddInput("ZCM", 8, Repeat(100, 0.0f));
  AddInput("FWLM", 55, Repeat(100, kOnWrist));
  // There is no HPIM channel, so nothing is added.
  AddPerformanceChannels(0);
  EXPECT_EQ(DataManager.channelCount, 2);

  DataManager.InitDataManager("Test", "Subject", 0);
  AddInput("ZCM", 8, Repeat(100, 0.0f));
  AddInput("LIFE", 58, Repeat(100, kOnWrist));  // not a life measure here
  AddInput("HPIM", 114, Repeat(100, 0.0f));
  // HPIM is present, but no type-55 channel is, so the count stays at 3.
  AddPerformanceChannels(0);
  EXPECT_EQ(DataManager.channelCount, 3);
  EXPECT_TRUE(app_.hoursSlept_.empty());
}

TEST_F(AddPerformanceChannelsTest, ChannelsShorterThanChannelZeroAreReadOnlyAsFarAsTheyGo) {
  AddInput("ZCM", 8, Repeat(300, 0.0f));
  AddInput("FWLM", 55, Repeat(100, kOnWrist));
  AddInput("HPIM", 114, Repeat(300, 0.0f));
  AddInput("SLEEP", 9, Repeat(50, 0.0f));  // kept from an earlier, shorter recording
  AddPerformanceChannels(1);
  // Epochs 0..47 are scored: 4..47 sleep, of which the wake-run rules take epoch 4.
  const ChannelRecord& recent = Channel("SLP12");
  ASSERT_EQ(recent.header.epochCount, 300u);
  EXPECT_EQ(recent.values[47], 43.0f);
  EXPECT_EQ(recent.values[48], 0.0f);
  // Mode 1 still sets HoursSleptTotal, to the total at the last scored epoch.
  EXPECT_EQ(HoursSleptTotal, 43.0f);
}

TEST_F(AddPerformanceChannelsTest, TinyRecordingsReportNothingSlept) {
  for (int n : {0, 1, 2, 3, 6}) {
    DataManager.InitDataManager("Test", "Subject", 0);
    AddInputs(Repeat(std::size_t(n), 0.0f));
    AddPerformanceChannels(0);
    EXPECT_EQ(HoursSleptTotal, 0.0f) << n;
  }
  // Each of the five runs reports once, even with nothing to score.
  EXPECT_EQ(app_.hoursSlept_, std::vector<std::string>(5, "00:00"));
}

}  // namespace
}  // namespace lt
