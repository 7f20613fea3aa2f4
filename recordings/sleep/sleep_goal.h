#pragma once
// The sleep goal that the reservoir channel is scaled to.

namespace lt {

inline constexpr float kDefaultSleepGoalHours = 8.0f;

// Hours; read from an infrared recorder or chosen in the chart window's goal dialog.
extern float SleepGoalHours;

// The goal to use: goal when 0 < goal < 24, else the default (and the fact is logged).
float UsableSleepGoal(float goal);

}  // namespace lt
