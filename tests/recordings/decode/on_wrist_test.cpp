/*
 * Tests the on-wrist detector and the off-wrist marking built on it. The detector takes one epoch
 * at a time through OnWristAddEpoch, which returns undecided, on or off for each group. It keeps
 * per-group histories and a state, writing a line to "OnWristLogger.TXT" for each group.
 * MarkOffWristEpochs first checks that the data manager holds ZCM (type 8), LIFE (50), LIFR (150)
 * and Temp (43) channels with epochs that fit whole minutes. It then runs the detector over each
 * minute and writes 0 or 10000 into the LIFE channel.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "decode_fixture.h"
#include "recordings/decode/off_wrist_marking.h"
#include "recordings/decode/on_wrist_detector.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

using test::AddTestChannel;

class OnWristTest : public test::DecodeTest {
protected:
  // One epoch per group (60-s epochs); life 130 is a high group at threshold 100.
  std::uint8_t Group(float temperature, std::uint32_t activity, bool lifeHigh) {
    // A high group passes a life value of 130, a low one 0; every group carries the same time
    // text.
    return OnWristAddEpoch(d_, temperature, activity, lifeHigh ? 130 : 0, " time");
  }
  OnWristDetector d_;
};

TEST_F(OnWristTest, GroupValuesAndTheFirstDecisionAtTheEighthGroup) {
  // Threshold 100 and a group size of 1, so each epoch is one group.
  OnWristInit(d_, 100, 1);
  const bool life[] = {false, false, true, true, false, true, true, false};
  const std::uint32_t activity[] = {101, 100, 0, 0, 0, 0, 0, 0};
  for (int g = 0; g < 7; ++g) EXPECT_EQ(Group(90, activity[g], life[g]), kOnWristUndecided) << g;
  // An activity of 101, above the threshold, is kept as 150, while 100 itself is kept as 100; a
  // high life group is kept as 150.
  EXPECT_EQ(d_.activity[0], 150);
  EXPECT_EQ(d_.activity[1], 100);
  EXPECT_EQ(d_.life[2], 150u);
  EXPECT_EQ(Group(90, activity[7], life[7]), kOnWristOn);  // four high groups: on from the first
  EXPECT_EQ(d_.state, kOnWristStateOn);
  // The location is group 2, the first of the four high groups.
  EXPECT_EQ(d_.location, 2u);
  EXPECT_NE(test::ReadFileBytes(dir_.file("OnWristLogger.TXT")).find("State Change to ON, location 2"),
            std::string::npos);

  OnWristInit(d_, 100, 1);
  for (int g = 0; g < 7; ++g) Group(90, 0, g == 3 || g == 5 || g == 6);
  // High groups are only 3, 5 and 6, so the eighth group turns off with the location at group 0.
  EXPECT_EQ(Group(90, 0, false), kOnWristOff);  // three high groups: off from the first low one
  EXPECT_EQ(d_.location, 0u);
  EXPECT_EQ(d_.historyCount, 8);
}

TEST_F(OnWristTest, InitClearsTheHistoriesOfTheRunBefore) {
  OnWristInit(d_, 100, 1);
  // Forty groups fill at least the first 30 entries of each history, so re-initializing must zero
  // them.
  for (int g = 0; g < 40; ++g) Group(95, 200, true);
  OnWristInit(d_, 100, 2);
  EXPECT_EQ(d_.historyCount, 0);
  EXPECT_EQ(d_.temperature[29], 0.0f);
  EXPECT_EQ(d_.activity[29], 0);
  EXPECT_EQ(d_.life[29], 0u);
  EXPECT_EQ(d_.groupSize, 2);
}

// A recorder lying still: on at first (life counts high), then the counts drop. Sixty-one
// quiet groups force "off" with the location 61 groups back, which here would lie before
// the recording's start.
TEST_F(OnWristTest, LongQuietForcesOffWithTheLocationKeptAtTheStart) {
  OnWristInit(d_, 100, 1);
  std::uint8_t result = 0;
  // The 61 groups 0 to 60 all have zero activity, and only the first eight have high life values.
  for (int g = 0; g <= 60; ++g) result = Group(90, 0, g < 8);
  EXPECT_EQ(d_.NumLoZCM, 61u);
  EXPECT_EQ(result, kOnWristOff);
  EXPECT_EQ(d_.state, kOnWristStateOff);
  EXPECT_EQ(d_.location, 0u);
  EXPECT_EQ(d_.previousLocation, 60u);
}

TEST_F(OnWristTest, QuietAfterActivityGoesOffSixtyOneGroupsBack) {
  OnWristInit(d_, 100, 1);
  std::uint8_t result = 0;
  int g = 0;
  // Activity stops after group 9; the 61st quiet group is group 70, and the location falls 61
  // groups back at 70 - 61 = 9.
  for (; g <= 70 && result != kOnWristOff; ++g) result = Group(90, g < 10 ? 50 : 0, g < 8);
  EXPECT_EQ(result, kOnWristOff);
  EXPECT_EQ(g - 1, 70);
  EXPECT_EQ(d_.location, 9u);
}

TEST_F(OnWristTest, OffThenActiveComesBackOnAfterTwentyGroups) {
  OnWristInit(d_, 100, 1);
  // Eight low, quiet groups settle the first decision as off.
  for (int g = 0; g < 8; ++g) Group(90, 0, false);
  EXPECT_EQ(d_.state, kOnWristStateOff);
  std::uint8_t result = 0;
  int g = 8;
  // Active, high groups start at group 8, so being on at group 27 takes groups 8 to 27.
  for (; g < 40 && result != kOnWristOn; ++g) result = Group(90, 200, true);
  EXPECT_EQ(result, kOnWristOn);
  EXPECT_EQ(g - 1, 27);  // twenty groups in the maybe-on state
  EXPECT_EQ(d_.state, kOnWristStateOn);
}

// The minute line as the log has always written it, character for character: printf's
// "%f" for the temperature, and the whole line cut at 256 bytes.
TEST_F(OnWristTest, LogsEveryMinuteInItsExactFormat) {
  clock_.setNow(LocalDateTime{2024, 3, 7, 9, 5, 1});
  // With a group size of 2 a line is logged after every second epoch. The first group's line sums
  // ZCM as 7 + 5 = 12 and LM as 60 + 70 = 130, and takes the second epoch's temperature and time
  // text.
  OnWristInit(d_, 100, 2);
  const float temperature = -36.1234565f;
  OnWristAddEpoch(d_, 36.0f, 7, 60, " first");
  OnWristAddEpoch(d_, temperature, 5, 70, " 01/02/10 00:00:00");
  const std::string longText(300, 'x');
  // Epochs three and four form group 1. Its 300-character time text pushes the line past 256
  // bytes, so the cut falls before the temperature that follows it.
  OnWristAddEpoch(d_, 0.5f, 0, 0, longText);
  OnWristAddEpoch(d_, 1e30f, 0, 0, longText);
  char fixed[64];
  // The expected temperature is formatted the same way, so float rounding cannot make the strings
  // differ.
  std::snprintf(fixed, sizeof fixed, "%f", static_cast<double>(temperature));
  std::string cut = " Processing epoch 1" + longText;
  cut.resize(256);
  EXPECT_EQ(test::ReadFileBytes(dir_.file("OnWristLogger.TXT")),
            "Log Start:03/07/2024 09:05:01\n"
            "0000.000    Level 0: Processing epoch 0 01/02/10 00:00:00 Temperature " + std::string(fixed) +
                ", ZCM 12, LM 130 NumLoZCM 0 \n"
                "0000.000    Level 0:" + cut + "\n");
}

class MarkOffWristTest : public test::DecodeTest {
protected:
  MarkOffWristTest() {
    // The recording starts 1,262,304,000 seconds into the recorder's time count.
    DataManager.InitDataManager("t", "", 1'262'304'000);
    RecorderHeader.AnalogFactor = 1;  // threshold 60 per minute, high from 78
  }
};

TEST_F(MarkOffWristTest, RefusesWithoutItsChannelsOrWholeMinutes) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::uint16_t>> channels;
    std::uint32_t epoch;
    int result;
  };
  // Among these cases, a channel tagged "ZCMs" does not count as the ZCM channel, and LIFE and
  // LIFR with other types than 50 and 150 count as missing. Epochs of 0 s, 45 s and 120 s are all
  // refused.
  const Case cases[] = {
      {"no temperature", {{"ZCM", 8}, {"LIFE", 50}, {"LIFR", 150}}, 60, kOffWristNoTemperatureOrZcm},
      {"scaled ZCM only", {{"ZCMs", 8}, {"LIFE", 50}, {"LIFR", 150}, {"Temp", 43}}, 60, kOffWristNoTemperatureOrZcm},
      {"no source", {{"ZCM", 8}, {"LIFE", 50}, {"Temp", 43}}, 60, kOffWristNoLifeMeasure},
      {"no life measure", {{"ZCM", 8}, {"LIFE", 55}, {"LIFR", 154}, {"Temp", 43}}, 60, kOffWristNoLifeMeasure},
      {"45-s epochs", {{"ZCM", 8}, {"LIFE", 50}, {"LIFR", 150}, {"Temp", 43}}, 45, kOffWristEpochNotInMinute},
      {"2-min epochs", {{"ZCM", 8}, {"LIFE", 50}, {"LIFR", 154}, {"Temp", 43}}, 120, kOffWristEpochNotInMinute},
      {"0-s epochs", {{"ZCM", 8}, {"LIFE", 50}, {"LIFR", 154}, {"Temp", 43}}, 0, kOffWristEpochNotInMinute},
  };
  for (const Case& c : cases) {
    DataManager.InitDataManager("t", "", 0);
    for (const auto& [tag, type] : c.channels) AddTestChannel(tag, type, c.epoch, std::vector<float>(20, 5));
    EXPECT_EQ(MarkOffWristEpochs(DataManager), c.result) << c.name;
    // Each refusal leaves every channel's 20 values at 5.
    for (int ch = 0; ch < DataManager.channelCount; ++ch)
      EXPECT_EQ(ValuesOf(DataManager.channels[ch]), std::vector<float>(20, 5)) << c.name;
  }
}

TEST_F(MarkOffWristTest, WritesTheOnWristIndicator) {
  for (std::uint32_t epoch : {60u, 30u}) {
    const std::uint32_t perGroup = 60 / epoch;
    const std::size_t n = 20 * perGroup;
    // Each minute's LIFR values sum to 100, above the high mark of 78, whether it holds one 60-s
    // epoch or two 30-s ones.
    std::vector<float> raw(n, 100.0f / perGroup);
    std::fill(raw.begin(), raw.begin() + 2 * perGroup, 0.0f);  // the first two minutes low
    DataManager.InitDataManager("t", "", 0);
    AddTestChannel("ZCM", 8, epoch, std::vector<float>(n, 0));
    AddTestChannel("LIFE", 50, epoch, std::vector<float>(n, 5));
    AddTestChannel("LIFR", 150, epoch, raw);
    AddTestChannel("Temp", 43, epoch, std::vector<float>(n, 90));
    EXPECT_EQ(MarkOffWristEpochs(DataManager), kOffWristDone);
    std::vector<float> expected(n, 10000.0f);
    std::fill(expected.begin(), expected.begin() + 2 * perGroup, 0.0f);
    // LIFE is channel 1: its first two minutes are marked 0 and the rest 10000.
    EXPECT_EQ(ValuesOf(DataManager.channels[1]), expected) << epoch;
  }
}

// Each minute's line carries the time of its epoch as SecondsToDateTimeString writes it,
// across midnight and past the last time the recorder's clock can hold.
TEST_F(MarkOffWristTest, LogsEachMinuteWithTheTimeOfItsEpoch) {
  // One start lies two minutes before the midnight ending 2009, and the other 100 s before
  // 0x7FFFFFFF, so four minutes pass that value.
  for (std::uint32_t start : {DateTimeToSeconds(23, 58, 0, 31, 12, 2009), 0x7FFFFFFFu - 100u}) {
    DataManager.InitDataManager("t", "", start);
    AddTestChannel("ZCM", 8, 60, std::vector<float>(4, 0));
    AddTestChannel("LIFE", 50, 60, std::vector<float>(4, 1));
    AddTestChannel("LIFR", 150, 60, std::vector<float>(4, 100));
    AddTestChannel("Temp", 43, 60, std::vector<float>(4, 90));
    EXPECT_EQ(MarkOffWristEpochs(DataManager), kOffWristDone);
    const std::string log = test::ReadFileBytes(dir_.file("OnWristLogger.TXT"));
    for (std::uint32_t i = 0; i < 4; ++i) {
      const std::string line =
          " Processing epoch " + std::to_string(i) + SecondsToDateTimeString(start + i * 60) + " Temperature ";
      EXPECT_NE(log.find(line), std::string::npos) << line;
    }
  }
}

// The indicator channel shorter than the others: nothing is written past its epochs.
TEST_F(MarkOffWristTest, ChannelsOfDifferentLengths) {
  AddTestChannel("ZCM", 8, 60, std::vector<float>(30, 0));
  AddTestChannel("LIFE", 50, 60, std::vector<float>(5, 1));
  AddTestChannel("LIFR", 150, 60, std::vector<float>(40, 100));
  AddTestChannel("Temp", 43, 60, std::vector<float>(12, 90));
  EXPECT_EQ(MarkOffWristEpochs(DataManager), kOffWristDone);
  // Only the five LIFE epochs are written, although the other channels hold 12 to 40.
  EXPECT_EQ(ValuesOf(DataManager.channels[1]), std::vector<float>(5, 10000));
}

}  // namespace
}  // namespace lt
