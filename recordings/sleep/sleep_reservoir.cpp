/*
 * Models the reservoir minute by minute. SetGoal fixes the drain rate, floor and starting level.
 * Each Step refills (at most 3.4) or drains, clamps the level to 0 to 2880, and returns the
 * percent above the floor.
 */
#include "recordings/sleep/sleep_reservoir.h"

namespace lt {

namespace {

// b only when b < a, else a.
float Min(float a, float b) {
  return b < a ? b : a;
}

}  // namespace

void SleepReservoirInit(SleepReservoir& r) {
  r = SleepReservoir{};
}

void SleepReservoirSetGoal(SleepReservoir& r, float goalHours, int minutesPast6, float capacity) {
  r.goalHours = goalHours;
  // A goal of 8 gives drain 0.5 and floor 2160; at 150 minutes past six, the level is 2805, about
  // 89.6 %.
  r.drainRate = goalHours / (24.0f - goalHours);
  r.floor = 2880.0f - 1440.0f * r.drainRate;
  r.level = 2880.0f - float(minutesPast6) * r.drainRate;
  r.capacity = capacity;
}

float SleepReservoirStep(SleepReservoir& r, int asleep) {
  if (asleep == 1) {
    r.refill = Min((r.capacity - r.level) * r.refillSlope + r.refillBase, 3.4f);
    r.capacity = float(double((1.0f - r.refill / r.refillDivisor) + (2880.0f - r.capacity) * r.capacitySlope) * 0.81 +
                       double(r.capacity));
    r.level = float(double(r.refill) * 1.0575 + double(r.level));
  } else {
    r.level = r.level - r.drainRate;
    if (!(r.level >= 0.0f)) r.level = 0.0f;
  }
  r.level = Min(r.level, 2880.0f);
  r.minutesLeft = (r.level - r.floor) / r.drainRate;
  return (r.level - r.floor) * 100.0f / (2880.0f - r.floor);
}

}  // namespace lt
