/*
 * Checks the colour helpers. System colours resolve through a fixed table, an unknown index gives
 * black, and other values pass through. RGB puts red in the low byte, and MulDiv rounds half away
 * from zero, giving -1 on a zero divisor or on overflow.
 */
#include <gtest/gtest.h>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"

namespace lt {
namespace {

TEST(Colors, SystemColoursResolveFromTheFixedTableOthersStay) {
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(clDefault), clDefault);
  EXPECT_TRUE(IsSystemColor(clHighlight));
  EXPECT_FALSE(IsSystemColor(clNone));
}

TEST(Colors, ComponentsSitInBlueGreenRedOrder) {
  const TColor c = RGB(100, 30, 200);
  // 0xC81E64 holds blue 200 in the high byte, green 30 in the middle and red 100 in the low byte.
  EXPECT_EQ(c, 0xC81E64);
  EXPECT_EQ(GetRValue(c), 100);
  EXPECT_EQ(GetGValue(c), 30);
  EXPECT_EQ(GetBValue(c), 200);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
  struct Case {
    int n, num, den, expected;
  } cases[] = {
      {8, 96, 72, 11},   {9, 96, 72, 12}, {-8, 96, 72, -11}, {1, 1, 2, 1},
      {-1, 1, 2, -1},    {5, 0, 3, 0},    {7, 3, 0, -1},     {2000000000, 2, 1, -1},
  };
  // For example, 8*96/72 = 10.67 rounds to 11, 1*1/2 = 0.5 rounds to 1, and 2000000000*2 overflows
  // int and gives -1.
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

}  // namespace
}  // namespace lt
