// Shadows and transparency, checked on the pixels of a buffered canvas and on the calls.

#include <gtest/gtest.h>

#include <QPainter>

#include "charting/canvas/blend.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::RecordingCanvas;

// A buffered canvas over a white 100 x 80 window.
struct Buffered {
  TBitmap Screen{100, 80};
  TVodCanvas3D Canvas;
  Buffered() { Canvas.InitWindow(&Screen.Canvas(), nullptr, clWhite, false, {0, 0, 100, 80}); }
  TColor At(int X, int Y) {
    const QRgb rgb = Canvas.Bitmap()->Image().pixel(X, Y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }
};

TEST(Blend, DrawingKeepsTheComplementOfItsTransparency) {
  Buffered b;
  auto blend = b.Canvas.BeginBlending({10, 10, 30, 30}, 25);
  b.Canvas.CanvasBrush->SetColor(clBlack);
  b.Canvas.FillRect({0, 0, 100, 80});
  b.Canvas.EndBlending(std::move(blend));
  // Inside: 25 % of the old white comes back; white first became 0xFE in red.
  EXPECT_EQ(b.At(15, 15), RGB(63, 63, 63));
  EXPECT_EQ(b.At(5, 5), clBlack);  // outside the blend rectangle
}

TEST(Blend, RectangleIsCutAtZeroAndWidenedToOnePixel) {
  Buffered b;
  TVodBlend left(&b.Canvas, {-5, -5, 10, 10});
  EXPECT_EQ(left.Rect(), (TRect{0, 0, 10, 10}));
  TVodBlend thin(&b.Canvas, {20, 20, 20, 30});
  EXPECT_EQ(thin.Rect(), (TRect{20, 20, 21, 30}));
  TVodBlend beyond(&b.Canvas, {90, 70, 150, 120});
  EXPECT_EQ(beyond.Rect(), (TRect{90, 70, 100, 80}));
  TVodBlend outside(&b.Canvas, {200, 200, 210, 210});
  EXPECT_FALSE(outside.Valid());
}

TEST(Blend, ACanvasWithoutPixelsDrawsOpaque) {
  // A printer or a widget lends its painter: nothing can be read back.
  QImage page(50, 50, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  TCanvas printer;
  printer.SetPainter(&painter, {50, 50});
  TVodCanvas3D canvas;
  canvas.SetUseBuffer(false);
  canvas.InitWindow(&printer, nullptr, clWhite, false, {0, 0, 50, 50});
  auto blend = canvas.BeginBlending({0, 0, 50, 50}, 50);
  EXPECT_FALSE(blend->Valid());
  canvas.CanvasBrush->SetColor(clBlack);
  canvas.FillRect({0, 0, 50, 50});
  canvas.EndBlending(std::move(blend));
  printer.ReleaseTarget();
  painter.end();
  EXPECT_EQ(page.pixel(25, 25), qRgb(0, 0, 0));
}

TEST(Blend, BlendBitmapsReadsOnlyThePixelsOwnBytes) {
  // A white pixel at the very end of the last row: the test for white must not read past it.
  TBitmap saved(3, 1), back(3, 1);
  saved.Canvas().SetPixel(2, 0, clBlack);
  VodBlendBitmaps(100, saved, back, {0, 0});
  EXPECT_EQ(back.ScanLine(0)[6], 0xFF);
  EXPECT_EQ(back.ScanLine(0)[8], 0xFE);  // white moved off white, nothing mixed in at 100 %
  VodBlendBitmaps(0, saved, back, {0, 0});
  EXPECT_EQ(back.ScanLine(0)[8], 0x00);
}

TEST(Shadow, NothingToDrawBeginsNoBlend) {
  RecordingCanvas canvas;
  TVodShadow shadow(nullptr);
  shadow.SetTransparency(50);
  shadow.Draw(canvas, {10, 10, 50, 50});  // both sizes 0
  shadow.SetSize(3);
  shadow.SetColor(clNone);
  shadow.Draw(canvas, {10, 10, 50, 50});
  EXPECT_TRUE(canvas.Log.empty());
}

TEST(Shadow, FlatShadowIsTwoStripsBelowAndRight) {
  RecordingCanvas canvas;
  TVodShadow shadow(nullptr);
  shadow.SetSmooth(false);
  shadow.SetHorizSize(3);
  shadow.SetVertSize(2);
  shadow.SetColor(clGray);
  canvas.CanvasBrush->SetColor(clRed);
  shadow.Draw(canvas, {10, 10, 50, 40});
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"Rectangle(13,40,53,43)", "Rectangle(50,12,54,43)"}));
  EXPECT_EQ(canvas.Calls("Rectangle")[0].BrushColor, clGray);
  EXPECT_EQ(canvas.Calls("Rectangle")[0].PenStyle, psClear);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clRed);  // restored
  EXPECT_EQ(canvas.CanvasPen->Style(), psSolid);
  // Pixels: the strip under the rectangle, shifted right by 3, two rows high.
  const QImage& image = canvas.Surface().Image();
  EXPECT_EQ(image.pixel(20, 40), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(20, 41), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(20, 42), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(12, 41), qRgb(255, 255, 255));
}

