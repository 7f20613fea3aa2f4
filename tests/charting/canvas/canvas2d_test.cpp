// The 2D operations of the chart canvas, asserted on the recorded calls.

#include <gtest/gtest.h>

#include <numbers>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/vod_font.h"
#include "charting/canvas/vod_globals.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::RecordingCanvas;

// Angles are given in degrees on the ellipse of box 0,0,100,100, whose centre is 50,50 and radius
// 50. 0 degrees starts at (100,50) and 90 degrees ends at (50,0), above the centre, because screen
// y grows downwards.
TEST(VodCanvas2D, ArcByAnglesStartsAndEndsOnTheEllipse) {
  RecordingCanvas canvas;
  canvas.Arc(0, 0, 100, 100, 0.0, 90.0);
  ASSERT_EQ(canvas.Calls("Arc").size(), 1u);
  EXPECT_EQ(canvas.Calls("Arc")[0].ToString(), "Arc(0,0,100,100,100,50,50,0)");
}

TEST(VodCanvas2D, DonutFillsTheRingBetweenItsAngles) {
  RecordingCanvas canvas(100, 100);
  canvas.CanvasBrush->SetColor(clBlack);
  // The arguments are centre 50,50, radii 40,40, angles 0 to pi/2 radians, and 50 for the hole.
  canvas.Donut(50, 50, 40, 40, 0, std::numbers::pi / 2, 50);  // a quarter, upper right
  const QImage& image = canvas.Surface().Image();
  // This point lies about 30 pixels from the centre at 45 degrees, on the ring. The point below
  // lies about 10 pixels out, inside the hole.
  EXPECT_EQ(image.pixel(71, 29), qRgb(0, 0, 0));        // on the ring at 45 degrees
  EXPECT_EQ(image.pixel(57, 43), qRgb(255, 255, 255));  // in the hole
  EXPECT_EQ(image.pixel(29, 29), qRgb(255, 255, 255));  // at 135 degrees
  EXPECT_EQ(image.pixel(71, 71), qRgb(255, 255, 255));  // at -45 degrees
  // Donut leaves the target's arc direction counter-clockwise.
  EXPECT_EQ(canvas.TargetCanvas->GetArcDirection(), AD_COUNTERCLOCKWISE);
}

TEST(VodCanvas2D, ArrowEdgeCases) {
  RecordingCanvas canvas;
  // Points that coincide give no direction, so nothing is recorded.
  canvas.Arrow(true, 50, {10, 10}, {10, 10}, 8, 6);
  EXPECT_TRUE(canvas.Log.empty());  // coinciding points draw nothing

  // A head longer than the arrow is cut to the arrow's length: the head corners sit at
  // the arrow's start.
  canvas.Arrow(false, 50, {0, 0}, {10, 0}, 8, 30);
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"Line(0,0,10,0)", "LineTo(0,4)", "Line(10,0,0,-4)"}));

  canvas.Clear();
  // For a filled arrow 20 long, the 6-long head starts at x = 14 and is 8 wide. The body is 4
  // wide, half the head's width, which gives a seven-point polygon.
  canvas.Arrow(true, 50, {0, 0}, {20, 0}, 8, 6);
  ASSERT_EQ(canvas.Calls("Polygon").size(), 1u);
  EXPECT_EQ(canvas.Calls("Polygon")[0].ToString(), "Polygon(0,2,0,-2,14,-2,14,-4,20,0,14,4,14,2)");
}

// Each pass draws the top-left edge in the first colour and the bottom-right edge in the second,
// then shrinks the rectangle by 1 on every side. Two passes turn 0,0,10,8 into 2,2,8,6.
TEST(VodCanvas2D, Frame3DDrawsWidthFramesAndShrinksTheRectangle) {
  RecordingCanvas canvas;
  TRect r{0, 0, 10, 8};
  canvas.Frame3D(r, clWhite, clGray, 2);
  EXPECT_EQ(r, (TRect{2, 2, 8, 6}));
  const auto lines = canvas.Calls("Polyline");
  ASSERT_EQ(lines.size(), 4u);
  // Right and bottom are exclusive, so the outer pass runs to x = 9 and y = 7.
  EXPECT_EQ(lines[0].ToString(), "Polyline(0,7,0,0,9,0)");
  EXPECT_EQ(lines[0].PenColor, clWhite);
  // The bottom edge ends at x = -1, one past the left edge, so the corner pixel is drawn too.
  EXPECT_EQ(lines[1].ToString(), "Polyline(9,0,9,7,-1,7)");
  EXPECT_EQ(lines[1].PenColor, clGray);
  EXPECT_EQ(lines[2].ToString(), "Polyline(1,6,1,1,8,1)");
}

