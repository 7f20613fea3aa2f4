#pragma once
// A recorder that has been worn for a week: the simulated wearer's minutes stored as the
// memory of the recorder kind that the firmware version and mode flags name, in the
// record layout that kind writes (tagged records, or untagged epochs for the oldest),
// with its header filled as the recorder leaves it at the end of a recording.

#include <cstdint>
#include <string>

#include "recordings/recorder_header.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {

// The simulator's own recorder kind: a Micro Kinerecorder with zero crossings, PIM, the
// firmware's life measures (on-wrist state), events, light, case temperature and a sleep goal.
inline constexpr std::uint16_t kWeekFirmware = 1900;
inline constexpr std::uint32_t kWeekModes = kModeTaggedRecords | kModeZcm | kModePim | kModeLifeMeasures |
                                             kModeEvents | kModeLightSensor | kModeCaseTemperature |
                                             kModeSleepGoal;
inline constexpr std::uint32_t kWeekMinutes = 7 * 1440;

struct WeekRecorderSpec {
  std::uint32_t serialNumber = 1234567;
  std::uint16_t firmwareVersion = kWeekFirmware;
  std::uint32_t modeFlags = kWeekModes;
  std::string subjectId = "RECSIM";
  std::uint32_t recordingStart = 0;  // recorder seconds of the first epoch, a whole minute
  std::uint32_t minutes = kWeekMinutes;
  std::uint32_t seed = 1;
};

Recorder GenerateWeekRecorder(const WeekRecorderSpec& spec);

// The start of a recording of this many minutes that ended a few minutes before now
// (recorder seconds of the PC's local time).
std::uint32_t StartOfRecordingEndingBefore(std::uint32_t now, std::uint32_t minutes);

}  // namespace lt::recsim
