/*
 * Holds the current sleep goal and replaces any goal outside the open range 0 to 24 hours with the
 * default, logging it.
 */
#include "recordings/sleep/sleep_goal.h"

#include "platform/text_format.h"
#include "recordings/logger.h"

namespace lt {

float SleepGoalHours = kDefaultSleepGoalHours;

float UsableSleepGoal(float goal) {
  if (goal > 0.0f && goal < 24.0f) return goal;
  DebugLog.Log(FormatText("Sleep goal %.2f out of range, %.2f used", double(goal), double(kDefaultSleepGoalHours)), 1);
  return kDefaultSleepGoalHours;
}

}  // namespace lt
