// A smooth font shadow with a blur is blurred in the canvas's buffer bitmap.

#include <gtest/gtest.h>

#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_font.h"
#include "charting/filters/convolve_filters.h"
#include "charting/support/fixed_font_metrics.h"

namespace lt {
namespace {

// A buffered canvas over a white window, with a black font whose shadow lies 3 pixels
// right and below.
struct ShadowedText {
  test::ScopedFixedFontMetrics Metrics;
  TBitmap Screen{80, 40};
  TVodCanvas3D Canvas;
  TVodFont Font{nullptr};
  explicit ShadowedText(bool Buffered = true) {
    Canvas.SetUseBuffer(Buffered);
    Canvas.InitWindow(&Screen.Canvas(), nullptr, clWhite, false, {0, 0, 80, 40});
    Canvas.CanvasBrush->SetColor(clWhite);
    Canvas.FillRect({0, 0, 80, 40});
    Font.SetColor(clWhite);
    Font.Shadow()->SetColor(clBlack);
    Font.Shadow()->SetHorizSize(3);
    Font.Shadow()->SetVertSize(3);
    Canvas.AssignFont(&Font);
  }
  QImage Pixels() { return (Canvas.Bitmap() ? Canvas.Bitmap()->Image() : Screen.Image()).convertToFormat(QImage::Format_RGB32); }
};

TEST(TextShadowBlur, TheShadowAreaIsBlurredSmoothBlurTimes) {
  ShadowedText blurred;
  blurred.Font.Shadow()->SetSmoothBlur(2);
  blurred.Canvas.SetBackMode(cbmOpaque);
  blurred.Canvas.TextOut(10, 10, std::string("Ab"));
  EXPECT_EQ(blurred.Canvas.GetBackMode(), cbmTransparent);

  // The same by hand: the sharp shadow, blurred twice over its text rectangle (the
  // shadow point (13, 13), 2 characters of 6 pixels plus the shadow, a line of 13 plus
  // the shadow), then the text.
  ShadowedText reference;
  reference.Canvas.SetBackMode(cbmOpaque);
  reference.Canvas.TargetCanvas->SetTextColor(clBlack);
  reference.Canvas.TargetCanvas->TextOut(13, 13, "Ab");
  TBlurFilter blur(nullptr);
  blur.SetSteps(2);
  blur.Region()->SetRectangle({13, 13, 13 + 15, 13 + 16});
  blur.Apply(*reference.Canvas.Bitmap());
  reference.Canvas.SetBackMode(cbmTransparent);  // the blur leaves the text's background clear
  reference.Canvas.TargetCanvas->SetTextColor(clWhite);
  reference.Canvas.TargetCanvas->TextOut(10, 10, "Ab");

  EXPECT_EQ(blurred.Pixels(), reference.Pixels());
  // Something was blurred: a grey that neither the shadow nor the paper has.
  bool grey = false;
  const QImage pixels = blurred.Pixels();
  for (int y = 13; y < 30; ++y)
    for (int x = 13; x < 29; ++x) grey |= qRed(pixels.pixel(x, y)) > 0 && qRed(pixels.pixel(x, y)) < 255;
  EXPECT_TRUE(grey);
}

TEST(TextShadowBlur, NoBlurWithoutSmoothBlurWithoutSmoothOrWithoutABuffer) {
  struct Case {
    const char* what;
    bool buffered;
    bool smooth;
    int blur;
  };
  const Case cases[] = {
      {"blur 0", true, true, 0},
      {"not smooth", true, false, 2},
      {"unbuffered", false, true, 2},
  };
  for (const Case& c : cases) {
    ShadowedText text(c.buffered);
    text.Font.Shadow()->SetSmooth(c.smooth);
    text.Font.Shadow()->SetSmoothBlur(c.blur);
    text.Canvas.TextOut(10, 10, std::string("Ab"));
    ShadowedText sharp(c.buffered);
    sharp.Canvas.TargetCanvas->SetTextColor(clBlack);
    sharp.Canvas.TargetCanvas->TextOut(13, 13, "Ab");
    sharp.Canvas.TargetCanvas->SetTextColor(clWhite);
    sharp.Canvas.TargetCanvas->TextOut(10, 10, "Ab");
    EXPECT_EQ(text.Pixels(), sharp.Pixels()) << c.what;
  }
}

}  // namespace
}  // namespace lt
