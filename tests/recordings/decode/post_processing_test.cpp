/*
 * Tests the steps run after decoding. SetFirmwareGenerationFlag sets a flag from the firmware
 * version. ClampTemperatureChannel works only on the last temperature channel.
 * DeriveLifeMeasureChannel turns raw LIFR counts into the LIFE channel, and RescaleZcmChannels
 * fills the scaled ZCM channel from the raw one. They work on the shared RecorderHeader and
 * DataManager, which the fixture resets for each test.
 */
#include "recordings/decode/post_processing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "decode_fixture.h"
#include "recordings/decode/zcm_scaling.h"
#include "recordings/recorder_header.h"

namespace lt {
namespace {

using test::AddTestChannel;

class PostProcessingTest : public test::DecodeTest {
protected:
  PostProcessingTest() { DataManager.InitDataManager("t", "", 0); }
};

TEST(FirmwareGenerationFlag, LaterLifeMeasureRanges) {
  // The flag is 1 for versions 561 to 1535 and from 1582 up, and 0 below 561 and from 1536 to
  // 1581.
  const std::pair<std::uint16_t, int> cases[] = {{0, 0},    {560, 0},  {561, 1},  {1535, 1},
                                                 {1536, 0}, {1581, 0}, {1582, 1}, {2047, 1},
                                                 {2048, 1}, {65535, 1}};
  for (const auto& [firmware, flag] : cases) {
    RecorderHeader.FirmwareVersion = firmware;
    SetFirmwareGenerationFlag();
    EXPECT_EQ(FirmwareGenerationFlag, flag) << firmware;
  }
}

TEST_F(PostProcessingTest, ClampTemperatureHoldsTheLastTemperatureChannel) {
  // With no channels at all the result is -1.
  EXPECT_EQ(ClampTemperatureChannel(), -1);
  AddTestChannel("ZCM", 8, 60, {1, 2, 3, 4, 5});
  // Of the two temperature channels only the last, channel 2, is clamped; channel 1 keeps its 500.
  AddTestChannel("Temp", 43, 60, {500, 500, 500});
  AddTestChannel("Temp", 43, 60, {25, 131, 140, 26, 130, NAN});
  DataManager.channels[1].header.rangeFlag = 1;
  DataManager.channels[2].header.rangeFlag = 1;
  EXPECT_EQ(ClampTemperatureChannel(), 0);
  const ChannelRecord& t = DataManager.channels[2];
  EXPECT_EQ(t.values[0], 25);
  // Values above 130 are replaced by the last value kept, here 25, while 130 itself stays.
  EXPECT_EQ(t.values[1], 25);
  EXPECT_EQ(t.values[2], 25);
  EXPECT_EQ(t.values[3], 26);
  EXPECT_EQ(t.values[4], 130);
  EXPECT_TRUE(std::isnan(t.values[5]));  // its own six epochs, not the five of channel 0
  EXPECT_EQ(t.header.displayMax, 256);   // scales settled again
  EXPECT_EQ(DataManager.channels[1].values[0], 500);
  EXPECT_EQ(DataManager.channels[1].header.displayMax, 512);

  DataManager.InitDataManager("t", "", 0);
  AddTestChannel("Temp", 43, 60, {150});
  ClampTemperatureChannel();
  // A first value over 130 has no earlier value to repeat and becomes 130.
  EXPECT_EQ(DataManager.channels[0].values[0], 130);
}

TEST_F(PostProcessingTest, DeriveLifeMeasureChannelFromRawCounts) {
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.AnalogFactor = 10;  // base 600, markers above 720
  // Markers at 0, 3 and 9 (g = 3 and 6); a zero source at 7; a value after the last marker.
  const std::vector<float> source = {800, 610, 620, 900, 700, 650, 660, 0, 640, 1000, 605};
  AddTestChannel("LIFR", 150, 60, source);
  AddTestChannel("LIFE", 50, 60, std::vector<float>(source.size(), 1));
  DeriveLifeMeasureChannel(DataManager);
  // Between 3 and 9: 100, 50, 60, 0, 40 → sum 250, average 250 / 5 = 50.
  EXPECT_EQ(test::DecodeTest::ValuesOf(DataManager.channels[1]),
            (std::vector<float>{10000, 10000, 10000, 10000, 50, 50, 50, 0, 50, 10000, 5}));

  // A zero source gives 0.0 also inside a short run that became markers.
  DataManager.InitDataManager("t", "", 0);
  AddTestChannel("LIFR", 150, 60, {800, 0, 800});
  AddTestChannel("LIFE", 50, 60, {1, 1, 1});
  DeriveLifeMeasureChannel(DataManager);
  EXPECT_EQ(test::DecodeTest::ValuesOf(DataManager.channels[1]), (std::vector<float>{10000, 0, 10000}));

  // Without a source nothing changes.
  DataManager.InitDataManager("t", "", 0);
  AddTestChannel("LIFE", 50, 60, {7, 7});
  DeriveLifeMeasureChannel(DataManager);
  // With no LIFR channel the LIFE values stay at 7.
  EXPECT_EQ(DataManager.channels[0].values[0], 7);
}

TEST_F(PostProcessingTest, DerivationRunsOverTheShorterChannelOnly) {
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.AnalogFactor = 1;
  AddTestChannel("LIFR", 150, 60, {61, 61, 61, 61, 61, 61, 61, 61});
  AddTestChannel("LIFE", 50, 60, {3, 3});
  DeriveLifeMeasureChannel(DataManager);
  // Only the two LIFE epochs are written, each getting 1; the remaining six LIFR values go unused.
  EXPECT_EQ(test::DecodeTest::ValuesOf(DataManager.channels[1]), (std::vector<float>{1, 1}));
}

TEST_F(PostProcessingTest, RescaleZcmChannelsNeedsTwoZeroCrossingChannels) {
  AddTestChannel("ZCM", 8, 60, {100, 120, 1000});
  AddTestChannel("Temp", 43, 60, {1, 1, 1});
  // A single ZCM channel is not enough: a warning is shown and no channel changes.
  ui_.expectMessage("Unable to find the ZCM channels");
  RescaleZcmChannels();
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(DataManager.channels[1].values[2], 1);

  DataManager.InitDataManager("t", "", 0);
  AddTestChannel("ZCM", 8, 60, {100, 120, kMissingEpochValue, 1000});
  AddTestChannel("ZCMs", 8, 60, {0, 0, 0, 5});
  // The flag cleared is the last one of channel 1, epoch 3.
  DataManager.ClearLastValidFlag(1);
  RescaleZcmChannels();
  const ChannelRecord& scaled = DataManager.channels[1];
  EXPECT_EQ(scaled.values[0], 100);
  // A raw 120 becomes 71.52 in the scaled channel, while a raw 100 stays 100.
  EXPECT_FLOAT_EQ(scaled.values[1], 71.52f);
  // Gap marks stay: the raw channel's missing epoch carries over unscaled, and the scaled
  // channel's epoch without a value keeps what it holds, flag and all.
  EXPECT_EQ(scaled.values[2], kMissingEpochValue);
  EXPECT_EQ(scaled.values[3], 5);
  EXPECT_EQ(scaled.valid[3], 0);
}

}  // namespace
}  // namespace lt