// The dots pen leaves dashes on the canvas pen. Frame3D must still draw a solid line, so every
// pixel of the top row is black.
TEST(VodCanvas2D, Frame3DAndResetStateDrawSolidAfterASmallDotsPen) {
  RecordingCanvas canvas(20, 10);
  TChartPen dots(nullptr);
  dots.SetSmallDots(true);
  dots.SetSmallSpace(2);
  canvas.AssignVisiblePen(&dots);
  ASSERT_FALSE(canvas.CanvasPen->Dashes().empty());
  TRect r{0, 0, 20, 10};
  canvas.Frame3D(r, clBlack, clBlack, 1);
  const QImage& image = canvas.Surface().Image();
  for (int x = 0; x < 20; ++x) EXPECT_EQ(image.pixel(x, 0), qRgb(0, 0, 0)) << x;

  canvas.AssignVisiblePen(&dots);
  // ResetState clears the dashes and sets round caps.
  canvas.ResetState();
  EXPECT_TRUE(canvas.CanvasPen->Dashes().empty());
  EXPECT_EQ(canvas.CanvasPen->Cap(), TPenCap::Round);
}

// An invisible pen is assigned as psClear. With VodCheckPenWidth set, a dotted pen gets width 0
// and a solid pen width 1.
TEST(VodCanvas2D, PenAssignment) {
  RecordingCanvas canvas;
  TChartPen pen(nullptr);
  pen.SetColor(clRed);
  pen.SetVisible(false);
  canvas.AssignVisiblePen(&pen);
  EXPECT_EQ(canvas.CanvasPen->Style(), psClear);  // whatever its colour

  pen.SetVisible(true);
  pen.SetStyle(psDot);
  VodCheckPenWidth = true;
  canvas.AssignVisiblePen(&pen);
  EXPECT_EQ(canvas.CanvasPen->Width(), 0);
  pen.SetStyle(psSolid);
  canvas.AssignVisiblePen(&pen);
  EXPECT_EQ(canvas.CanvasPen->Width(), 1);
  // Clears the global again so that later tests are not affected by it.
  VodCheckPenWidth = false;

  pen.SetWidth(3);
  pen.SetEndStyle(esSquare);
  pen.SetMode(pmXor);
  // The given colour replaces the pen's own. A square end style gives square caps with a bevel
  // join, and the xor mode becomes the target's XOR raster operation.
  canvas.AssignVisiblePenColor(&pen, clBlue);
  EXPECT_EQ(canvas.CanvasPen->Color(), clBlue);
  EXPECT_EQ(canvas.CanvasPen->Cap(), TPenCap::Square);
  EXPECT_EQ(canvas.CanvasPen->Join(), TPenJoin::Bevel);
  EXPECT_EQ(canvas.TargetCanvas->GetROP2(), R2_XORPEN);

  canvas.SetMonochrome(true);
  // In monochrome mode any pen colour is drawn black.
  canvas.AssignVisiblePenColor(&pen, clBlue);
  EXPECT_EQ(canvas.CanvasPen->Color(), clBlack);
}

