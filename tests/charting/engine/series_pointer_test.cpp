// The point symbol of series: its sizes and margins, the canvas it prepares, every
// shape flat and solid, shadow, gradient and transparency; the callout's arrow; the
// margins of mark boxes.

#include <gtest/gtest.h>

#include "charting/canvas/view3d_options.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series_pointer.h"
#include "charting/panel/test_panel.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::RecordingCanvas;
using test::TestPanel;

// Draws one pointer with half sizes 4 around (100, 50), so flat shapes fill the box 96..104 by
// 46..54; Clear drops any calls made while starting 3D, so only the pointer's own operations are
// returned.
std::vector<std::string> DrawnOps(TSeriesPointer& Pointer, TSeriesPointerStyle Style, bool Is3D = false,
                                  TView3DOptions* Options = nullptr) {
  RecordingCanvas canvas;
  if (Is3D) canvas.Start3D(Options);
  canvas.Clear();
  Pointer.DrawPointer(canvas, Is3D, 100, 50, 4, 4, clRed, Style);
  return canvas.Ops(0);
}

TEST(SeriesPointer, DefaultsSizesAndTheirChecks) {
  TSeriesPointer p(nullptr);
  EXPECT_EQ(p.HorizSize(), 4);
  EXPECT_EQ(p.VertSize(), 4);
  EXPECT_EQ(p.Style(), psRectangle);
  EXPECT_TRUE(p.Dark3D() && p.Draw3D() && p.InflateMargins());
  EXPECT_FALSE(p.Shadow().Visible());
  EXPECT_EQ(p.Shadow().Size(), 3);
  EXPECT_EQ(p.StartZ() + p.MiddleZ() + p.EndZ(), 0);

  // With a horizontal size of 4 and a vertical size of 7, Size() is expected to report 7.
  p.SetVertSize(7);
  EXPECT_EQ(p.Size(), 7);
  // Zero and negative sizes throw ChartException, and each rejected call leaves both sizes
  // unchanged, as the checks after the loop show.
  for (int bad : {0, -3}) {
    EXPECT_THROW(p.SetHorizSize(bad), ChartException);
    EXPECT_THROW(p.SetVertSize(bad), ChartException);
    EXPECT_THROW(p.SetSize(bad), ChartException);
  }
  try {
    p.SetSize(0);
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "Pointer size must be greater than zero");
  }
  EXPECT_EQ(p.HorizSize(), 4);
  EXPECT_EQ(p.VertSize(), 7);
  // SetSize sets both sizes, so the sum is 2 + 2 = 4.
  p.SetSize(2);
  EXPECT_EQ(p.HorizSize() + p.VertSize(), 4);
}

TEST(SeriesPointer, MarginsOnlyWhenVisibleAndInflating) {
  struct Case {
    bool Visible;
    bool Inflate;
    int Expected;
  };
  for (const Case& c : {Case{true, true, 6}, Case{false, true, 2}, Case{true, false, 2}}) {
    TSeriesPointer p(nullptr);
    p.SetHorizSize(5);
    p.SetVertSize(5);
    p.SetVisible(c.Visible);
    p.SetInflateMargins(c.Inflate);
    // A pointer of size 5 lifts margins of 2 to 6 only when it is both visible and inflating
    // margins; otherwise they stay 2, and the bottom margin of 9, already larger, is kept either
    // way.
    int left = 2, right = 2, top = 2, bottom = 9;
    p.CalcHorizMargins(left, right);
    p.CalcVerticalMargins(top, bottom);
    EXPECT_EQ(left, c.Expected);
    EXPECT_EQ(right, c.Expected);
    EXPECT_EQ(top, c.Expected);
    EXPECT_EQ(bottom, 9);  // a larger margin stays
  }
}

