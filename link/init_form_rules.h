#pragma once
// How the initialisation form's choices map to the recorder's configuration: epoch
// lengths, the watch's alarm durations and the mode bits that depend on the recorder
// model (0 the watch, 1 and 2 the Micro and Nano recorders).

#include <cstdint>

namespace lt {

// Epoch lengths offered, in 1/32 s: 1, 2, 5, 10, 15, 30 seconds and 1 minute.
inline constexpr int kEpochChoiceCount = 7;
inline constexpr std::uint16_t kEpochChoiceTicks[kEpochChoiceCount] = {32, 64, 160, 320, 480, 960, 1920};
inline constexpr int kDefaultEpochChoice = 6;
// The choice holding ticks; a length not offered is taken as 1 minute.
int EpochChoiceFor(std::uint16_t ticks);

// How long the watch shows a function: codes in 1/32 s for 0.5, 1, 2, 4, 5 and 8 seconds.
inline constexpr int kWatchDurationChoiceCount = 6;
// The code of a choice; none chosen gives 0.5 seconds.
std::uint8_t WatchModeDurationCodeFor(int choice);
// The choice showing a code; 255, the code of 8 seconds in older settings, shows as 8 seconds
// and any other unknown code as 1 second.
int WatchModeDurationChoiceFor(std::uint8_t code);

// Alarm durations offered: 1, 2, 5, 10, 30 and 60 seconds.
// The seconds of a choice; none chosen gives 2 seconds.
std::uint8_t AlarmSecondsFor(int choice);
// The choice showing a number of seconds; one not offered shows as 2 seconds.
int AlarmSecondsChoiceFor(std::uint8_t seconds);

// The bits the diagnostics choice sets; FormShow clears them.
std::uint32_t DiagnosticsBits(std::uint32_t model);
// The light-sensor bit of a model.
std::uint32_t LightSensorBit(std::uint32_t model);
// Bits of functions a model lacks, cleared when it is chosen.
std::uint32_t BitsUnsupportedBy(std::uint32_t model);

}  // namespace lt
