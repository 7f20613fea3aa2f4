// The chart window's commands that rework values in place: offsets, the ZCM correction,
// step totals and the life-measure conversion, with the gap marks they leave alone.
#include "app/graphs/value_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphs_fixture.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

using test::ChannelSpec;
using test::MakeGraphsRecording;

std::vector<float> ValuesOf(const ChannelRecord& channel) {
  return {channel.values.begin(), channel.values.begin() + channel.HeldEpochs()};
}

TEST(ValueCommands, TheLastChannelOfTheTypesIsFound) {
  const auto recording = MakeGraphsRecording({{9, {0}}, {18, {0}}, {8, {0}}, {9, {0}}});
  EXPECT_EQ(LastChannelOfType(*recording, {18, 9}), 3);
  EXPECT_EQ(LastChannelOfType(*recording, {18}), 1);
  EXPECT_EQ(LastChannelOfType(*recording, {50}), -1);
}

TEST(ValueCommands, OffsetsAreSubtractedByTypeDownToZeroAroundTheGapMarks) {
  const auto recording = MakeGraphsRecording({{290, {5.0f, 1.0f, kMissingEpochValue, 7.0f}, 100.0f, kClassAutoRange, {1, 1, 1, 0}},
                                              {291, {2.2f}},
                                              {292, {20.0f, 10.0f}},
                                              {293, {30.0f}},
                                              {294, {30.0f}}});
  SubtractTypeOffsets(*recording);
  const std::vector<float> first = ValuesOf(recording->channels[0]);
  EXPECT_FLOAT_EQ(first[0], 3.8f);
  EXPECT_EQ(first[1], 0.0f);                 // below 0 becomes 0
  EXPECT_EQ(first[2], kMissingEpochValue);   // a missing epoch stays missing
  EXPECT_EQ(first[3], 7.0f);                 // an epoch without a value keeps it
  EXPECT_FLOAT_EQ(recording->channels[1].values[0], 1.0f);
  EXPECT_EQ(ValuesOf(recording->channels[2]), (std::vector<float>{6.0f, 0.0f}));
  EXPECT_EQ(recording->channels[3].values[0], 6.0f);
  EXPECT_EQ(recording->channels[4].values[0], 30.0f);  // other types untouched
}

TEST(ValueCommands, ZcmCorrectionOfChannelZero) {
  const auto recording =
      MakeGraphsRecording({{8, {100.0f, 0.0f, kMissingEpochValue, 100.0f}, 100.0f, kClassAutoRange, {1, 1, 1, 0}},
                           {8, {100.0f}}});
  ScaleZcmChannel(*recording);
  const std::vector<float> zcm = ValuesOf(recording->channels[0]);
  EXPECT_FLOAT_EQ(zcm[0], 57.131111f);
  EXPECT_EQ(zcm[1], 0.0f);
  EXPECT_EQ(zcm[2], kMissingEpochValue);
  EXPECT_EQ(zcm[3], 100.0f);
  EXPECT_EQ(recording->channels[1].values[0], 100.0f);
}

TEST(ValueCommands, StepsBecomeTheRunningTotalWhileWorn) {
  auto recording = MakeGraphsRecording({{50, {2000, 500, 2000}}, {115, {3, 4, 5}}});
  AccumulateSteps(*recording);
  EXPECT_EQ(ValuesOf(recording->channels[1]), (std::vector<float>{3, 3, 8}));

  // The last life-measure channel of the three forms counts; steps are whole; a gap of the
  // steps channel is neither counted nor overwritten.
  recording = MakeGraphsRecording({{50, {0, 0, 0, 0}},
                                   {154, {2000, 2000, 2000, 2000}},
                                   {115, {1.5f, kMissingEpochValue, 2.7f, 4.0f}, 100.0f, kClassAutoRange, {1, 1, 1, 0}}});
  AccumulateSteps(*recording);
  EXPECT_EQ(ValuesOf(recording->channels[2]), (std::vector<float>{1, kMissingEpochValue, 3, 4}));

  // Without one of the two channels nothing happens.
  recording = MakeGraphsRecording({{8, {2000}}, {115, {3}}});
  AccumulateSteps(*recording);
  EXPECT_EQ(recording->channels[1].values[0], 3.0f);
}

