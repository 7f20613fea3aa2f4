/*
 * Defaults: no wake-up time, no deactivation, an 8-hour sleep goal and step collection off.
 */
#include "link/init_choices.h"

namespace lt {

std::uint8_t WakeUpLater = 0;
std::uint32_t WakeUpTime = 0;
std::uint8_t DeactivateRequested = 0;
float InitSleepGoalHours = 8.0f;
std::uint8_t StepCollectionMode = 0;

}  // namespace lt
