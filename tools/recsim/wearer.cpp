#include "tools/recsim/wearer.h"

#include <algorithm>
#include <cmath>

namespace lt::recsim {

namespace {

constexpr std::int64_t kDay = 1440;

// A small generator of its own, so the week is the same on every system.
class Random {
public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [low, high].
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1)); }
  bool chance(int percent) { return between(1, 100) <= percent; }

private:
  std::uint32_t state_;
};

struct Span {
  std::int64_t first = 0, end = 0;  // absolute minutes from 00:00 of the first day
  bool holds(std::int64_t minute) const { return minute >= first && minute < end; }
};

// What the wearer does at each minute of the days, planned day by day.
struct WeekPlan {
  std::vector<Span> nights, awakenings, meals, outdoors, presses;
  Span offWrist;

  static bool Any(const std::vector<Span>& spans, std::int64_t minute) {
    return std::any_of(spans.begin(), spans.end(), [&](const Span& s) { return s.holds(minute); });
  }
};

WeekPlan PlanWeek(std::int64_t days, Random& random) {
  WeekPlan plan;
  // Bedtime of each evening from the one before the first day; the night ends the next morning.
  for (std::int64_t d = -1; d <= days; ++d) {
    const std::int64_t bed = d * kDay + 22 * 60 + 50 + random.between(-25, 35);
    const std::int64_t wake = (d + 1) * kDay + 6 * 60 + 40 + random.between(-20, 30);
    plan.nights.push_back({bed, wake});
    for (int n = random.between(2, 4); n > 0; --n) {
      const std::int64_t at = random.between(static_cast<int>(bed + 60), static_cast<int>(wake - 45));
      plan.awakenings.push_back({at, at + random.between(2, 7)});
    }
    // A press of the event button on going to bed, on four evenings of the week.
    if (d == 0 || d == 1 || d == 3 || d == 5) plan.presses.push_back({bed - 2, bed - 1});
    for (int meal : {7 * 60 + 20, 12 * 60 + 30, 18 * 60 + 45}) {
      const std::int64_t at = d * kDay + meal + random.between(-20, 20);
      plan.meals.push_back({at, at + 35});
    }
    const std::int64_t out = d * kDay + random.between(10 * 60, 15 * 60);
    plan.outdoors.push_back({out, out + random.between(40, 90)});
  }
  const std::int64_t off = kOffWristDay * kDay + kOffWristClockMinute;
  plan.offWrist = {off, off + kOffWristMinutes};
  return plan;
}

float Noise(Random& random, float spread) { return spread * (static_cast<float>(random.between(-1000, 1000)) / 1000.0f); }

}  // namespace

std::vector<WearerMinute> SimulateWearer(const WearerSpec& spec) {
  Random random(spec.seed);
  const std::int64_t first = spec.firstMinuteOfDay % kDay;
  const std::int64_t days = (first + spec.minutes) / kDay + 1;
  const WeekPlan plan = PlanWeek(days, random);

  std::vector<WearerMinute> week(spec.minutes);
  float skin = 33.0f;
  std::int64_t asleepSince = -1;
  for (std::uint32_t i = 0; i < spec.minutes; ++i) {
    const std::int64_t minute = first + i;
    const std::int64_t clock = minute % kDay;
    WearerMinute& w = week[i];
    const bool asleep = WeekPlan::Any(plan.nights, minute) && !WeekPlan::Any(plan.awakenings, minute);
    const bool inBed = WeekPlan::Any(plan.nights, minute);
    w.onWrist = !plan.offWrist.holds(minute);
    w.eventPress = w.onWrist && WeekPlan::Any(plan.presses, minute);

    float skinTarget = 33.0f;
    float lag = 20.0f;  // minutes for the skin to come most of the way to its target
    if (!w.onWrist) {
      // On the table: still, in room light, cooling to the room.
      w.lux = 380.0f + Noise(random, 60.0f);
      skinTarget = 23.0f;
      lag = 15.0f;
      asleepSince = -1;
    } else if (asleep) {
      if (asleepSince < 0) asleepSince = minute;
      const bool fallingAsleep = minute - asleepSince < 15;
      int activity = random.chance(80) ? 0 : random.between(1, 6);
      if (random.chance(3)) activity = random.between(10, 30);
      if (fallingAsleep) activity = random.between(0, 20);
      w.activity = static_cast<std::uint16_t>(activity);
      w.lux = 0.0f;
      skinTarget = 35.2f + Noise(random, 0.15f);
    } else {
      if (!inBed) asleepSince = -1;
      int activity = 0;
      if (inBed) {  // a short awakening in the night
        activity = random.between(40, 160);
        w.lux = static_cast<float>(random.between(0, 3));
        skinTarget = 34.8f;
      } else {
        const bool evening = clock >= 21 * 60 + 30;
        const bool outdoors = WeekPlan::Any(plan.outdoors, minute);
        activity = (evening ? 70 : 150) + static_cast<int>(Noise(random, 70.0f));
        if (random.chance(20)) activity = random.between(20, 60);  // sitting still a while
        if (WeekPlan::Any(plan.meals, minute)) activity += random.between(180, 260);
        if (outdoors) activity += random.between(40, 120);
        if (outdoors)
          w.lux = static_cast<float>(random.between(2500, 4000));
        else if (clock < 8 * 60 || clock >= 18 * 60)
          w.lux = static_cast<float>(evening ? random.between(60, 150) : random.between(120, 300));
        else
          w.lux = static_cast<float>(random.between(250, 700));
        skinTarget = outdoors ? 31.5f : 33.0f + Noise(random, 0.3f);
        lag = 10.0f;
      }
      w.activity = static_cast<std::uint16_t>(std::clamp(activity, 0, 600));
      if (!inBed && w.activity > 120) w.steps = static_cast<std::uint32_t>((w.activity - 100) / 3 + random.between(0, 8));
    }
    if (i == 0) skin = skinTarget;
    skin += (skinTarget - skin) * (1.0f - std::exp(-1.0f / lag));
    w.skinCelsius = skin;
    w.pim = w.activity > 0 ? w.activity * 15u + static_cast<std::uint32_t>(random.between(0, 200))
                           : static_cast<std::uint32_t>(random.between(0, 30));
  }
  return week;
}

}  // namespace lt::recsim
