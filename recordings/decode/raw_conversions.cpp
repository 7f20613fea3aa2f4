/*
 * Converts one channel's raw readings to display units in place. Temperature goes through a fixed
 * linear formula in float steps and is then held. Light is interpolated piecewise-linearly along
 * the calibration-table column the firmware selects. Battery readings have their gaps filled and
 * are then scaled, and 32-bit PIM counts are scaled by a factor chosen by firmware.
 */
#include "recordings/decode/raw_conversions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lt {

const std::array<LightCalibrationRow, kLightCalibrationRows> LightCalibration = {{
    {0, 675, 3026},    {1, 682, 2882},    {3, 737, 2847},    {11, 819, 2805},   {21, 939, 2741},
    {32, 1055, 2673},  {42, 1170, 2603},  {52, 1288, 2534},  {61, 1392, 2479},  {71, 1500, 2424},
    {81, 1613, 2361},  {92, 1730, 2292},  {100, 1813, 2239}, {110, 1911, 2185}, {120, 2023, 2122},
    {131, 2150, 2053}, {143, 2289, 1976}, {156, 2444, 1887}, {171, 2626, 1781}, {187, 2807, 1669},
    {205, 3024, 1530}, {246, 3339, 1210}, {304, 3493, 789},  {346, 3555, 472},  {394, 3604, 338},
    {445, 3642, 307},  {501, 3675, 289},  {567, 3704, 276},  {610, 3721, 270},  {656, 3736, 265},
    {702, 3750, 260},  {747, 3760, 256},  {818, 3775, 251},  {867, 3786, 247},  {920, 3794, 244},
}};

// The rows passed as x0 and x1 always differ in count, since both count columns are strictly
// monotone and the fallback pairs differ too, so the division is never by zero.
long double LinearInterpolate(long double x0, long double x, long double x1, long double y0, long double y1) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// Example: raw 1500 gives 4200, then 1.0256, 0.0396, 11.17, 20.1 and finally 52.1.
float TemperatureFromRaw(float raw) {
  const float scaled = static_cast<float>(raw * 2.8);
  const float volts = static_cast<float>(scaled * (1.0 / 4095));
  const float offset = static_cast<float>(volts - 0.986);
  const float celsius = static_cast<float>(offset * (1.0 / 0.00355));
  const float times = static_cast<float>(celsius * 1.8);
  return static_cast<float>(times + 32);
}

// Example: 100, 140, 150, 90 becomes 100, 100, 100, 90, because each value is compared after the
// one before it has been held.
void HoldTemperatures(std::span<float> values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] > kTemperatureHoldLimit) values[i] = i == 0 ? kTemperatureHoldLimit : values[i - 1];
}

void ConvertTemperatures(std::span<float> values) {
  for (float& v : values) v = TemperatureFromRaw(v);
  HoldTemperatures(values);
}

namespace {

constexpr std::uint16_t kLaterCalibrationFirmware = 1024;
constexpr std::uint16_t kLuxFirmware = 1888;

float OlderLight(float count) {
  // Older counts fall as light rises, so counts above the first row's are darker than the table
  // and give 0. Example: 2500 lies between 2534 (52 lux) and 2479 (61 lux), giving 52 + 34 × 9 /
  // 55 ≈ 57.6.
  if (count > LightCalibration[0].olderCount || count == 0) return 0;
  if (count < 188) return 2700;
  for (std::size_t i = 1; i < kLightCalibrationRows; ++i) {
    if (LightCalibration[i].olderCount < count)
      return static_cast<float>(LinearInterpolate(LightCalibration[i - 1].olderCount, count,
                                                  LightCalibration[i].olderCount, LightCalibration[i - 1].lux,
                                                  LightCalibration[i].lux));
  }
  // Counts from 188 up to 244 reach this line, since no row lies below them; 244 itself gives 920.
  return static_cast<float>(LinearInterpolate(244, count, 188, 920, 2700));
}

float LaterLight(float count) {
  if (count < LightCalibration[0].laterCount) return 0;
  if (count > 3835) return 1200;
  for (std::size_t i = 1; i < kLightCalibrationRows; ++i) {
    if (LightCalibration[i].laterCount > count)
      return static_cast<float>(LinearInterpolate(LightCalibration[i - 1].laterCount, count,
                                                  LightCalibration[i].laterCount, LightCalibration[i - 1].lux,
                                                  LightCalibration[i].lux));
  }
  return static_cast<float>(LinearInterpolate(3794, count, 3835, 920, 1200));
}

}  // namespace

float LightFromCount(float count, std::uint16_t firmwareVersion) {
  if (firmwareVersion < kLaterCalibrationFirmware) return OlderLight(count);
  if (firmwareVersion < kLuxFirmware) return LaterLight(count);
  return count;
}

void ConvertLight(std::span<float> values, std::uint16_t firmwareVersion) {
  if (firmwareVersion >= kLuxFirmware) return;
  // The sensor's counts are whole numbers of 12 bits: each is converted once per recording.
  constexpr float kCounts = 4096.0f;
  std::vector<float> converted;
  std::vector<std::uint8_t> known;
  for (float& v : values) {
    // A negative, out-of-range, fractional or NaN value is converted on its own, bypassing the
    // cache; NaN fails both comparisons.
    if (!(v >= 0.0f && v < kCounts) || v != std::floor(v)) {
      v = LightFromCount(v, firmwareVersion);
      continue;
    }
    // The 4096-entry cache is made only when the first whole count appears. known marks the filled
    // slots separately, because 0 is itself a converted value.
    if (converted.empty()) {
      converted.resize(static_cast<std::size_t>(kCounts));
      known.resize(static_cast<std::size_t>(kCounts));
    }
    const auto count = static_cast<std::size_t>(v);
    if (!known[count]) {
      converted[count] = LightFromCount(v, firmwareVersion);
      known[count] = 1;
    }
    v = converted[count];
  }
}

void ConvertBattery(std::span<float> values) {
  // Example: 4096, 3000, 4096 becomes 2500, 3000, 3000, and then 3050, 3660, 3660.
  float held = 2500;
  for (float& v : values) {
    if (v == 4096)
      v = held;
    else
      held = v;
  }
  for (float& v : values) v = static_cast<float>(v * 1.22);
}

double PimFactor(std::uint16_t firmwareVersion) {
  // Example: 1800 counts give 60 below firmware 1024 and 100 from it on.
  return firmwareVersion < kLaterCalibrationFirmware ? 1.0 / 30 : 1.0 / 18;
}

void ConvertPim(std::span<const float> pim32, std::span<float> pim, std::uint16_t firmwareVersion) {
  const double factor = PimFactor(firmwareVersion);
  // The tail of the longer span is left untouched.
  const std::size_t n = std::min(pim32.size(), pim.size());
  for (std::size_t i = 0; i < n; ++i) pim[i] = static_cast<float>(pim32[i] * factor);
}

}  // namespace lt