TEST(VodCanvas2D, BrushAssignment) {
  RecordingCanvas canvas;
  TChartBrush brush(nullptr);
  brush.SetStyle(bsCross);
  // The brush's style is kept and the first colour fills it. A background colour makes the
  // background opaque, and clNone makes it transparent.
  canvas.AssignBrush(&brush, clRed, clBlue);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clRed);
  EXPECT_EQ(canvas.CanvasBrush->Style(), bsCross);
  EXPECT_EQ(canvas.GetBackMode(), cbmOpaque);
  EXPECT_EQ(canvas.GetBackColor(), clBlue);
  canvas.AssignBrush(&brush, clRed, clNone);
  EXPECT_EQ(canvas.GetBackMode(), cbmTransparent);

  brush.Image()->Bitmap().SetSize(4, 4);
  // A brush with a bitmap passes its colour to the target's text colour and stays opaque.
  canvas.AssignBrush(&brush, clGreen, clYellow);
  ASSERT_NE(canvas.CanvasBrush->Bitmap(), nullptr);
  EXPECT_EQ(canvas.TargetCanvas->GetTextColor(), clGreen);
  EXPECT_EQ(canvas.GetBackMode(), cbmOpaque);

  canvas.SetMonochrome(true);
  brush.SetImage(nullptr);
  // In monochrome mode a brush with no image is drawn white.
  canvas.AssignBrush(&brush, clRed, clNone);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clWhite);
}

// The recording canvas measures 6 pixels a character and 13 high, so "abc" is 18 x 13. The shadow
// adds the size of its offsets whatever their sign: 18 + 4 = 22 and 13 + 2 = 15.
TEST(VodCanvas2D, TextSizeGrowsByTheVisibleShadowOnly) {
  RecordingCanvas canvas;
  TVodFont font(nullptr);
  canvas.AssignFont(&font);
  EXPECT_EQ(canvas.TextWidth(std::string("abc")), 18);  // fixed metrics: 6 pixels a character
  EXPECT_EQ(canvas.TextHeight(std::string("abc")), 13);
  EXPECT_EQ(canvas.GetFontHeight(), 13);
  font.Shadow()->SetHorizSize(-4);
  font.Shadow()->SetVertSize(2);
  EXPECT_EQ(canvas.TextWidth(std::string("abc")), 22);
  EXPECT_EQ(canvas.TextHeight(std::u16string(u"abc")), 15);
  font.Shadow()->SetVisible(false);
  EXPECT_EQ(canvas.TextWidth(std::string("abc")), 18);
  // AssignFont also links the font back to the canvas.
  EXPECT_EQ(font.ICanvas, &canvas);
}

TEST(VodCanvas3DText, TransparentShadowIsBlendedOverItsTextRectangle) {
  // "ab" is 2 x 6 + 3 wide and 13 + 2 high with the shadow; the negative horizontal size
  // moves the text right, the positive vertical one moves the shadow down.
  const struct {
    int align;
    TRect blended;
  } cases[] = {
      {TA_LEFT, {10, 22, 25, 37}},
      {TA_CENTER, {3, 22, 17, 37}},
      {TA_RIGHT | TA_BOTTOM, {-5, 22, 10, 37}},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    TVodFont font(nullptr);
    font.Shadow()->SetHorizSize(-3);
    font.Shadow()->SetVertSize(2);
    // The transparency of 40 is passed as the last argument of BeginBlending.
    font.Shadow()->SetTransparency(40);
    canvas.AssignFont(&font);
    canvas.SetTextAlign(c.align);
    // For TA_LEFT the blended rectangle starts at x = 10, is 15 wide (to 25), and runs from 20 + 2
    // = 22 to 22 + 15 = 37.
    canvas.TextOut(10, 20, std::string("ab"));
    const auto blends = canvas.Calls("BeginBlending");
    ASSERT_EQ(blends.size(), 1u) << c.align;
    const TRect& r = c.blended;
    EXPECT_EQ(blends[0].Args, (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom, 40})) << c.align;
    EXPECT_EQ(canvas.Calls("EndBlending").size(), 1u);
  }
}