TEST(SeriesPointer, PrepareCanvasResolvesAutomaticColours) {
  RecordingCanvas canvas;
  TSeriesPointer p(nullptr);
  p.Pen().SetColor(clAutoColor);
  p.Brush().SetColor(clAutoColor);
  // clAutoColor on the pen and brush resolves to the series colour passed in.
  p.PrepareCanvas(canvas, clRed);
  EXPECT_EQ(canvas.CanvasPen->Color(), clRed);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clRed);

  // A patterned brush of the automatic colour takes its background colour.
  p.Brush().SetStyle(bsCross);
  p.Brush().SetBackColor(clBlue);
  p.Pen().SetColor(clGreen);
  p.PrepareCanvas(canvas, clRed);
  EXPECT_EQ(canvas.CanvasPen->Color(), clGreen);
  EXPECT_EQ(canvas.CanvasBrush->Color(), clBlue);

  // A hidden pen is applied as the clear pen style.
  p.Pen().Hide();
  p.PrepareCanvas(canvas, clRed);
  EXPECT_EQ(canvas.CanvasPen->Style(), psClear);
}

TEST(SeriesPointer, FlatShapes) {
  TSeriesPointer p(nullptr);
  struct Case {
    TSeriesPointerStyle Style;
    std::vector<std::string> Ops;
  };
  // The line shapes reach one pixel further than the filled ones, to 105 and 55, and psNothing
  // records no calls.
  const Case cases[] = {
      {psRectangle, {"Rectangle(96,46,104,54)"}},
      {psCircle, {"Ellipse(96,46,104,54)"}},
      {psTriangle, {"Polygon(96,54,104,54,100,46)"}},
      {psDownTriangle, {"Polygon(96,46,104,46,100,54)"}},
      {psCross, {"DoVertLine(100,46,55)", "DoHorizLine(96,105,50)"}},
      {psDiagCross, {"Line(96,46,105,55)", "Line(104,46,95,55)"}},
      {psStar, {"DoVertLine(100,46,55)", "DoHorizLine(96,105,50)", "Line(96,46,105,55)", "Line(104,46,95,55)"}},
      {psDiamond, {"Polygon(96,50,100,46,104,50,100,54)"}},
      {psNothing, {}},
      {psLeftTriangle, {"Polygon(96,50,104,54,104,46)"}},
      {psRightTriangle, {"Polygon(104,50,96,54,96,46)"}},
      {psHexagon, {"Polygon(100,46,104,48,104,52,100,54,96,52,96,48)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawnOps(p, c.Style), c.Ops) << c.Style;

  RecordingCanvas canvas;
  canvas.CanvasBrush->SetColor(clLime);
  // The small dot is a single pixel at the point itself, in the canvas brush colour rather than
  // the series colour.
  p.DrawPointer(canvas, false, 7, 8, 4, 4, clRed, psSmallDot);
  ASSERT_EQ(canvas.Calls("SetPixel").size(), 1u);
  EXPECT_EQ(canvas.Calls("SetPixel")[0].Args, (std::vector<int>{7, 8, static_cast<int>(clLime)}));
}

TEST(SeriesPointer, SolidAndFlatShapesIn3D) {
  TView3DOptions options(nullptr);
  TSeriesPointer p(nullptr);
  // With Draw3D on, a rectangle becomes a cube and a triangle a pyramid; with it off, a 3D canvas
  // gets flat shapes, the rectangle placed at Z 0.
  EXPECT_EQ(DrawnOps(p, psRectangle, true, &options), std::vector<std::string>{"Cube(96,104,46,54,0,0,1)"});
  EXPECT_EQ(DrawnOps(p, psTriangle, true, &options), std::vector<std::string>{"Pyramid(1,96,46,104,54,0,0,1)"});
  // The apex of a down triangle is its Top argument.
  EXPECT_EQ(DrawnOps(p, psDownTriangle, true, &options), std::vector<std::string>{"Pyramid(1,96,54,104,46,0,0,1)"});
  // A canvas that does not turn the whole chart draws no sphere.
  EXPECT_EQ(DrawnOps(p, psCircle, true, &options), std::vector<std::string>{"EllipseWithZ(96,46,104,54,0)"});
  EXPECT_EQ(DrawnOps(p, psCross, true, &options),
            (std::vector<std::string>{"VertLine3D(100,46,55,0)", "HorizLine3D(96,105,50,0)"}));
  p.SetDraw3D(false);
  EXPECT_EQ(DrawnOps(p, psRectangle, true, &options), std::vector<std::string>{"RectangleWithZ(96,46,105,55,0)"});
  EXPECT_EQ(DrawnOps(p, psTriangle, true, &options), std::vector<std::string>{"Polygon(96,54,104,54,100,46)"});
}

TEST(SeriesPointer, ShadowOnlyUnderRectanglesCirclesAndHexagons) {
  TSeriesPointer p(nullptr);
  p.Shadow().SetVisible(true);
  p.Shadow().SetSmooth(false);
  p.Shadow().SetColor(clGray);
  for (TSeriesPointerStyle style : {psRectangle, psCircle, psHexagon, psTriangle, psCross, psNothing}) {
    RecordingCanvas canvas;
    canvas.CanvasPen->SetColor(clMaroon);
    p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, style);
    // Only these three styles are expected to cast a shadow; the shadow's grey brush must be on
    // the first call, and the last call must show the maroon pen again.
    const bool shadowed = style == psRectangle || style == psCircle || style == psHexagon;
    // The shadow comes first, in its own colour, and gives the canvas's pen back.
    ASSERT_EQ(!canvas.Log.empty() && canvas.Log[0].BrushColor == clGray, shadowed) << style;
    if (!canvas.Log.empty()) EXPECT_EQ(canvas.Log.back().PenColor, clMaroon) << style;
  }
  EXPECT_TRUE(DrawnOps(p, psNothing).empty());
}

TEST(SeriesPointer, GradientTakesThePointerColourAndClipsToTheShape) {
  TestPanel panel;
  TSeriesPointer p(nullptr);
  p.SetParent(&panel);
  p.Gradient().SetVisible(true);
  p.Pen().SetWidth(1);
  RecordingCanvas canvas;
  // The invalidation count is taken before drawing to show that drawing adds none.
  const int repaints = panel.Invalidations;
  p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psRectangle);
  EXPECT_EQ(p.Gradient().EndColor(), clRed);
  EXPECT_EQ(panel.Invalidations, repaints);  // following the colour is no change to repaint for
  // Auto-repaint must be back on after the draw.
  EXPECT_TRUE(panel.AutoRepaint);
  const std::vector<std::string> ops = canvas.Ops(0);
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[0], "Rectangle(96,46,104,54)");
  EXPECT_EQ(ops[1], "ClipRectangle(97,47,103,53)");  // shrunk by the pen
  EXPECT_EQ(ops.back(), "UnClipRectangle()");

  // A diamond is filled on its points without a clip; psNothing gets nothing at all.
  canvas.Clear();
  p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psDiamond);
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"Polygon(96,50,100,46,104,50,100,54)",
                                                     "PolygonGradient(96,50,100,46,104,50,100,54)"}));
  canvas.Clear();
  p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psNothing);
  EXPECT_TRUE(canvas.Log.empty());
  // A triangle clips to itself; a callout keeps its own gradient end.
  canvas.Clear();
  p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psTriangle);
  ASSERT_EQ(canvas.Ops(0).size(), 4u);
  EXPECT_EQ(canvas.Ops(0)[1], "ClipPolygon(96,54,104,54,100,46,3,0)");
  // The fill covers the triangle's bounds, which reach 105 and 55.
  EXPECT_EQ(canvas.Ops(0)[2].rfind("GradientFill(96,46,105,55,", 0), 0u);  // the triangle's bounds
  TCallout callout(nullptr);
  callout.Gradient().SetVisible(true);
  callout.Gradient().SetEndColor(clYellow);
  // The callout is drawn with red, yet its own gradient end stays yellow.
  callout.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psRectangle);
  EXPECT_EQ(callout.Gradient().EndColor(), clYellow);
}

