#pragma once
// Rescoring of a sleep/wake channel epoch by epoch: the 15- and 20-minute rules
// (a short sleep run between long wake runs is wake) and the wake-run rules (the
// first sleep epochs after a wake run are wake).

#include <cstdint>

#include "recordings/logger.h"
#include "recordings/sleep/epoch_ring.h"

namespace lt {

struct RescoreState {
  std::uint8_t slphase2_1 = 0;  // 1 = the 15/20-minute rules run
  std::uint8_t slphase2_2 = 0;  // 1 = the wake-run rules run
  std::uint8_t rule15_1 = 0, rule15_2 = 0, rule15_3 = 0;
  std::uint8_t rule20_1 = 0, rule20_2 = 0, rule20_3 = 0;
  std::int32_t offset = 0;      // epoch index of the current call
  std::int32_t spanIndex = 0;   // loop index of a rescoring span
  std::int32_t wake_cntr = 0;   // wake epochs counted for condition 1
  std::int32_t wake_cntr2 = 0;  // wake epochs after a short sleep run (condition 3)
  std::int32_t wake_cntr3 = 0;  // length of the current wake run (wake-run rules)
  std::int32_t sleep_cntr = 0;  // sleep epochs counted for condition 2
  std::int32_t budget = 0;      // sleep epochs still to be turned to wake by the wake-run rules
  float* values = nullptr;      // the sleep channel's values
  std::uint32_t valueCount = 0;
  EpochRing* ring = nullptr;    // ring whose sleep bits follow the rescoring, if any
  TLogger* log = nullptr;       // trace of the decisions, if any
};

// The rescoring of the scoring run now or last made, and its trace: opened with the
// threshold -1, so the file holds only its start line.
extern RescoreState SleepRescore;
extern TLogger RescoreLogger;

// Starts rescoring the given sleep values, untraced.
void RescoreInit(RescoreState& state, float* values, std::uint32_t valueCount, EpochRing* ring);
// Starts rescoring the sleep channel in the given slot of the recording, with the
// sleep epoch ring; opens the log "RescoreLogger".
void RescoreInit(RescoreState& state, int sleepChannel);
// Applies both rule sets at one epoch; called once per epoch in rising order, right
// after that epoch's score is written.
void RescoreEpoch(RescoreState& state, std::int32_t offset);

}  // namespace lt
