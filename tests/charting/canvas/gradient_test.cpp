// Gradients: how fills are split, layered and rotated (recorded calls) and the colours
// they leave (pixels).

#include <gtest/gtest.h>

#include <utility>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_globals.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::RecordingCanvas;

// Reads a pixel of the canvas surface back as a TColor, so pixel checks can compare with clWhite,
// clBlack and RGB values.
TColor PixelAt(RecordingCanvas& Canvas, int X, int Y) {
  const QRgb rgb = Canvas.Surface().Image().pixel(X, Y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Rows 10 to 21 split at (10 + 21) / 2 = 15 in integer division, and each half is drawn as one
// GradientFill.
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
  // Widths 10 and 11 over a height of 4 both give 11 ellipses, and every clip is matched by an
  // unclip.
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

TEST(Gradient, RadialRingsRoundHalvesToEven) {
  // White to yellow over 10 x 4: centre (6, 3), 0.5 and 0.2 pixels a ring, blue falls
  // by 25.5 a ring.
  RecordingCanvas canvas;
  TVodGradient gradient(nullptr);
  gradient.SetDirection(gdRadial);
  gradient.Draw(canvas, {0, 0, 10, 4});
  const auto rings = canvas.Calls("Ellipse");
  ASSERT_EQ(rings.size(), 11u);
  // The outermost ring is in the end colour, and the innermost collapses to the centre in the
  // start colour.
  EXPECT_EQ(rings[0].ToString(), "Ellipse(1,1,11,5)");
  EXPECT_EQ(rings[0].BrushColor, RGB(255, 255, 0));
  EXPECT_EQ(rings[5].ToString(), "Ellipse(4,2,8,4)");  // 3.5 -> 4, 8.5 -> 8
  EXPECT_EQ(rings[5].BrushColor, RGB(255, 255, 127));  // 255 - 127.5 -> 127
  EXPECT_EQ(rings[9].BrushColor, RGB(255, 255, 229));  // 255 - 25.5 -> 229
  EXPECT_EQ(rings[10].ToString(), "Ellipse(6,3,6,3)");
  EXPECT_EQ(rings[10].BrushColor, clWhite);
  EXPECT_EQ(canvas.Calls("FillRect")[0].BrushColor, RGB(255, 255, 0));  // the end colour first
}

// On a monochrome canvas, red and blue both come out as the same grey, 85 in each channel.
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
  // Without the rotation the filters unit installs, the fill stays unrotated.
  const auto rotate = std::exchange(VodGradientRotate, nullptr);
  RecordingCanvas canvas;
  TVodGradient gradient(nullptr);
  gradient.SetAngle(90);
  gradient.Draw(canvas, {100, 100, 200, 150});
  const auto draws = canvas.Calls("Draw");
  ASSERT_EQ(draws.size(), 1u);
  // At 90 degrees the 100 x 50 rectangle gets a 52 x 102 bitmap drawn centred on it, so X is 100 -
  // (52 - 100) / 2 = 124.
  EXPECT_EQ(draws[0].Args[2], 52);   // bitmap width
  EXPECT_EQ(draws[0].Args[3], 102);  // bitmap height
  EXPECT_EQ(draws[0].Args[0], 100 - (52 - 100) / 2);
  // Drawing leaves the stored angle unchanged.
  EXPECT_EQ(gradient.Angle(), 90);
  VodGradientRotate = rotate;
}

TEST(GradientFill, TopBottomRunsFromStartAtTheBottomToEndAtTheTop) {
  RecordingCanvas canvas;
  // gdTopBottom puts the first colour on the bottom row and the second on the top, with the grey
  // midpoint near 128.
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

TEST(GradientFill, BandsAndTheirColours) {
  // 300 rows in 256 bands: band i covers [300 - (i + 1) * 300 / 256, 300 - i * 300 / 256)
  // in grey i (linear steps i * 255 / 255).
  RecordingCanvas canvas(10, 300);
  canvas.GradientFill({0, 0, 4, 300}, clBlack, clWhite, gdTopBottom, 50, 0, 0);
  const struct {
    int row;
    int grey;
  } rows[] = {{299, 0}, {298, 1}, {297, 2}, {296, 3}, {295, 4}, {150, 127}, {1, 255}, {0, 255}};
  // For example, band 127 covers rows 150 and 151, and band 255 covers rows 0 and 1, which are
  // both white.
  for (const auto& r : rows) EXPECT_EQ(PixelAt(canvas, 2, r.row), RGB(r.grey, r.grey, r.grey)) << r.row;

  // Balance 80: step i of 3 is Round(255 x ((1 + i) / 4) ^ 1.7).
  canvas.GradientFill({6, 0, 10, 4}, clBlack, clWhite, gdTopBottom, 80, 0, 0);
  // Rows run from the bottom up, so the bottom row 3 holds step 0, Round(255 x 0.25 ^ 1.7) = 24,
  // and the top row reaches white.
  const int balanced[] = {255, 156, 78, 24};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(PixelAt(canvas, 8, row), RGB(balanced[row], balanced[row], balanced[row])) << row;
}

TEST(GradientFill, OnePixelHighTopBottomDrawsNothing) {
  RecordingCanvas canvas;
  // With a height of 1 nothing is drawn, so the white background shows.
  canvas.GradientFill({0, 0, 10, 1}, clBlack, clBlack, gdTopBottom, 50, 0, 0);
  EXPECT_EQ(PixelAt(canvas, 5, 0), clWhite);
}

// For each direction, a pixel inside is painted, while those just left of the rectangle and on its
// right and bottom edges stay white; the canvas brush and pen keep their colours.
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

// With balance 90, the middle of a black-to-white left-right run is darker than with 50.
TEST(GradientFill, BalanceShiftsTheMidpoint) {
  RecordingCanvas canvas;
  canvas.GradientFill({0, 0, 100, 10}, clBlack, clWhite, gdLeftRight, 50, 0, 0);
  const int linear = GetRValue(PixelAt(canvas, 50, 5));
  canvas.GradientFill({0, 0, 100, 10}, clBlack, clWhite, gdLeftRight, 90, 0, 0);
  const int shifted = GetRValue(PixelAt(canvas, 50, 5));
  EXPECT_LT(shifted, linear);
}

// Black under white at transparency 50 gives about 127 in the middle.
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
