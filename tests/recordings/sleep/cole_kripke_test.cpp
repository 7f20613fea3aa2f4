/*
 * Checks the Cole-Kripke index as a weighted sum over seven minutes, and the score's cut-off: an
 * index of exactly 1 scores 1.0, and the next float above it scores 0.0.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "recordings/sleep/cole_kripke.h"

namespace lt {
namespace {

TEST(ColeKripke, IndexIsTheWeightedSumOfSevenMinutes) {
  // Index 5 sums indices 1 to 7, so the end values 100 and 1000 must stay out.
  const float z[9] = {100, 0, 10, 20, 30, 40, 50, 60, 1000};
  // 0.0033 x (0 + 5.4 + 11.6 + 22.8 + 92 + 37 + 40.2) = 0.0033 x 209 = 0.6897, as the nearest float.
  EXPECT_EQ(ColeKripkeIndex(z, 5), 0.6897f);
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
