// Filters that change each pixel (or block of pixels) on its own, checked pixel by pixel.

#include <gtest/gtest.h>

#include "charting/filters/amount_filters.h"
#include "charting/filters/hls_color.h"
#include "charting/filters/pixel_filters.h"
#include "charting/filters/vod_filters.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::MakeBitmap;
using test::PixelOf;
using test::Uniform;

TEST(PixelFilters, GreyScaleMethods) {
  struct Case {
    TGrayMethod method;
    int grey;
  };
  // Red 200, green 100, blue 40.
  const Case cases[] = {
      {gmSimple, 113},  // 340 div 3
      {gmEye, 123},     // Round(60 + 59 + 4.4)
      {gmEye2, 125},    // (2200 + 1600 + 200) shr 5
  };
  for (const Case& c : cases) {
    auto bitmap = Uniform(2, 2, RGB(200, 100, 40));
    TGrayScaleFilter grey(nullptr);
    grey.SetMethod(c.method);
    grey.Apply(*bitmap);
    EXPECT_EQ(PixelOf(*bitmap, 1, 1), Grey(c.grey)) << c.method;
  }
  // The eye-weighted grey inverted.
  auto bitmap = Uniform(2, 2, RGB(200, 100, 40));
  VodGrayScale(*bitmap, true, 1);
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), Grey(132));
  auto simple = Uniform(1, 1, RGB(200, 100, 40));
  VodGrayScale(*simple, false, 0);
  EXPECT_EQ(PixelOf(*simple, 0, 0), Grey(113));
}

TEST(PixelFilters, ColourShiftsEachChannelWithinLimits) {
  auto bitmap = Uniform(1, 1, RGB(200, 100, 40));
  TColorFilter color(nullptr);
  color.SetRed(100);
  color.SetBlue(-50);
  color.Apply(*bitmap);
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), RGB(255, 100, 0));
}

TEST(PixelFilters, BrightnessAndContrastInPercentOrSteps) {
  struct Case {
    TFilterClass filter;
    int amount;
    bool percent;
    int before, after;
  };
  const TFilterClass brightness = FilterClassOf<TBrightnessFilter>();
  const TFilterClass contrast = FilterClassOf<TContrastFilter>();
  const Case cases[] = {
      {brightness, 10, true, 100, 126},  // Round(25.5) = 26
      {brightness, 10, true, 240, 255},  // limited
      {brightness, -20, false, 100, 80},
      {brightness, -20, false, 10, 0},
      {brightness, 0, false, 77, 77},
      // Contrast: c + k x (c - 128) div 256, k the amount or Round(c x amount %).
      {contrast, 64, false, 200, 218},  // 200 + 64 x 72 div 256
      {contrast, 64, false, 100, 93},   // 100 + (-1792 div 256)
      {contrast, 64, false, 10, 0},     // -29 (toward zero), limited
      {contrast, 50, true, 200, 228},   // k = 100: 200 + 7200 div 256
      {contrast, 50, true, 100, 95},    // k = 50: 100 + (-1400 div 256)
  };
  for (const Case& c : cases) {
    auto bitmap = Uniform(1, 1, Grey(c.before));
    std::unique_ptr<TVodFilter> filter(c.filter->Create(nullptr));
    auto& amount = static_cast<TAmountFilter&>(*filter);
    amount.SetAmount(c.amount);
    amount.SetPercent(c.percent);
    filter->Apply(*bitmap);
    EXPECT_EQ(PixelOf(*bitmap, 0, 0), Grey(c.after)) << c.filter->Name << " " << c.amount << " " << c.before;
  }
}

TEST(PixelFilters, GammaCorrectionByTable) {
  TGammaCorrectionFilter gamma(nullptr);
  EXPECT_EQ(gamma.Amount(), 70);
  // Round(255 x (c / 255) ^ (1 / 0.7)).
  auto bitmap = MakeBitmap(5, 1, [](int x, int) { return Grey(std::array{0, 64, 128, 200, 255}[x]); });
  gamma.Apply(*bitmap);
  EXPECT_EQ(test::Pixels(*bitmap), (std::vector<TColor>{Grey(0), Grey(35), Grey(95), Grey(180), Grey(255)}));
}

