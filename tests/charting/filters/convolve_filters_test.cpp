// 3 x 3 convolutions, checked pixel by pixel: the sums are scaled by the inverse of
// the weights' sum and the outermost row and column are kept.

#include <gtest/gtest.h>

#include "charting/filters/convolve_filters.h"
#include "charting/texts/vod_const.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::MakeBitmap;
using test::PixelOf;
using test::Uniform;

// Red 0..15 row by row (x + 4y), green and blue 0.
std::unique_ptr<TBitmap> Ramp() {
  return MakeBitmap(4, 4, [](int x, int y) { return RGB(x + 4 * y, 0, 0); });
}

// 5 x 5 of Background with one pixel of Spot in the middle.
std::unique_ptr<TBitmap> Spot(int Background, int Spot) {
  return MakeBitmap(5, 5, [=](int x, int y) { return Grey(x == 2 && y == 2 ? Spot : Background); });
}

TEST(ConvolveFilters, BlurLeavesAUniformBitmapAndTheBorderAlone) {
  auto uniform = Uniform(5, 5, Grey(100));
  TBlurFilter blur(nullptr);
  blur.Apply(*uniform);
  for (TColor c : test::Pixels(*uniform)) EXPECT_EQ(c, Grey(100));

  // Every inner pixel sees the spot once: (8 x 90 + 180) / 9.
  auto spot = Spot(90, 180);
  blur.Apply(*spot);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inner = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(PixelOf(*spot, x, y), Grey(inner ? 100 : 90)) << x << "," << y;
    }
}

TEST(ConvolveFilters, BlurStepsRunOnTheResultOfTheStepBefore) {
  auto spot = Spot(90, 180);
  TBlurFilter blur(nullptr);
  blur.SetSteps(2);
  blur.Apply(*spot);
  EXPECT_EQ(PixelOf(*spot, 2, 2), Grey(100));
  EXPECT_EQ(PixelOf(*spot, 1, 1), Grey(94));  // (5 x 90 + 4 x 100) / 9 = 94.4
  EXPECT_EQ(PixelOf(*spot, 0, 0), Grey(90));
  EXPECT_EQ(TBlurFilter::Description(), VodMsg_Blur);
  EXPECT_EQ(VodMsg_Blur, "Blur");
}

TEST(ConvolveFilters, SoftenRoundsHalvesToEven) {
  // out = Round((p(x, y) + p(x+1, y) + p(x, y+1) + p(x+1, y+1)) / 4).
  auto ramp = Ramp();
  TSoftenFilter soften(nullptr);
  soften.Apply(*ramp);
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 1, 1)), 8);   // 7.5
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 2, 1)), 8);   // 8.5
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 1, 2)), 12);  // 11.5
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 2, 2)), 12);  // 12.5
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 3, 3)), 15);  // border kept
}

TEST(ConvolveFilters, EmbossWeightsAddUpToMinusOne) {
  // up + left + down - centre - right on the ramp: the centre minus 2.
  auto ramp = Ramp();
  TEmbossFilter emboss(nullptr);
  emboss.Apply(*ramp);
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 1, 1)), 3);
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 2, 2)), 8);
  EXPECT_EQ(GetRValue(PixelOf(*ramp, 0, 1)), 4);
}

TEST(ConvolveFilters, SharpenStressesASpot) {
  auto spot = Spot(100, 180);
  TSharpenFilter sharpen(nullptr);
  sharpen.Apply(*spot);
  EXPECT_EQ(PixelOf(*spot, 2, 2), Grey(255));  // 360 - 100, limited
  EXPECT_EQ(PixelOf(*spot, 1, 2), Grey(90));   // 200 - 110
  EXPECT_EQ(PixelOf(*spot, 0, 2), Grey(100));
}

TEST(ConvolveFilters, WeightsAddingUpToZeroAreNotScaled) {
  auto uniform = Uniform(3, 3, Grey(10));
  TBlurFilter edges(nullptr);
  edges.SetAmount(-8);
  edges.Apply(*uniform);
  EXPECT_EQ(PixelOf(*uniform, 1, 1), Grey(0));
  EXPECT_EQ(PixelOf(*uniform, 0, 0), Grey(10));
}

TEST(ConvolveFilters, ARegionKeepsItsOwnBorder) {
  auto spot = Spot(90, 180);
  TBlurFilter blur(nullptr);
  blur.Region()->SetRectangle({1, 1, 3, 3});  // columns and rows 1..3: only (2, 2) is inner
  blur.Apply(*spot);
  EXPECT_EQ(PixelOf(*spot, 2, 2), Grey(100));
  EXPECT_EQ(PixelOf(*spot, 1, 1), Grey(90));
}

}  // namespace
}  // namespace lt
