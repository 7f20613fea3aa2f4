#pragma once
// The sleep reservoir ("Rest Vault"): a store of sleep minutes that drains while
// awake and refills while asleep, scaled so that sleeping the goal hours each day
// keeps it level. All arithmetic is in single floats where the model has it so.

namespace lt {

struct SleepReservoir {
  float refillSlope = 0.0032f;     // refill per minute per minute of deficit
  float level = 2880.0f;           // current fill, minutes
  float capacity = 2880.0f;        // current ceiling used by the refill
  float refill = 0.52f;            // last refill amount
  float unused1 = 0.9f;
  float refillDivisor = 0.87f;
  float capacitySlope = 0.00275f;
  float drainRate = 0.5f;          // minutes drained per waking minute
  float refillBase = 0.45f;
  float minutesLeft = 8.0f;        // (level - floor) / drain rate after each step
  float floor = 2160.0f;           // fill that counts as 0 %
  float unused2 = 1.0f;
  float goalHours = 8.0f;
};

void SleepReservoirInit(SleepReservoir& r);
void SleepReservoirSetGoal(SleepReservoir& r, float goalHours, int minutesPast6, float capacity);
// One minute, asleep (1) or awake (anything else); the fill in percent above the floor.
float SleepReservoirStep(SleepReservoir& r, int asleep);

}  // namespace lt
