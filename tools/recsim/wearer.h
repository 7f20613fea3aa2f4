#pragma once
// A simulated wearer of a recorder, minute by minute: what the recorder's sensors would
// see over some days of an ordinary life. Nights are quiet with a few short awakenings,
// days active with peaks around meals, light follows day and night, the skin is warmer
// asleep than awake, the recorder lies on a table for a few hours once, and the event
// button is pressed now and then at bedtime. The same seed gives the same week.

#include <cstdint>
#include <vector>

namespace lt::recsim {

struct WearerSpec {
  std::uint32_t firstMinuteOfDay = 0;  // clock time of the first minute, 0..1439
  std::uint32_t minutes = 7 * 1440;
  std::uint32_t seed = 1;
};

struct WearerMinute {
  std::uint16_t activity = 0;  // zero crossings in the minute
  std::uint32_t pim = 0;       // proportional integration of the movement
  std::uint32_t steps = 0;
  float lux = 0;               // light at the sensor
  float skinCelsius = 0;       // at the recorder's back: the skin, or the room when off the wrist
  bool onWrist = true;
  bool eventPress = false;     // the event button was pressed in this minute
};

std::vector<WearerMinute> SimulateWearer(const WearerSpec& spec);

// The off-wrist stretch of the simulated week: its first minute (counted from the day of
// the first minute at 00:00) and its length in minutes.
inline constexpr std::uint32_t kOffWristDay = 3;
inline constexpr std::uint32_t kOffWristClockMinute = 13 * 60 + 10;
inline constexpr std::uint32_t kOffWristMinutes = 3 * 60 + 10;

}  // namespace lt::recsim