TEST(LifeMeasureConversion, FirstStepAgainstTheOffset) {
  const std::pair<float, float> cases[] = {{43000, 10000}, {36500, 1500}, {34000, 0},       {42000, 7000},
                                           {35000, 0},     {NAN, 0},      {INFINITY, 10000}};
  for (const auto& [raw, converted] : cases) EXPECT_EQ(LifeValueFromOffset(raw, 35000), converted) << raw;
}

TEST(LifeMeasureConversion, TheLimitTestsRunInTheirOrder) {
  // The first test that holds decides, so 1500 above 40000 is never reached; 30000 and
  // less take 1000 as well.
  const std::pair<std::uint32_t, float> cases[] = {{0, 1000},     {30000, 1000}, {30001, 1000}, {35000, 1000},
                                                   {45000, 1000}, {52000, 1000}, {60000, 1000}, {4294967295u, 1000}};
  for (const auto& [offset, limit] : cases) EXPECT_EQ(LifeMeasureLimit(offset), limit) << offset;
}

class ConvertLifeMeasuresTest : public ::testing::Test {
protected:
  // Converts raw values (type 150) into a type-50 channel at offset 35000.
  std::vector<float> Convert(const std::vector<float>& raw) {
    recording_ = MakeGraphsRecording({{150, raw}, {50, std::vector<float>(raw.size(), 7.0f)}});
    ConvertLifeMeasures(*recording_, 0, 1, kDefaultLifeOffset);
    return ValuesOf(recording_->channels[1]);
  }
  std::unique_ptr<CKVXDataManager> recording_;
};

constexpr float S = 43000;  // above 1.2 x 35000: a sentinel

TEST_F(ConvertLifeMeasuresTest, AShortRunBetweenSentinelsBecomesSentinels) {
  EXPECT_EQ(Convert({S, 35100, 35200, 35300, 35400, 35500, S}),
            (std::vector<float>{10000, 10000, 10000, 10000, 10000, 10000, 10000}));
}

TEST_F(ConvertLifeMeasuresTest, ALongRunTakesItsAverageAndAboveTheLimitTheSentinel) {
  // Ten epochs between sentinels: their sum over n - 1 = 10.
  std::vector<float> raw = {S};
  for (int i = 0; i < 10; ++i) raw.push_back(35000.0f + 100.0f * float(i + 1));  // 100 .. 1000: sum 5500
  raw.push_back(S);
  std::vector<float> expected(12, 550.0f);
  expected.front() = expected.back() = 10000.0f;
  EXPECT_EQ(Convert(raw), expected);

  for (float& v : raw) if (v != S) v = 36200.0f;  // 1200 each: above the limit 1000
  EXPECT_EQ(Convert(raw), std::vector<float>(12, 10000.0f));
}

TEST_F(ConvertLifeMeasuresTest, EpochsAfterTheLastSentinelKeepTheirValuesAndZeroInputGivesZero) {
  EXPECT_EQ(Convert({S, 35500, 36500, 0}), (std::vector<float>{10000, 500, 10000, 0}));
}

TEST_F(ConvertLifeMeasuresTest, TheRunBeforeTheFirstSentinelCountsFromEpochZero) {
  // Epoch 0 is no sentinel: eleven epochs are summed over ten, epoch 0 keeps its own value.
  std::vector<float> raw(11, 35100.0f);
  raw.push_back(S);
  std::vector<float> expected(12, 110.0f);
  expected[0] = 100.0f;
  expected[11] = 10000.0f;
  EXPECT_EQ(Convert(raw), expected);
}

}  // namespace
}  // namespace lt