TEST(SeriesPointer, TransparencyBlendsTheShape) {
  TSeriesPointer p(nullptr);
  p.SetTransparency(40);
  RecordingCanvas canvas;
  p.DrawPointer(canvas, false, 100, 50, 4, 4, clRed, psCircle);
  const std::vector<std::string> ops = canvas.Ops(0);
  // The shape is wrapped in a blend over its bounds, passing the transparency of 40.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0], "BeginBlending(96,46,105,55,40)");
  EXPECT_EQ(ops[1], "Ellipse(96,46,104,54)");
  EXPECT_EQ(ops[2], "EndBlending()");
}

TEST(SeriesPointer, AssignCopiesTheShape) {
  TSeriesPointer a(nullptr), b(nullptr);
  a.SetStyle(psHexagon);
  a.SetHorizSize(9);
  a.SetDraw3D(false);
  a.SetTransparency(10);
  a.Brush().SetColor(clNavy);
  a.Gradient().SetVisible(true);
  // Assign copies the style, size, 3D flag, transparency, brush colour (read back through Color())
  // and gradient visibility.
  b.Assign(&a);
  EXPECT_EQ(b.Style(), psHexagon);
  EXPECT_EQ(b.HorizSize(), 9);
  EXPECT_FALSE(b.Draw3D());
  EXPECT_EQ(b.Transparency(), 10);
  EXPECT_EQ(b.Color(), clNavy);
  EXPECT_TRUE(b.Gradient().Visible());
}

