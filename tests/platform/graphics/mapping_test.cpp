// Mapping modes and device capabilities of the platform canvas, metafiles and
// transparent bitmaps.

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/metafile.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// Only exact black counts as black, so anti-aliased or blended pixels do not.
bool Black(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) == qRgb(0, 0, 0); }

// Window 10x10 onto viewport 100x50 maps logical (x, y) to pixels (10x, 5y). The logical clip x
// 0..4 becomes pixels 0..49, and the 10 logical rows of the fill become pixel rows 0..49.
// SetMapMode returns the previous mode, and 0 for a mode it does not know.
TEST(CanvasMapping, AnisotropicMappingScalesDrawingAndClips) {
  TBitmap bitmap(100, 100);
  TCanvas& c = bitmap.Canvas();
  EXPECT_EQ(c.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
  c.SetWindowExtEx(10, 10);
  c.SetViewportExtEx(100, 50);  // x ten times, y five times
  c.SaveClip();
  c.ExtSelectClipRgn(TCanvas::RectRegion(0, 0, 5, 10), RGN_AND);  // logical units
  c.Brush().SetColor(clBlack);
  c.FillRect({0, 0, 10, 10});
  c.RestoreClip();
  const QImage& image = bitmap.Image();
  EXPECT_TRUE(Black(image, 49, 49));
  EXPECT_FALSE(Black(image, 51, 10));  // clipped at logical x 5
  EXPECT_FALSE(Black(image, 10, 51));  // beyond the mapped height
  EXPECT_EQ(bitmap.Canvas().SetMapMode(MM_TEXT), MM_ANISOTROPIC);
  EXPECT_EQ(bitmap.Canvas().SetMapMode(3), 0);  // unknown mode refused
}

// The excluded logical square 50..59 maps to pixels 25..29, so (27, 27) stays white. (95, 95) is
// logical 190, so the clip the difference starts from must span all 200 logical units.
TEST(CanvasMapping, ClipWithoutARegionCoversTheWholeMappedDevice) {
  // Shrinking: 200 logical units onto 100 pixels; a combined clip must still cover all of it.
  TBitmap bitmap(100, 100);
  TCanvas& c = bitmap.Canvas();
  c.SetMapMode(MM_ANISOTROPIC);
  c.SetWindowExtEx(200, 200);
  c.SetViewportExtEx(100, 100);
  c.ExtSelectClipRgn(TCanvas::RectRegion(50, 50, 60, 60), RGN_DIFF);
  c.Brush().SetColor(clBlack);
  c.FillRect({0, 0, 200, 200});
  EXPECT_TRUE(Black(bitmap.Image(), 95, 95));
  EXPECT_FALSE(Black(bitmap.Image(), 27, 27));
}

TEST(CanvasMapping, AScalingMappingWidensPensOfWidthOneButNotOfWidthZero) {
  // A vertical line at logical x 2 under a mapping of ten pixels to the unit.
  struct Case {
    int penWidth, windowExtent, blackColumns;
  } cases[] = {{1, 10, 10}, {0, 10, 1}, {1, 100, 1}};  // the last maps one to one
  for (const Case& c : cases) {
    TBitmap bitmap(100, 100);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExtEx(c.windowExtent, c.windowExtent);
    canvas.SetViewportExtEx(100, 100);
    canvas.Pen().SetWidth(c.penWidth);
    // x is logical 2 or 20, which both map to pixel column 20. Width 1 at ten pixels a unit gives
    // 10 black columns, while width 0 always draws one pixel.
    const int x = 2 * c.windowExtent / 10;
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, c.windowExtent);
    int black = 0;
    for (int column = 0; column < 100; ++column) black += Black(bitmap.Image(), column, 50);
    EXPECT_EQ(black, c.blackColumns) << c.penWidth << " " << c.windowExtent;
  }
}

