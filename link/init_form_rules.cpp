#include "link/init_form_rules.h"

#include <iterator>

#include "recordings/recorder_header.h"

namespace lt {

namespace {

// Indexed by the form's choice; for example, choice 3 is 0x80, which is 128 ticks or 4 s.
constexpr std::uint8_t kWatchDurationCodes[kWatchDurationChoiceCount] = {0x10, 0x20, 0x40, 0x80, 0xA0, 0xFE};
// Index 1 (2 seconds) is the fallback choice.
constexpr std::uint8_t kAlarmSeconds[] = {1, 2, 5, 10, 30, 60};
constexpr int kDefaultAlarmChoice = 1;

bool IsWatch(std::uint32_t model) { return model == 0; }

}  // namespace

// Maps tick counts to list positions by linear search; for example, 480 gives choice 4, and 100
// gives choice 6.
int EpochChoiceFor(std::uint16_t ticks) {
  for (int i = 0; i < kEpochChoiceCount; ++i)
    if (kEpochChoiceTicks[i] == ticks) return i;
  return kDefaultEpochChoice;
}

std::uint8_t WatchModeDurationCodeFor(int choice) {
  // A choice below 0 or past the end, such as -1 for nothing selected, gives 0x10.
  return choice >= 0 && choice < kWatchDurationChoiceCount ? kWatchDurationCodes[choice] : kWatchDurationCodes[0];
}

int WatchModeDurationChoiceFor(std::uint8_t code) {
  // 0xFF maps to the last choice, whose code is 0xFE.
  if (code == 0xFF) return kWatchDurationChoiceCount - 1;
  for (int i = 0; i < kWatchDurationChoiceCount; ++i)
    if (kWatchDurationCodes[i] == code) return i;
  // An unknown code shows as choice 1, code 0x20.
  return 1;
}

std::uint8_t AlarmSecondsFor(int choice) {
  return choice >= 0 && choice < static_cast<int>(std::size(kAlarmSeconds)) ? kAlarmSeconds[choice]
                                                                            : kAlarmSeconds[kDefaultAlarmChoice];
}

int AlarmSecondsChoiceFor(std::uint8_t seconds) {
  for (int i = 0; i < static_cast<int>(std::size(kAlarmSeconds)); ++i)
    if (kAlarmSeconds[i] == seconds) return i;
  return kDefaultAlarmChoice;
}

std::uint32_t DiagnosticsBits(std::uint32_t model) {
  // Model 0 adds the light-sensor bit to the firmware-life-measures bit; other models get only the
  // latter.
  return IsWatch(model) ? kModeFirmwareLifeMeasures | kModeLightSensor : kModeFirmwareLifeMeasures;
}

std::uint32_t LightSensorBit(std::uint32_t model) { return IsWatch(model) ? kModeOldLightSensor : kModeLightSensor; }

std::uint32_t BitsUnsupportedBy(std::uint32_t model) {
  if (IsWatch(model)) return kModeLightSensor;
  // Every model other than 0 loses the old light sensor, user entry, reaction test, stopwatch and
  // countdown timer.
  return kModeOldLightSensor | kModeUserEntry | kModeReactionTest | kModeStopWatch | kModeCountDownTimer;
}

}  // namespace lt
