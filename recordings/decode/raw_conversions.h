#pragma once
// Raw recorder readings turned into display units: case temperature, light counts,
// battery readings and 32-bit PIM counts. Each works on the values of one channel.

#include <array>
#include <cstdint>
#include <span>

namespace lt {

// y0 + (x − x0)(y1 − y0) / (x1 − x0), in extended precision.
long double LinearInterpolate(long double x0, long double x, long double x1, long double y0, long double y1);

// Temperature readings above this are implausible and hold the previous value.
inline constexpr float kTemperatureHoldLimit = 130.0f;

// Degrees Fahrenheit of a raw temperature reading, each step rounded to a 32-bit float
// as the recorders' own conversion does.
float TemperatureFromRaw(float raw);
// A value above 130.0 takes the value before it (already held), or 130.0 at the first
// epoch; a NaN stays.
void HoldTemperatures(std::span<float> values);
// Raw readings to degrees Fahrenheit, then the hold.
void ConvertTemperatures(std::span<float> values);

// One row of the light-sensor calibration: lux, and the counts that the later and the
// older recorders give for it. Later counts rise with light, older counts fall.
struct LightCalibrationRow {
  float lux;
  float laterCount;
  float olderCount;
};
inline constexpr std::size_t kLightCalibrationRows = 35;
extern const std::array<LightCalibrationRow, kLightCalibrationRows> LightCalibration;

// Lux of a light count by the recorder's firmware; firmware 1888 and above report lux.
float LightFromCount(float count, std::uint16_t firmwareVersion);
void ConvertLight(std::span<float> values, std::uint16_t firmwareVersion);

// A reading of exactly 4096 (no reading) takes the last real one, 2500 before any;
// then all are scaled by 1.22.
void ConvertBattery(std::span<float> values);

// The factor from 32-bit PIM counts to the PIM channel: 1/30 below firmware 1024, else 1/18.
double PimFactor(std::uint16_t firmwareVersion);
// pim[i] = pim32[i] × PimFactor, for the epochs both channels hold.
void ConvertPim(std::span<const float> pim32, std::span<float> pim, std::uint16_t firmwareVersion);

}  // namespace lt
