// Gradients: how fills are split, layered and rotated (recorded calls) and the colours
// they leave (pixels).

#include <gtest/gtest.h>

#include "charting/canvas/gradient.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::RecordingCanvas;

TColor PixelAt(RecordingCanvas& Canvas, int X, int Y) {
  const QRgb rgb = Canvas.Surface().Image().pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TEST(Gradient, MiddleColourSplitsAtTheIntegerMiddle) {
  RecordingCanvas canvas;
  TVodGradient gradient(nullptr);
  gradient.SetMidColor(clRed);
  gradient.Draw(canvas, {0, 10, 50, 21});
  const auto fills = canvas.Calls("GradientFill");
  ASSERT_EQ(fills.size(), 2u);
  // Upper part from the middle colour to the end, lower from the start to the middle.
  EXPECT_EQ(fills[0].ToString(), "GradientFill(0,10,50,15,255,65535,0,50,0,0)");
  EXPECT_EQ(fills[1].ToString(), "GradientFill(0,15,50,21,16777215,255,0,50,0,0)");
}

TEST(Gradient, RadialRingCounts) {
  struct Case {
    TRect rect;
    std::size_t ellipses;
  } cases[] = {{{0, 0, 10, 4}, 11}, {{0, 0, 11, 4}, 11}};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    TVodGradient gradient(nullptr);
    gradient.SetDirection(gdRadial);
    gradient.Draw(canvas, c.rect);
    EXPECT_EQ(canvas.Calls("Ellipse").size(), c.ellipses) << c.rect.Right;
    EXPECT_EQ(canvas.Calls("ClipRectangle").size(), canvas.Calls("UnClipRectangle").size());
  }
}

TEST(Gradient, MonochromeCanvasDrawsInGreys) {
  RecordingCanvas canvas;
  canvas.SetMonochrome(true);
  TVodGradient gradient(nullptr);
  gradient.SetStartColor(clRed);
  gradient.SetEndColor(clBlue);
  gradient.Draw(canvas, {0, 0, 20, 20});
  const auto fill = canvas.Calls("GradientFill").at(0);
  EXPECT_EQ(fill.Args[4], RGB(85, 85, 85));
  EXPECT_EQ(fill.Args[5], RGB(85, 85, 85));
}

TEST(Gradient, RotatedFillGoesThroughABoundingBitmap) {
  RecordingCanvas canvas;
  TVodGradient gradient(nullptr);
  gradient.SetAngle(90);
  gradient.Draw(canvas, {100, 100, 200, 150});
  const auto draws = canvas.Calls("Draw");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Args[2], 52);   // bitmap width
  EXPECT_EQ(draws[0].Args[3], 102);  // bitmap height
  EXPECT_EQ(draws[0].Args[0], 100 - (52 - 100) / 2);
  EXPECT_EQ(gradient.Angle(), 90);
}

TEST(GradientFill, TopBottomRunsFromStartAtTheBottomToEndAtTheTop) {
  RecordingCanvas canvas;
  canvas.GradientFill({0, 0, 10, 100}, clBlack, clWhite, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(PixelAt(canvas, 5, 99), clBlack);
  EXPECT_EQ(PixelAt(canvas, 5, 0), clWhite);
  const TColor middle = PixelAt(canvas, 5, 50);
  EXPECT_NEAR(GetRValue(middle), 128, 3);
  EXPECT_EQ(PixelAt(canvas, 10, 50), clWhite);  // right edge left out

  canvas.GradientFill({20, 0, 30, 100}, clBlack, clWhite, gdBottomTop, 50, 0, 0);
  EXPECT_EQ(PixelAt(canvas, 25, 0), clBlack);
  EXPECT_EQ(PixelAt(canvas, 25, 99), clWhite);
}

TEST(GradientFill, OnePixelHighTopBottomDrawsNothing) {
  RecordingCanvas canvas;
  canvas.GradientFill({0, 0, 10, 1}, clBlack, clBlack, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(PixelAt(canvas, 5, 0), clWhite);
}

TEST(GradientFill, EveryDirectionCoversTheRectangleOnly) {
  for (TGradientDirection d : {gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdFromCenter, gdFromTopLeft,
                               gdFromBottomLeft, gdRadial, gdDiagonalUp, gdDiagonalDown}) {
    RecordingCanvas canvas(60, 60);
    canvas.GradientFill({10, 10, 41, 31}, RGB(0, 0, 10), RGB(0, 0, 20), d, 50, 0, 0);
    EXPECT_NE(PixelAt(canvas, 25, 20), clWhite) << d;
    EXPECT_EQ(PixelAt(canvas, 9, 20), clWhite) << d;
    EXPECT_EQ(PixelAt(canvas, 41, 20), clWhite) << d;
    EXPECT_EQ(PixelAt(canvas, 25, 31), clWhite) << d;
    EXPECT_EQ(canvas.CanvasBrush->Color(), clWhite) << d;  // the caller's brush comes back
    EXPECT_EQ(canvas.CanvasPen->Color(), clBlack) << d;
  }
}

TEST(GradientFill, BalanceShiftsTheMidpoint) {
  RecordingCanvas canvas;
  canvas.GradientFill({0, 0, 100, 10}, clBlack, clWhite, gdLeftRight, 50, 0, 0);
  const int linear = GetRValue(PixelAt(canvas, 50, 5));
  canvas.GradientFill({0, 0, 100, 10}, clBlack, clWhite, gdLeftRight, 90, 0, 0);
  const int shifted = GetRValue(PixelAt(canvas, 50, 5));
  EXPECT_LT(shifted, linear);
}

TEST(Gradient, SubGradientIsBlendedOver) {
  RecordingCanvas canvas(40, 40);
  TVodGradient gradient(nullptr);
  gradient.SetStartColor(clBlack);
  gradient.SetEndColor(clBlack);
  gradient.SubGradient()->SetVisible(true);
  gradient.SubGradient()->SetStartColor(clWhite);
  gradient.SubGradient()->SetEndColor(clWhite);
  gradient.SubGradient()->SetTransparency(50);
  gradient.Draw(canvas, {0, 0, 40, 40});
  EXPECT_NEAR(GetRValue(PixelAt(canvas, 20, 20)), 127, 2);
}

}  // namespace
}  // namespace lt