TEST(PixelFilters, MosaicAveragesBlocksAndTheShorterLastOnes) {
  // 20 x 20, N = 8: blocks of 8, 8 and 4 pixels each way; red follows x, green y.
  auto bitmap = MakeBitmap(20, 20, [](int x, int y) { return RGB(10 * x, 10 * y, 0); });
  TMosaicFilter mosaic(nullptr);
  EXPECT_EQ(mosaic.Amount(), 8);
  mosaic.Apply(*bitmap);
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), RGB(35, 35, 0));     // mean of 0..70
  EXPECT_EQ(PixelOf(*bitmap, 7, 7), RGB(35, 35, 0));
  EXPECT_EQ(PixelOf(*bitmap, 8, 0), RGB(115, 35, 0));    // mean of 80..150
  EXPECT_EQ(PixelOf(*bitmap, 16, 0), RGB(175, 35, 0));   // mean of 160..190
  EXPECT_EQ(PixelOf(*bitmap, 19, 7), RGB(175, 35, 0));
  EXPECT_EQ(PixelOf(*bitmap, 8, 16), RGB(115, 175, 0));
  EXPECT_EQ(PixelOf(*bitmap, 19, 19), RGB(175, 175, 0));

  mosaic.SetAmount(0);
  auto untouched = MakeBitmap(3, 3, [](int x, int y) { return Grey(x + 3 * y); });
  mosaic.Apply(*untouched);
  EXPECT_EQ(PixelOf(*untouched, 2, 2), Grey(8));
}

TEST(PixelFilters, BevelLightsTopLeftAndShadesBottomRight) {
  auto bitmap = Uniform(10, 10, Grey(100));
  TBevelFilter bevel(nullptr);
  bevel.SetSize(2);
  bevel.SetBright(50);
  bevel.Apply(*bitmap);
  struct Case {
    int x, y, level;
  };
  const Case cases[] = {
      {0, 0, 150}, {4, 0, 150}, {9, 0, 150},   // top row lit
      {4, 9, 50},  {9, 9, 0},                  // bottom row shaded, the corner twice
      {0, 9, 100},                             // shaded by the row, lit by the column
      {0, 4, 150}, {9, 4, 50},                 // left column lit, right shaded
      {1, 1, 150}, {8, 1, 150}, {1, 8, 100}, {8, 8, 0},
      {4, 4, 100},                             // inside the bevel
  };
  for (const Case& c : cases) EXPECT_EQ(PixelOf(*bitmap, c.x, c.y), Grey(c.level)) << c.x << "," << c.y;
}

TEST(HlsColor, ModelValuesAndTheirWayBack) {
  int h, l, s;
  RGBToHLS(clRed, h, l, s);
  EXPECT_EQ((std::array{h, l, s}), (std::array{0, 120, 240}));
  EXPECT_EQ(HLSToColor(0, 120, 240), clRed);
  RGBToHLS(clLime, h, l, s);
  EXPECT_EQ((std::array{h, l, s}), (std::array{80, 120, 240}));
  ColorToHLS(Grey(128), h, l, s);
  EXPECT_EQ((std::array{h, l, s}), (std::array{160, 121, 0}));
  EXPECT_EQ(HLSToColor(160, 121, 0), Grey(129));
  // A system colour is resolved first (button face 240, 240, 240).
  ColorToHLS(clBtnFace, h, l, s);
  EXPECT_EQ((std::array{h, l, s}), (std::array{160, 226, 0}));
}

TEST(PixelFilters, HueLuminanceSaturationShiftsWithinTheModel) {
  auto grey = Uniform(1, 1, Grey(128));
  THueLumSatFilter lighter(nullptr);
  lighter.SetLuminance(20);
  lighter.Apply(*grey);
  EXPECT_EQ(PixelOf(*grey, 0, 0), Grey(150));  // L 141 back: Round(149.8)

  // Saturation pushed past the model's range gives channels below 0, which stay 0.
  auto red = Uniform(1, 1, clRed);
  THueLumSatFilter saturate(nullptr);
  saturate.SetSaturation(255);
  saturate.Apply(*red);
  EXPECT_EQ(PixelOf(*red, 0, 0), clRed);

  auto untouched = Uniform(1, 1, Grey(128));
  THueLumSatFilter none(nullptr);
  none.Apply(*untouched);
  EXPECT_EQ(PixelOf(*untouched, 0, 0), Grey(128));
}

}  // namespace
}  // namespace lt
