#include <cmath>

#include <gtest/gtest.h>

#include "recordings/sleep/cole_kripke.h"

namespace lt {
namespace {

TEST(ColeKripke, IndexIsTheWeightedSumOfSevenMinutes) {
  const float z[9] = {100, 0, 10, 20, 30, 40, 50, 60, 1000};
  const long double expected =
      0.0033L * (1.06L * 0 + 0.54L * 10 + 0.58L * 20 + 0.76L * 30 + 2.30L * 40 + 0.74L * 50 + 0.67L * 60);
  EXPECT_NEAR(ColeKripkeIndex(z, 5), float(expected), 1e-6f);
}

TEST(ColeKripke, IndexOfExactlyOneScoresSleep) {
  float z[7] = {0, 0, 0, 0, 0x1.07812ep+7f, 0, 0};
  ASSERT_EQ(ColeKripkeIndex(z, 4), 1.0f);
  EXPECT_EQ(ColeKripkeScore(ColeKripkeIndex(z, 4)), 1.0f);
  z[4] = std::nextafter(z[4], 1000.0f);
  EXPECT_GT(ColeKripkeIndex(z, 4), 1.0f);
  EXPECT_EQ(ColeKripkeScore(ColeKripkeIndex(z, 4)), 0.0f);
}

}  // namespace
}  // namespace lt
