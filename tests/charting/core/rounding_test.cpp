/*
 * Checks that Round sends exact halves to the even neighbour and Trunc cuts toward zero, that both
 * clamp a too-large value to the int maximum and map NaN to 0, and that Round64 keeps large
 * values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "charting/core/rounding.h"

namespace lt {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbourTruncCutsTowardZero) {
  struct Case {
    double x;
    int round, trunc;
  } cases[] = {
      {2.5, 2, 2},     {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0},
      {1.4999, 1, 1},  {-0.7, -1, 0}, {1e12, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  EXPECT_EQ(Round64(1e12 + 0.5), 1000000000000);
}

}  // namespace
}  // namespace lt
