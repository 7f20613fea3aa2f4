#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordings/sleep/rescoring.h"

namespace lt {
namespace {

// Score strings: 'w' wake (0.0), 's' sleep (1.0), 'x' any other value (0.5); "15w6s"
// expands to 15 'w' and 6 's'.
std::string Expand(const std::string& pattern) {
  std::string out;
  int n = 0;
  for (char c : pattern) {
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
    } else {
      out.append(n ? n : 1, c);
      n = 0;
    }
  }
  return out;
}

std::string Rescored(const std::string& scores, EpochRing* ring = nullptr) {
  std::vector<float> values;
  for (char c : scores) values.push_back(c == 's' ? 1.0f : c == 'x' ? 0.5f : 0.0f);
  RescoreState state;
  RescoreInit(state, values.data(), std::uint32_t(values.size()), ring);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (ring) {
      RingPushEpoch(*ring);
      if (values[i] == 1.0f) RingSetFlagsBack(*ring, 0, kRingSleep, 1);
    }
    RescoreEpoch(state, std::int32_t(i));
  }
  std::string out;
  for (float v : values) out += v == 1.0f ? 's' : v == 0.5f ? 'x' : 'w';
  return out;
}

struct RescoreCase {
  const char* name;
  const char* scores;
  const char* expected;
};

void PrintTo(const RescoreCase& c, std::ostream* os) {
  *os << c.scores;
}

class RescoreTable : public ::testing::TestWithParam<RescoreCase> {};

TEST_P(RescoreTable, GivesTheExpectedScores) {
  EXPECT_EQ(Rescored(Expand(GetParam().scores)), Expand(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RescoreTable,
    ::testing::Values(
        // 15-minute rule: the 22 values ending at the 15th trailing wake epoch become wake.
        RescoreCase{"ShortRunBetween15Wake", "15w6s15w", "36w"},
        // 20-minute rule: 29 values ending at the 20th trailing wake epoch.
        RescoreCase{"MidRunBetween20Wake", "20w8s20w", "48w"},
        // A sleep run of 11 or more is never undone by the minute rules.
        RescoreCase{"LongRunStays", "15w11s15w", "19w7s15w"},
        // Wake-run rules alone: 3 wake change nothing; 4, 10, 15 and more turn 1, 3, 4.
        RescoreCase{"ThreeWake", "3w5s", "3w5s"}, RescoreCase{"FourWake", "4w5s", "5w4s"},
        RescoreCase{"TenWake", "10w5s", "13w2s"}, RescoreCase{"FifteenWake", "15w12s", "19w8s"},
        RescoreCase{"TwentyWake", "20w12s", "24w8s"},
        // After a long sleep run the minute rules still work for later short runs
        // (the two remaining sleep epochs of the 6-epoch run become wake).
        RescoreCase{"RulesWorkAfterALongRun", "4w12s15w6s15w", "5w11s36w"},
        RescoreCase{"TwentyRuleAfterALongRun", "4w12s20w8s20w", "5w11s48w"},
        // A 15-minute condition met while a 20-minute run was pending, then a long
        // run: the stale condition does not fire at the first epoch of the next short
        // run, whose 15-minute rule then works as usual.
        RescoreCase{"NoStaleConditionAfterALongRun", "20w8s16w3s15w6s15w", "24w4s55w"},
        // Another value counts for neither rule set, yet a rescoring span ending after
        // it reaches back over it by position.
        RescoreCase{"OtherValueBetweenWakeAndSleep", "4wx5s", "4wxw4s"},
        RescoreCase{"OtherValueInsideASpan", "15wx6s15w", "37w"}),
    [](const ::testing::TestParamInfo<RescoreCase>& info) { return std::string(info.param.name); });

TEST(Rescoring, TheRingSleepBitsFollowTheRescoredValues) {
  EpochRing ring;
  const std::string scores = Expand("4w12s15w6s15w");
  const std::string result = Rescored(scores, &ring);
  for (std::size_t back = 0; back < scores.size(); ++back) {
    const bool sleep = RingGetFlagsBack(ring, std::uint32_t(back)) & kRingSleep;
    EXPECT_EQ(sleep, result[scores.size() - 1 - back] == 's') << "word " << back << " back";
  }
}

TEST(Rescoring, ARescoringSpanNeverWritesBeforeTheFirstValue) {
  // Values that do not start at the recording's first epoch: the span would reach
  // before the array.
  std::vector<float> values(25, 0.0f);
  for (int i = 0; i < 6; ++i) values[i] = 1.0f;
  RescoreState state;
  RescoreInit(state, values.data(), std::uint32_t(values.size()), nullptr);
  state.wake_cntr = 15;
  state.rule15_1 = 1;
  for (int i = 0; i < 25; ++i) RescoreEpoch(state, i);
  for (float v : values) EXPECT_EQ(v, 0.0f);
  RescoreEpoch(state, 25);  // past the end: ignored
  RescoreEpoch(state, -1);
}

}  // namespace
}  // namespace lt
