#pragma once
// A per-minute state machine that tells from case temperature, activity and the
// recorder's life-measure counts whether the recorder was on the wrist. Epochs are
// summed into one-minute groups; each finished group is kept in a history of the last
// 30 and drives the state. Every decision is traced to the log "OnWristLogger".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "recordings/logger.h"

namespace lt {

inline constexpr std::size_t kOnWristHistory = 30;

struct OnWristDetector {
  // Evidence flags of the current evaluation.
  std::uint8_t bTempInc = 0, bTempDec = 0, bZCMhi = 0, bLastZCMHi = 0, bLMHi = 0, bPutONWrist = 0;
  std::uint8_t historyCount = 0;  // groups held in the history
  std::uint8_t groupSize = 0;     // epochs per group (one minute)
  std::uint8_t groupFill = 0;     // epochs added to the current group
  std::uint32_t NumLoZCM = 0;     // consecutive groups with an activity sum below 6
  std::uint32_t groupNumber = 0;  // groups completed so far
  std::uint32_t activitySum = 0;
  std::uint32_t lifeSum = 0;
  std::uint8_t activityValue = 0;  // the finished group's activity sum, 150 from 101 on
  std::uint8_t lifeFlag = 0;       // 150 when the finished group's life sum reached 1.3 × threshold
  // Oldest first.
  std::array<float, kOnWristHistory> temperature{};
  std::array<std::uint8_t, kOnWristHistory> activity{};
  std::array<std::uint32_t, kOnWristHistory> life{};
  std::uint32_t threshold = 0;  // life-measure counts per minute
  std::uint8_t maybeCount = 0, riseCount = 0, fallCount = 0, activityHighCount = 0, lifeHighCount = 0;
  float referenceSlope = 0;
  std::uint8_t result = 0;  // 0 undecided, 1 off, 2 on
  std::uint8_t state = 0;
  std::uint32_t location = 0;          // group number of the last state change
  std::uint32_t previousLocation = 0;  // the location before it
};

enum OnWristResult : std::uint8_t { kOnWristUndecided = 0, kOnWristOff = 1, kOnWristOn = 2 };
enum OnWristState : std::uint8_t {
  kOnWristStart = 0,
  kOnWristIdle = 2,
  kOnWristStateOn = 3,
  kOnWristStateOff = 4,
  kOnWristMaybeOff = 5,
  kOnWristMaybeOn = 6,
};

extern TLogger OnWristLogger;

// Resets the detector to its start (histories and flags included) and opens the log.
void OnWristInit(OnWristDetector& detector, std::uint32_t threshold, std::uint8_t groupSize);
// Adds one epoch; text is the epoch's time for the log. Returns the result field.
std::uint8_t OnWristAddEpoch(OnWristDetector& detector, float temperature, std::uint32_t activity,
                             std::uint32_t lifeMeasure, std::string_view text);

}  // namespace lt
