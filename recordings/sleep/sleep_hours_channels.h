#pragma once
// The sleep-hours channels: minutes of sleep in the last complete 18:00-18:00 day
// ("SLP6") and in the last 12 hours ("SLP12"), after a fresh scoring of "SLEEP".

#include <string>

namespace lt {

// The last "SLP12" value of the last run, minutes.
extern float HoursSleptTotal;

// "%02i:%02i" hours and minutes of a total in minutes.
std::string HoursSleptText(float totalMinutes);

// Mode 0 reports the last 12 hours' total in the "Hours Slept" window and then lists
// the sleep blocks in their summary; mode 1 is silent. A recording without a life-measure or an HPIM channel is left unchanged.
void AddPerformanceChannels(int mode);

}  // namespace lt