TEST(Shadow, OnlyATransparentShadowIsBlended) {
  RecordingCanvas canvas;
  TVodShadow shadow(nullptr);
  shadow.SetSmooth(false);
  shadow.SetSize(2);
  shadow.Draw(canvas, {10, 10, 50, 40});
  EXPECT_TRUE(canvas.Calls("BeginBlending").empty());
  shadow.SetTransparency(30);
  shadow.Draw(canvas, {10, 10, 50, 40});
  ASSERT_EQ(canvas.Calls("BeginBlending").size(), 1u);
  // Over the shifted rectangle (brought to depth 0: one beyond on the right and bottom).
  EXPECT_EQ(canvas.Calls("BeginBlending")[0].ToString(), "BeginBlending(12,12,53,43,30)");
  EXPECT_EQ(canvas.Calls("EndBlending").size(), 1u);
}

TEST(Shadow, SmoothBlurKernelBaseIsAppliedTwice) {
  // SmoothBlur 0: base ((0 + 180) x 0.01 + 180) x 0.01 = 1.818, so a neighbour weighs
  // Round(100000 / 1.818) = 55006 against 100000 for the pixel itself.
  TBitmap mask(3, 1);
  mask.Canvas().SetPixel(0, 0, clBlack);
  VodShadowSmooth(mask, nullptr, 0, 0, 3, 1, 1, 0, (0 + 180) * 0.01, true, nullptr, false);
  const std::uint8_t* row = mask.ScanLine(0);
  EXPECT_EQ(row[0], 90);   // 255 x 55006 / 155006
  EXPECT_EQ(row[3], 188);  // 255 x 155006 / 210012
  EXPECT_EQ(row[6], 255);
}

TEST(Shadow, SteppedShadowFadesOnCanvasesWithoutABuffer) {
  RecordingCanvas canvas;  // unbuffered: no smooth shadow
  TVodShadow shadow(nullptr);
  shadow.SetVertSize(3);
  shadow.SetHorizSize(0);
  shadow.SetColor(RGB(0, 0, 0));
  shadow.Draw(canvas, {10, 10, 50, 40});
  const auto lines = canvas.Calls("DoHorizLine");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].ToString(), "DoHorizLine(10,50,40)");
  EXPECT_EQ(lines[0].PenColor, RGB(0, 0, 0));
  EXPECT_EQ(lines[1].PenColor, RGB(85, 85, 85));
  EXPECT_EQ(lines[2].PenColor, RGB(170, 170, 170));
}

TEST(Shadow, SmoothShadowDarkensTheBufferBelowAndRight) {
  Buffered b;
  TVodShadow shadow(nullptr);
  shadow.SetSize(4);
  shadow.SetColor(RGB(128, 128, 128));
  shadow.Draw(b.Canvas, {20, 20, 60, 50});
  const TColor under = b.At(40, 52);   // below the element, inside the shadow
  EXPECT_LT(GetRValue(under), 255);
  EXPECT_EQ(GetRValue(under), GetBValue(under));  // a grey mask darkens evenly
  EXPECT_EQ(b.At(10, 10), clWhite);  // far away
  EXPECT_EQ(b.At(40, 70), clWhite);

  // Transparency mixes the old pixels back in.
  Buffered c;
  shadow.SetTransparency(50);
  shadow.Draw(c.Canvas, {20, 20, 60, 50});
  EXPECT_GT(GetRValue(c.At(40, 52)), GetRValue(under));
}

TEST(Shadow, SmoothEllipseOnAnUnbufferedCanvasIsARadialFill) {
  RecordingCanvas canvas;
  TVodShadow shadow(nullptr);
  shadow.SetSize(5);
  shadow.DrawEllipse(canvas, {10, 10, 50, 40}, 0);
  ASSERT_EQ(canvas.Calls("ClipEllipse").size(), 1u);
  EXPECT_EQ(canvas.Calls("ClipEllipse")[0].ToString(), "ClipEllipse(15,15,55,45,0)");
  EXPECT_FALSE(canvas.Calls("Ellipse").empty());
  EXPECT_FALSE(canvas.TargetCanvas->ClipRegion().has_value());
}

}  // namespace
}  // namespace lt
