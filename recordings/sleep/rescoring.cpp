/*
 * Rescores a sleep channel in place, one epoch per RescoreEpoch call, holding all memory between
 * calls in RescoreState. A value of 0 is wake and 1 is sleep; any other value leaves the counters
 * alone. MinuteRules may turn a whole span ending at the current epoch to wake. WakeRunRules may
 * turn the current sleep epoch to wake. Both clear the matching sleep bits in the epoch ring,
 * counting back from its newest word.
 */
#include "recordings/sleep/rescoring.h"

#include "platform/text_format.h"
#include "recordings/data_manager.h"
#include "recordings/sleep/sleep_channel_roles.h"

namespace lt {

RescoreState SleepRescore;
TLogger RescoreLogger;

namespace {

// The trace is formatted only when it can reach the file.
bool Tracing(const RescoreState& s) {
  return s.log && s.log->Level() >= 0;
}

// Turns the n + 1 epochs ending at the offset to wake and starts the minute rules afresh.
void RescoreSpan(RescoreState& s, int minutes) {
  // The span covers the short sleep run, the wake run after it, and one epoch before. For example,
  // 3 sleep epochs and 15 wake epochs give n 18, so offset-18 through offset become 0.
  const std::int32_t n = s.wake_cntr2 + s.sleep_cntr;
  if (Tracing(s))
    s.log->Log(FormatText(" %i minute rule: %i epochs to wake ending at %i", minutes, n + 1, s.offset), 0);
  for (s.spanIndex = n; s.spanIndex >= 0; --s.spanIndex) {
    const std::int64_t at = std::int64_t(s.offset) - s.spanIndex;
    if (at >= 0 && at < s.valueCount) s.values[at] = 0.0f;
  }
  // Clearing from word 0 back relies on the ring's newest word being the epoch at offset.
  if (s.ring) RingClearFlagsBack(*s.ring, 0, kRingSleep, std::uint32_t(n) + 1);
  s.rule15_1 = s.rule15_2 = s.rule15_3 = 0;
  s.rule20_1 = s.rule20_2 = s.rule20_3 = 0;
  // The wake epochs after the rescored run carry over as condition-1 wake for the next short run.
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
    // Condition 1 is 15, or 20, wake epochs in a row. Once it reaches 20 the counter drops back to
    // 19, so it hovers at 19 or 20 while wake goes on.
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
    // Condition 2 is a sleep run of 1 to 6 epochs after condition 1 for 15, or 7 to 10 epochs
    // after condition 1 for 20.
    if (s.sleep_cntr < 11) {
      if (s.sleep_cntr < 7 && s.rule15_1) {
        s.rule15_2 = 1;
        s.rule20_2 = 0;
      } else {
        s.rule15_2 = 0;
        s.rule20_2 = (s.sleep_cntr >= 7 && s.sleep_cntr <= 10 && s.rule20_1) ? 1 : 0;
      }
    } else {
      // A run of 11 or more sleep epochs clears conditions 1 and 2 and holds sleep_cntr at 10.
      s.wake_cntr = 0;
      s.rule15_1 = s.rule15_2 = s.rule20_1 = s.rule20_2 = 0;
      --s.sleep_cntr;
    }
  }
  // Worked case: 15 wake epochs, then 3 sleep, then 15 wake. At that last wake epoch all three
  // rule15 flags are set and the span is rescored.
  if (s.rule15_1 && s.rule15_2 && s.rule15_3) RescoreSpan(s, 15);
  if (s.rule20_1 && s.rule20_2 && s.rule20_3) RescoreSpan(s, 20);
}

void WakeRunRules(RescoreState& s, float& x) {
  if (x == 0.0f) {
    ++s.wake_cntr3;
    // The budget grows with the wake run: 1 at its 4th epoch, 3 at its 10th and 4 at its 15th. The
    // first wake epoch of a run drops any unused budget. The counter is held at 16 once it passes
    // it.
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
      if (Tracing(s)) s.log->Log(FormatText(" Wake run rule: epoch %i to wake", s.offset), 0);
      // x refers to values[offset], so the channel itself is rewritten. MinuteRules has already
      // seen the old value.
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
  // With no values the count is forced to 0, so every RescoreEpoch call returns at once.
  state.valueCount = values ? valueCount : 0;
  state.ring = ring;
}

void RescoreInit(RescoreState& state, int sleepChannel) {
  const std::uint32_t count = ChannelLength(DataManager, sleepChannel);
  RescoreInit(state, count ? DataManager.channels[std::size_t(sleepChannel)].values.data() : nullptr, count,
              &SleepEpochRing);
  RescoreLogger.Open("RescoreLogger", -1);
  state.log = &RescoreLogger;
}

void RescoreEpoch(RescoreState& s, std::int32_t offset) {
  // An out-of-range offset leaves the whole state untouched.
  if (offset < 0 || std::uint32_t(offset) >= s.valueCount) return;
  s.offset = offset;
  if (Tracing(s))
    s.log->Log(FormatText(" Offset: %lu wake_cntr: %lu wake_cntr2: %lu wake_cntr3: %lu sleep_cntr: %lu",
                          (unsigned long)offset, (unsigned long)s.wake_cntr, (unsigned long)s.wake_cntr2,
                          (unsigned long)s.wake_cntr3, (unsigned long)s.sleep_cntr),
               0);
  // The minute rules run first, so an epoch the wake-run rules turn to wake was still counted as
  // sleep by them.
  if (s.slphase2_1) MinuteRules(s, s.values[offset]);
  if (s.slphase2_2) WakeRunRules(s, s.values[offset]);
}

}  // namespace lt