class CalloutTest : public ::testing::Test {
protected:
  // The canvas member binds to the panel's recording canvas, so panel must be declared before it
  // to be built first; the arrow is set to blue so line colours differ from the default white.
  CalloutTest() : canvas(panel.Record()) {
    panel.SetView3D(false);
    callout.SetParent(&panel);
    callout.Arrow().SetColor(clBlue);
  }
  TestPanel panel;
  RecordingCanvas& canvas;
  TCallout callout{nullptr};
};

TEST_F(CalloutTest, Defaults) {
  EXPECT_TRUE(callout.Visible());
  EXPECT_FALSE(callout.Draw3D());
  EXPECT_EQ(callout.Color(), clBlack);
  EXPECT_EQ(callout.ArrowHead(), ahNone);
  EXPECT_EQ(callout.ArrowHeadSize(), 8);
  EXPECT_EQ(callout.Distance(), 0);
  // A fresh callout shows the default arrow colour, white, which the fixture overrides.
  EXPECT_EQ(TCallout(nullptr).Arrow().Color(), clWhite);
}

TEST_F(CalloutTest, PlainLineAndThePointerAtTheDataPoint) {
  // With the middle point not used, the arrow runs straight from (10, 20) to (50, 60) in the
  // arrow's blue, and the pointer sits on the data point, 6..14 by 16..24, in the callout's black.
  callout.Draw(clRed, {10, 20}, {0, 0}, {50, 60}, 0, false);
  const std::vector<CanvasCall> lines = canvas.Calls("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].ToString(), "Line(10,20,50,60)");
  EXPECT_EQ(lines[0].PenColor, clBlue);
  ASSERT_EQ(canvas.Calls("Rectangle").size(), 1u);
  EXPECT_EQ(canvas.Calls("Rectangle")[0].ToString(), "Rectangle(6,16,14,24)");
  EXPECT_EQ(canvas.Calls("Rectangle")[0].BrushColor, clBlack);

  // Through the middle point; a hidden callout draws only its arrow.
  canvas.Clear();
  // Even when hidden, the callout still draws its arrow, now as two segments through (30, 20).
  callout.Hide();
  callout.Draw(clRed, {10, 20}, {30, 20}, {50, 60}, 0, true);
  EXPECT_EQ(canvas.Ops(0), (std::vector<std::string>{"Line(10,20,30,20)", "Line(30,20,50,60)"}));
}

TEST_F(CalloutTest, ArrowHeadsAndTheHiddenArrow) {
  callout.SetArrowHead(ahSolid);
  callout.SetArrowHeadSize(6);
  callout.Draw(clRed, {10, 20}, {0, 0}, {50, 60}, 0, false);
  ASSERT_EQ(canvas.Calls("Arrow3D").size(), 1u);
  // The solid head is drawn as a single Arrow3D from (50, 60) back to (10, 20) with a head size of
  // 6.
  EXPECT_EQ(canvas.Calls("Arrow3D")[0].Args, (std::vector<int>{1, 50, 60, 10, 20, 6, 6, 0, 5000}));
  EXPECT_TRUE(canvas.Calls("Rectangle").empty());  // an arrow head replaces the pointer

  canvas.Clear();
  callout.SetArrowHead(ahNone);
  // With no head and a hidden arrow no line is drawn, but the pointer rectangle still is.
  callout.Arrow().Hide();
  callout.Draw(clRed, {10, 20}, {0, 0}, {50, 60}, 0, false);
  EXPECT_TRUE(canvas.Calls("Line").empty());
  EXPECT_EQ(canvas.Calls("Rectangle").size(), 1u);
}

TEST_F(CalloutTest, ArrowColourCheck) {
  struct Case {
    bool Check;
    TColor Arrow;
    TColor Chart;
    TColor Expected;
  };
  // With VodCheckMarkArrowColor off the arrow keeps its colour; with it on, a red arrow on a white
  // chart turns black and a black arrow on a black chart turns white, while blue on white stays
  // blue.
  const Case cases[] = {{false, clRed, clBlack, clRed},
                        {true, clRed, clWhite, clBlack},
                        {true, clBlack, clBlack, clWhite},
                        {true, clBlue, clWhite, clBlue}};
  for (const Case& c : cases) {
    VodCheckMarkArrowColor = c.Check;
    panel.SetColor(c.Chart);
    callout.Arrow().SetColor(c.Arrow);
    canvas.Clear();
    callout.Draw(clRed, {10, 20}, {0, 0}, {50, 60}, 0, false);
    ASSERT_EQ(canvas.Calls("Line").size(), 1u);
    EXPECT_EQ(canvas.Calls("Line")[0].PenColor, c.Expected) << c.Check << " " << c.Arrow << " " << c.Chart;
  }
  // The global flag is switched off again so that later tests see it off.
  VodCheckMarkArrowColor = false;
}

TEST(Margins, PixelsPerUnit) {
  struct Case {
    TMarginUnits Units;
    int Left, Top, Right, Bottom;
  };
  for (const Case& c : {Case{maPercentFont, 5, 1, 5, 1}, Case{maPercentSize, 20, 1, 20, 1},
                        Case{maPixels, 20, 5, 20, 5}}) {
    // The same margins are computed in each unit, and the size getters must equal the sum of their
    // two sides.
    TMargins m({}, 20);
    m.SetUnits(c.Units);
    // A 13-pixel font, a text of 100 x 26 pixels.
    m.Calculate(100, 26, 13);
    EXPECT_EQ(m.LeftPixels(), c.Left) << c.Units;
    EXPECT_EQ(m.TopPixels(), c.Top) << c.Units;
    EXPECT_EQ(m.RightPixels(), c.Right) << c.Units;
    EXPECT_EQ(m.BottomPixels(), c.Bottom) << c.Units;
    EXPECT_EQ(m.HorizSize(), c.Left + c.Right);
    EXPECT_EQ(m.VertSize(), c.Top + c.Bottom);
  }
}

TEST(Margins, DefaultsChangesAndCopies) {
  int changes = 0;
  // The change callback counts notifications.
  TMargins m([&](TObject*) { ++changes; });
  EXPECT_EQ(m.Left(), 10);
  EXPECT_FALSE(m.IsLeftStored() || m.IsRightStored());
  // Setting the current value, 10, sends no change notification.
  m.SetLeft(10);
  EXPECT_EQ(changes, 0);
  m.SetRight(3);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(m.IsRightStored());
  TMargins copy({}, 20);
  // The copy is built with a default of 20, so a copied left margin of 10 counts as stored.
  copy.Assign(&m);
  EXPECT_EQ(copy.Right(), 3);
  EXPECT_EQ(copy.Top(), 5);
  EXPECT_TRUE(copy.IsLeftStored());  // 10 against a default of 20
}

}  // namespace
}  // namespace lt
