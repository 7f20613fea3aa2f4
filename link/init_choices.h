#pragma once
// What the initialisation form and its dialogs leave for the initialisation commands,
// besides RecorderHeader, PvtSettings and AlarmTable.

#include <cstdint>

namespace lt {

// 1: the recording starts at WakeUpTime rather than a few minutes from now.
extern std::uint8_t WakeUpLater;
// Recorder seconds.
extern std::uint32_t WakeUpTime;
// 1: the recorder is to be deactivated; its start delay stays as the form set it.
extern std::uint8_t DeactivateRequested;
// Hours, sent to recorders in sleep-goal mode.
extern float InitSleepGoalHours;
// 1 while the step-data-collection initialisation uses the form: it then edits the analog
// modes of the header it was given instead of the saved defaults.
extern std::uint8_t StepCollectionMode;

}  // namespace lt