// The fill rectangle is that of "ab": 12 wide (10 to 22) and 13 high (20 to 33). The glyph clip is
// removed once, after the fill.
TEST(VodCanvas3DText, GradientTextFillsTheTextRectangleThroughTheGlyphs) {
  RecordingCanvas canvas;
  TVodFont font(nullptr);
  font.SetColor(clRed);
  font.Gradient()->SetVisible(true);
  canvas.AssignFont(&font);
  canvas.TextOut(10, 20, std::string("ab"));
  ASSERT_EQ(canvas.Calls("GradientFill").size(), 1u);
  const std::vector<int> fill = canvas.Calls("GradientFill")[0].Args;
  EXPECT_EQ(std::vector<int>(fill.begin(), fill.begin() + 4), (std::vector<int>{10, 20, 22, 33}));
  EXPECT_EQ(canvas.Calls("UnClipRectangle").size(), 1u);
  EXPECT_FALSE(canvas.TargetCanvas->ClipRegion().has_value());
  EXPECT_EQ(canvas.CanvasPen->Style(), psClear);  // no outline pen
  EXPECT_EQ(canvas.CanvasBrush->Color(), clRed);  // the font colour
  EXPECT_EQ(canvas.GetBackMode(), cbmTransparent);

  // With an outline the glyphs are stroked afterwards through a clear brush, unless the
  // gradient fills the outline itself.
  font.OutLine()->Show();
  font.OutLine()->SetColor(clBlue);
  canvas.TextOut(10, 20, std::string("ab"));
  EXPECT_EQ(canvas.CanvasPen->Color(), clBlue);
  EXPECT_EQ(canvas.CanvasBrush->Style(), bsClear);
  // When the gradient also covers the outline, the brush stays solid.
  font.Gradient()->SetOutline(true);
  canvas.TextOut(10, 20, std::string("ab"));
  EXPECT_EQ(canvas.CanvasBrush->Style(), bsSolid);
}

TEST(VodCanvas2D, FontAssignmentZoomsAndSpacesCharacters) {
  RecordingCanvas canvas;
  TVodFont font(nullptr);
  font.SetSize(10);
  font.SetInterCharSize(3);
  // A zoom of 150 scales a size-10 font to 15. The character spacing goes to the target unchanged.
  canvas.FontZoom = 150;
  canvas.AssignFont(&font);
  EXPECT_EQ(canvas.CanvasFont->Size(), 15);
  EXPECT_EQ(canvas.TargetCanvas->GetTextCharacterExtra(), 3);
  EXPECT_EQ(font.Size(), 10);  // the chart font itself is untouched
}

// Sets the defaults: black pen, solid white brush, the default font, transparent background, left
// alignment and no chart font.
TEST(VodCanvas2D, ResetStateRestoresDefaults) {
  RecordingCanvas canvas;
  canvas.CanvasPen->SetColor(clRed);
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.SetTextAlign(TA_CENTER);
  canvas.ResetState();
  EXPECT_EQ(canvas.CanvasPen->Color(), clBlack);
  EXPECT_EQ(canvas.CanvasBrush->Style(), bsSolid);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clWhite);
  EXPECT_EQ(canvas.CanvasFont->Name(), GetDefaultFontName());
  EXPECT_EQ(canvas.GetBackMode(), cbmTransparent);
  EXPECT_EQ(canvas.GetTextAlign(), TA_LEFT);
  EXPECT_EQ(canvas.AssignedFont, nullptr);
}

TEST(VodCanvas2D, InvertedEllipseClipIsUndoneOnItsOwn) {
  RecordingCanvas canvas;
  // The ellipse clip is inverted, so it excludes the ellipse from the rectangle clip.
  canvas.ClipRectangle({10, 10, 100, 100});
  canvas.ClipEllipse({20, 20, 40, 40}, true);
  // The first UnClipRectangle removes only the ellipse clip, leaving the rectangle 10,10,100,100
  // (a QRect of 90 x 90). The second call removes all clipping.
  canvas.UnClipRectangle();
  ASSERT_TRUE(canvas.TargetCanvas->ClipRegion().has_value());
  EXPECT_EQ(canvas.TargetCanvas->ClipRegion()->boundingRect(), QRect(10, 10, 90, 90));
  canvas.UnClipRectangle();
  EXPECT_FALSE(canvas.TargetCanvas->ClipRegion().has_value());
}

}  // namespace
}  // namespace lt
