/*
 * Tests the sleep reservoir: SetGoal takes a goal in hours, the minutes past 06:00 and a top
 * level, and sets the drain rate, floor and starting level. Each SleepReservoirStep is one minute:
 * 1 refills and any other value drains, and the step returns the level as a percent of the band
 * from the floor to the top. For both goals checked, the drain is goal / (24 − goal) and the floor
 * is top − 1440 × drain.
 */
#include <gtest/gtest.h>

#include "recordings/sleep/sleep_reservoir.h"

namespace lt {
namespace {

// Every reservoir here has a top of 2880.
SleepReservoir WithGoal(float goal, int minutesPast6) {
  SleepReservoir r;
  SleepReservoirInit(r);
  SleepReservoirSetGoal(r, goal, minutesPast6, 2880.0f);
  return r;
}

TEST(SleepReservoir, GoalSetsDrainFloorAndStartingLevel) {
  SleepReservoir r = WithGoal(8.0f, 0);
  EXPECT_EQ(r.drainRate, 0.5f);
  EXPECT_EQ(r.floor, 2160.0f);
  EXPECT_EQ(r.level, 2880.0f);
  // Starting at 14:00: 480 minutes past 06:00.
  r = WithGoal(8.0f, 480);
  // Starting level is 2880 − 480 × 0.5 = 2640.
  EXPECT_EQ(r.level, 2640.0f);
  SleepReservoir copy = r;
  copy.level += 0.5f;  // one waking minute takes it back to 2640
  // (2640 − 2160) × 100 / 720 = 66.67.
  EXPECT_NEAR(SleepReservoirStep(copy, 0), 66.6667f, 1e-3f);

  r = WithGoal(7.0f, 0);
  const float drain = 7.0f / 17.0f;
  EXPECT_EQ(r.drainRate, drain);
  EXPECT_EQ(r.floor, 2880.0f - 1440.0f * drain);
}

TEST(SleepReservoir, WakingNeverDrainsBelowZero) {
  SleepReservoir r = WithGoal(8.0f, 0);
  r.level = 0.2f;
  // 0.2 − 0.5 is clamped to 0.
  SleepReservoirStep(r, 0);
  EXPECT_EQ(r.level, 0.0f);
  SleepReservoirStep(r, 7);  // anything but 1 is awake
  EXPECT_EQ(r.level, 0.0f);
  // (level − floor) / drain = (0 − 2160) / 0.5 = −4320; the value goes negative once the level is
  // below the floor.
  EXPECT_EQ(r.minutesLeft, -2160.0f / 0.5f);
}

TEST(SleepReservoir, RefillIsBoundedAndTheLevelNeverPassesTheTop) {
  SleepReservoir r = WithGoal(8.0f, 0);
  r.level = 0.0f;
  float before = r.level;
  for (int k = 0; k < 3000; ++k) {
    SleepReservoirStep(r, 1);
    EXPECT_LE(r.refill, 3.4f);
    // A refill of at most 3.4 becomes at most 3.4 × 1.0575 of level each minute.
    EXPECT_LE(r.level - before, float(3.4f * 1.0575) + 1e-3f);
    EXPECT_LE(r.level, 2880.0f);
    before = r.level;
  }
  EXPECT_EQ(r.level, 2880.0f);
  // At the top, (2880 − 2160) × 100 / 720 = 100.
  EXPECT_EQ(SleepReservoirStep(r, 1), 100.0f);
}

TEST(SleepReservoir, OneSleepMinuteFromTheInitialState) {
  // Values worked out by hand with the model's float and double steps.
  SleepReservoir r = WithGoal(8.0f, 600);  // level 2580
  // (2880 − 2580) × 0.0032 + 0.45 = 1.41, so the level becomes about 2580 + 1.41 × 1.0575 ≈
  // 2581.49.
  const float refill = (2880.0f - 2580.0f) * 0.0032f + 0.45f;
  const float capacity = float(double((1.0f - refill / 0.87f) + (2880.0f - 2880.0f) * 0.00275f) * 0.81 + 2880.0);
  const float level = float(double(refill) * 1.0575 + 2580.0);
  const float percent = SleepReservoirStep(r, 1);
  EXPECT_EQ(r.refill, refill);
  EXPECT_EQ(r.capacity, capacity);
  EXPECT_EQ(r.level, level);
  EXPECT_EQ(percent, (level - 2160.0f) * 100.0f / 720.0f);
  EXPECT_EQ(r.minutesLeft, (level - 2160.0f) / 0.5f);
}

}  // namespace
}  // namespace lt
