#include "recordings/sleep/rescoring.h"

namespace lt {

RescoreState SleepRescore;

namespace {

// Turns the n + 1 epochs ending at the offset to wake and starts the minute rules afresh.
void RescoreSpan(RescoreState& s) {
  const std::int32_t n = s.wake_cntr2 + s.sleep_cntr;
  for (s.spanIndex = n; s.spanIndex >= 0; --s.spanIndex) {
    const std::int64_t at = std::int64_t(s.offset) - s.spanIndex;
    if (at >= 0 && at < s.valueCount) s.values[at] = 0.0f;
  }
  if (s.ring) RingClearFlagsBack(*s.ring, 0, kRingSleep, std::uint32_t(n) + 1);
  s.rule15_1 = s.rule15_2 = s.rule15_3 = 0;
  s.rule20_1 = s.rule20_2 = s.rule20_3 = 0;
  s.wake_cntr = s.wake_cntr2;
  s.sleep_cntr = 0;
  s.wake_cntr2 = 0;
}

void MinuteRules(RescoreState& s, float x) {
  if (x == 0.0f) {
    if (!s.rule15_2 && !s.rule20_2) {
      // No short sleep run is pending: its counter and condition-3 flags start afresh,
      // so a long sleep run earlier in the recording does not disable the rules.
      s.sleep_cntr = 0;
      s.rule15_3 = 0;
      s.rule20_3 = 0;
    }
    ++s.wake_cntr;
    if (s.wake_cntr < 15) {
      s.rule15_1 = 0;
      s.rule20_1 = 0;
    } else {
      s.rule15_1 = 1;
      if (s.wake_cntr < 20) {
        s.rule20_1 = 0;
      } else {
        s.rule20_1 = 1;
        --s.wake_cntr;
      }
    }
    if (s.rule15_2 || s.rule20_2) {
      ++s.wake_cntr2;
      if (s.wake_cntr2 == 15) s.rule15_3 = 1;
      if (s.wake_cntr2 == 20) s.rule20_3 = 1;
    }
  } else if (x == 1.0f) {
    s.wake_cntr2 = 0;
    ++s.sleep_cntr;
    if (s.sleep_cntr < 11) {
      if (s.sleep_cntr < 7 && s.rule15_1) {
        s.rule15_2 = 1;
        s.rule20_2 = 0;
      } else {
        s.rule15_2 = 0;
        s.rule20_2 = (s.sleep_cntr >= 7 && s.sleep_cntr <= 10 && s.rule20_1) ? 1 : 0;
      }
    } else {
      s.wake_cntr = 0;
      s.rule15_1 = s.rule15_2 = s.rule20_1 = s.rule20_2 = 0;
      --s.sleep_cntr;
    }
  }
  if (s.rule15_1 && s.rule15_2 && s.rule15_3) RescoreSpan(s);
  if (s.rule20_1 && s.rule20_2 && s.rule20_3) RescoreSpan(s);
}

void WakeRunRules(RescoreState& s, float& x) {
  if (x == 0.0f) {
    ++s.wake_cntr3;
    switch (s.wake_cntr3) {
      case 1: s.budget = 0; break;
      case 4: s.budget = 1; break;
      case 10: s.budget = 3; break;
      case 15: s.budget = 4; break;
      case 17: s.wake_cntr3 = 16; break;
      default: break;
    }
  } else if (x == 1.0f) {
    s.wake_cntr3 = 0;
    if (s.budget > 0) {
      x = 0.0f;
      if (s.ring) RingClearFlagsBack(*s.ring, 0, kRingSleep, 1);
      --s.budget;
    }
  }
}

}  // namespace

void RescoreInit(RescoreState& state, float* values, std::uint32_t valueCount, EpochRing* ring) {
  state = RescoreState{};
  state.slphase2_1 = 1;
  state.slphase2_2 = 1;
  state.values = values;
  state.valueCount = values ? valueCount : 0;
  state.ring = ring;
}

void RescoreEpoch(RescoreState& s, std::int32_t offset) {
  if (offset < 0 || std::uint32_t(offset) >= s.valueCount) return;
  s.offset = offset;
  if (s.slphase2_1) MinuteRules(s, s.values[offset]);
  if (s.slphase2_2) WakeRunRules(s, s.values[offset]);
}

}  // namespace lt
