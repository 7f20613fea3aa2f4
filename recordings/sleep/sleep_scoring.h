#pragma once
// The scoring step that the sleep channels and the sleep-hours channels share.

#include <cstdint>

#include "recordings/sleep/sleep_channel_roles.h"

namespace lt {

// Life measure at or above which a minute counts in the idle-minute map; above it
// the recorder is taken as on the wrist.
inline constexpr float kLifeMeasureOnWrist = 300.0f;

// The arrays one scoring pass reads and writes.
struct SleepScoringArrays {
  const float* lifeMeasure = nullptr;
  const float* activity = nullptr;
  float* sleep = nullptr;
  std::uint8_t* sleepValid = nullptr;
  std::uint32_t epochs = 0;  // epochs that channel 0 has and every array holds
};

SleepScoringArrays ScoringArrays(CKVXDataManager& dm, const SleepChannelRoles& roles);

// Epoch i of a scoring pass: pushes its idle minute, writes its score (epochs 0-3 are
// wake and not valid) and pushes the score into the sleep minute map. Needs i + 2 < epochs.
float ScoreSleepEpoch(const SleepScoringArrays& a, std::uint32_t i);

}  // namespace lt
