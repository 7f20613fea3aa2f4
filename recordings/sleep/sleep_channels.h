#pragma once
// Derives the sleep channels of the recording now open: the scored and rescored
// sleep/wake channel "SLEEP", the sleep blocks "SBLK" and the sleep reservoir "RVLT".

namespace lt {

// Scores the recording's activity into "SLEEP", finds its sleep blocks and runs the
// sleep reservoir with the goal (hours) over the sleep inside the blocks. A recording
// without a life-measure channel is left unchanged.
void AddSleepChannels(float sleepGoalHours);

}  // namespace lt
