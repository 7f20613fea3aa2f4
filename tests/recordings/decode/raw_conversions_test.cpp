/*
 * Checks the conversions applied to raw recorder channels against hand-worked numbers. It covers
 * light counts turned into lux through the calibration table by firmware, temperature conversion
 * with holding of readings above 130, battery scaling with held missing readings, activity scaling
 * by firmware and the zero-crossing scale.
 */
#include "recordings/decode/raw_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "recordings/decode/zcm_scaling.h"

namespace lt {
namespace {

// Interpolation divides by the count step between neighbouring rows, so counts must move strictly
// one way; the end rows are pinned because the cases below use their values.
TEST(LightCalibration, CountsAreStrictlyMonotonicSoNoInterpolationDividesByZero) {
  for (std::size_t i = 1; i < kLightCalibrationRows; ++i) {
    EXPECT_GT(LightCalibration[i].lux, LightCalibration[i - 1].lux) << i;
    EXPECT_GT(LightCalibration[i].laterCount, LightCalibration[i - 1].laterCount) << i;
    EXPECT_LT(LightCalibration[i].olderCount, LightCalibration[i - 1].olderCount) << i;
  }
  EXPECT_EQ(LightCalibration[0].laterCount, 675);
  EXPECT_EQ(LightCalibration[0].olderCount, 3026);
  EXPECT_EQ(LightCalibration[34].lux, 920);
  EXPECT_EQ(LightCalibration[34].laterCount, 3794);
  EXPECT_EQ(LightCalibration[34].olderCount, 244);
}

TEST(LightFromCount, ByFirmwareRange) {
  struct Case {
    float count;
    std::uint16_t firmware;
    double lux;
  };
  // Each lux is the interpolation written out: count 3000 at firmware 600 lies between 3026 (0
  // lux) and 2882 (1 lux), about 0.18. Firmware 1023 still reads the older column, and 1888
  // returns the count itself.
  const Case cases[] = {
      // Older recorders: counts fall as light rises.
      {3027, 600, 0},
      {0, 600, 0},
      {100, 600, 2700},
      {187, 600, 2700},
      {3000, 600, (3000.0 - 3026) * (1 - 0) / (2882.0 - 3026)},
      {3026, 600, 0},
      {2882, 600, 1},
      {244, 600, 920},
      {216, 600, 920 + (216.0 - 244) * (2700 - 920) / (188.0 - 244)},
      {245, 1023, 867 + (245.0 - 247) * (920 - 867) / (244.0 - 247)},
      // Later recorders: counts rise with light.
      {674, 1024, 0},
      {675, 1024, 0},
      {700, 1887, 1 + (700.0 - 682) * (3 - 1) / (737.0 - 682)},
      {3794, 1500, 920},
      {3835, 1500, 920 + (3835.0 - 3794) * (1200 - 920) / (3835.0 - 3794)},
      {3836, 1500, 1200},
      // Firmware that reports lux.
      {700, 1888, 700},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LightFromCount(c.count, c.firmware), c.lux, 1e-4) << c.count << " at " << c.firmware;
  EXPECT_NEAR(LightFromCount(3000, 600), 0.18, 0.005);
  EXPECT_NEAR(LightFromCount(700, 1500), 1.65, 0.01);
}

TEST(Temperature, ConversionAndHoldAbove130) {
  EXPECT_NEAR(TemperatureFromRaw(1600), 86.8, 0.05);
  EXPECT_NEAR(TemperatureFromRaw(2000), 225, 1);

  std::vector<float> raw{2000, 1600, 2000, 1600};
  // 2000 converts to about 225 and, with no earlier reading, becomes 130; the later 2000 takes the
  // converted 1600 before it.
  ConvertTemperatures(raw);
  EXPECT_EQ(raw[0], 130.0f);
  EXPECT_EQ(raw[1], TemperatureFromRaw(1600));
  EXPECT_EQ(raw[2], raw[1]);
  EXPECT_EQ(raw[3], raw[1]);

  // Only readings strictly above 130 take the last kept one, so 130 and NaN pass unchanged.
  std::vector<float> held{25, 131, 140, 26, 130, NAN};
  HoldTemperatures(held);
  EXPECT_EQ(held[0], 25);
  EXPECT_EQ(held[1], 25);
  EXPECT_EQ(held[2], 25);
  EXPECT_EQ(held[3], 26);
  EXPECT_EQ(held[4], 130);
  EXPECT_TRUE(std::isnan(held[5]));
  std::vector<float> first{150};
  HoldTemperatures(first);
  EXPECT_EQ(first[0], 130);
}

TEST(Battery, MissingReadingsHoldTheLastOneAndAllAreScaled) {
  // 4096 repeats the last reading, and all values are multiplied by 1.22: 3000 gives 3660 and the
  // leading gaps give 3050.
  std::vector<float> v{4096, 4096, 3000, 4096, 2000};
  ConvertBattery(v);
  EXPECT_EQ(v, (std::vector<float>{3050, 3050, 3660, 3660, 2440}));
}

TEST(Pim, FactorByFirmwareOverTheEpochsBothChannelsHold) {
  EXPECT_DOUBLE_EQ(PimFactor(1023), 1.0 / 30);
  EXPECT_DOUBLE_EQ(PimFactor(1024), 1.0 / 18);
  // The output's length decides how many inputs are used: two outputs take 300 and 90, each
  // divided by 30 on firmware 600.
  const std::vector<float> pim32{300, 90, 36};
  std::vector<float> pim{0, 0};
  ConvertPim(pim32, pim, 600);
  EXPECT_EQ(pim, (std::vector<float>{10, 3}));
  std::vector<float> newer(3);
  ConvertPim(pim32, newer, 2000);
  EXPECT_EQ(newer, (std::vector<float>{300.0f / 18, 5, 2}));
}

TEST(ScaleZcmValue, BelowAndAbove120) {
  EXPECT_EQ(ScaleZcmValue(119.0f), 119.0f);
  EXPECT_FLOAT_EQ(ScaleZcmValue(120.0f), 71.52f);
  EXPECT_EQ(ScaleZcmValue(1000.0f), 1300.0f);
  EXPECT_TRUE(std::isnan(ScaleZcmValue(NAN)));
}

}  // namespace
}  // namespace lt