TEST(CanvasMapping, ResetGivesBackANewCanvasOnTheSameTarget) {
  TBitmap bitmap(100, 100);
  TCanvas& c = bitmap.Canvas();
  c.SetMapMode(MM_ANISOTROPIC);
  c.SetWindowExtEx(10, 10);
  c.SetViewportExtEx(100, 100);
  c.SaveClip();
  c.ExtSelectClipRgn(TCanvas::RectRegion(0, 0, 1, 1), RGN_AND);
  c.Pen().SetColor(clRed);
  c.Pen().SetWidth(3);
  c.Brush().SetStyle(bsClear);
  c.Font().SetPixelsPerInch(600);
  c.Font().SetName("Times New Roman");
  c.SetBkMode(TRANSPARENT);
  c.SetTextAlign(TA_RIGHT);
  c.SetROP2(R2_XORPEN);
  c.MoveTo(5, 5);
  // After Reset, the old mapping and the logical clip (0, 0, 1, 1) would have kept the fill at
  // 90..99 off the image; drawing there shows both are gone.
  c.Reset();

  // A freshly built canvas supplies the default font to compare against.
  const TCanvas fresh;
  EXPECT_EQ(c.GetMapMode(), MM_TEXT);
  EXPECT_FALSE(c.ClipRegion().has_value());
  EXPECT_EQ(c.ClipDepth(), 0);
  EXPECT_EQ(c.Pen().Color(), clBlack);
  EXPECT_EQ(c.Pen().Width(), 1);
  EXPECT_EQ(c.Brush().Style(), bsSolid);
  EXPECT_EQ(c.Font().PixelsPerInch(), ScreenPixelsPerInch);
  EXPECT_TRUE(c.GetLogFont() == fresh.GetLogFont());
  EXPECT_EQ(c.GetBkMode(), OPAQUE);
  EXPECT_EQ(c.GetTextAlign(), TA_LEFT | TA_TOP);
  EXPECT_EQ(c.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(c.PenPos().X, 0);
  // It still draws on its image, in device pixels and unclipped.
  c.Brush().SetColor(clBlack);
  c.FillRect({90, 90, 100, 100});
  EXPECT_TRUE(Black(bitmap.Image(), 95, 95));
  EXPECT_FALSE(Black(bitmap.Image(), 50, 50));
}

TEST(CanvasMapping, ALentPainterIsHandedBackUnmapped) {
  QImage page(50, 50, QImage::Format_RGB32);
  QPainter painter(&page);
  TCanvas c;
  c.SetPainter(&painter, {50, 50});
  c.SetMapMode(MM_ANISOTROPIC);
  c.SetWindowExtEx(1, 1);
  c.SetViewportExtEx(5, 5);
  c.FillRect({0, 0, 1, 1});
  // Mapping works through the lent painter's view transform, and ReleaseTarget must switch that
  // transform off again.
  EXPECT_TRUE(painter.viewTransformEnabled());
  c.ReleaseTarget();
  EXPECT_FALSE(painter.viewTransformEnabled());
}

TEST(CanvasDeviceCaps, ImagesCountAsScreensAndPaintersAskTheirDevice) {
  TBitmap bitmap(960, 480);
  TCanvas& c = bitmap.Canvas();
  c.FillRect({0, 0, 1, 1});
  // Images report 96 dpi: 960 pixels is 10 inches, or 254 mm, and 480 pixels is 127 mm. An unknown
  // index, or a canvas with no target, gives 0.
  EXPECT_EQ(c.DeviceCaps(LOGPIXELSX), 96);
  EXPECT_EQ(c.DeviceCaps(HORZRES), 960);
  EXPECT_EQ(c.DeviceCaps(HORZSIZE), 254);
  EXPECT_EQ(c.DeviceCaps(VERTSIZE), 127);
  EXPECT_EQ(c.DeviceCaps(BITSPIXEL) * c.DeviceCaps(PLANES), 24);
  EXPECT_EQ(c.DeviceCaps(999), 0);
  TCanvas none;
  EXPECT_EQ(none.DeviceCaps(LOGPIXELSX), 0);
  QImage page(300, 300, QImage::Format_RGB32);
  // 11811 dots per metre is taken as 300 dpi, so 300 pixels is one inch, reported as 25 mm.
  page.setDotsPerMeterX(11811);  // 300 dpi
  page.setDotsPerMeterY(11811);
  QPainter painter(&page);
  TCanvas lent;
  lent.SetPainter(&painter, {300, 300});
  EXPECT_EQ(lent.DeviceCaps(LOGPIXELSX), 300);
  EXPECT_EQ(lent.DeviceCaps(HORZSIZE), 25);
}

TEST(Metafile, RecordsPlaysAndSaves) {
  TMetafile meta;
  meta.SetWidth(20);
  meta.SetHeight(10);
  {
    // The canvas is destroyed at the end of this block, before the metafile is read back.
    TMetafileCanvas canvas(meta);
    canvas.Brush().SetColor(clRed);
    canvas.FillRect({0, 0, 10, 10});
  }
  const QImage image = meta.ToImage();
  EXPECT_EQ(image.size(), QSize(20, 10));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
  // The part of the 20x10 picture that the fill did not reach comes out white.
  EXPECT_EQ(image.pixel(15, 5), qRgb(255, 255, 255));
  auto copy = meta.Clone();
  EXPECT_EQ(copy->Width(), 20);
  test::ScopedTempDir dir;
  meta.SaveToFile(dir.file("chart.pic"));
  QPicture back;
  ASSERT_TRUE(back.load(QString::fromStdString(dir.file("chart.pic"))));
  // Saving into a directory that does not exist throws EFCreateError.
  EXPECT_THROW(meta.SaveToFile(dir.file("missing/chart.pic")), EFCreateError);
}

TEST(Bitmap, TransparentBitmapLeavesOutItsBottomLeftColour) {
  TBitmap picture(4, 4);
  picture.Canvas().Brush().SetColor(clBlue);
  picture.Canvas().FillRect({0, 0, 2, 4});
  picture.Canvas().Brush().SetColor(clRed);
  picture.Canvas().FillRect({2, 0, 4, 4});
  // The bottom-left pixel (0, 3) is blue, so every blue pixel is left out when drawing and the
  // white target shows through; Assign carries the flag to the copy.
  picture.SetTransparent(true);
  TBitmap target(4, 4);
  target.Canvas().Draw(0, 0, picture);
  EXPECT_EQ(target.Image().pixel(0, 0), qRgb(255, 255, 255));  // blue left out
  EXPECT_EQ(target.Image().pixel(3, 0), qRgb(255, 0, 0));
  TBitmap copy;
  copy.Assign(&picture);
  EXPECT_TRUE(copy.Transparent());
}

}  // namespace
}  // namespace lt
