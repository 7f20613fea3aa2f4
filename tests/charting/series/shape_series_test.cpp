// The shape series on a chart: its corners, every style flat and in 3D, its text, its
// click test, blending, and the pixels of a marker line on the chart's image.

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "charting/series/shape_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

// "Op(a,b,...)" as the recording canvas writes a call.
std::string Call(const std::string& Op, std::initializer_list<int> Args) {
  // Builds the expected text of a call; e.g. Call("Line", {1, 2}) gives "Line(1,2)", and an empty
  // Args gives "Op()".
  std::string s = Op + "(";
  bool first = true;
  for (int a : Args) {
    s += (first ? "" : ",") + std::to_string(a);
    first = false;
  }
  return s + ")";
}

// The shape is titled "S" so that DrawnOps("S") finds its group. It sits on the fixed-rectangle
// chart, where axis values 0..100 map onto (20, 20)-(319, 220).
class Shape : public ::testing::Test {
protected:
  void SetUp() override {
    sh.SetTitle("S");
    chart.AddSeries(&sh);
  }
  std::vector<std::string> Paint() {
    // Clearing first leaves only this paint's calls in the log.
    chart.Recording->Clear();
    chart.Paint();
    return chart.DrawnOps("S");
  }
  // Unlike Paint, returns the calls of Op from the whole log, not just from the shape's group.
  std::vector<test::CanvasCall> PaintCalls(const std::string& Op) {
    Paint();
    return chart.Recording->Calls(Op);
  }
  // These are in axis values or pixels, depending on the shape's XYStyle.
  void Corners(double X0, double Y0, double X1, double Y1) {
    sh.SetX0(X0);
    sh.SetY0(Y0);
    sh.SetX1(X1);
    sh.SetY1(Y1);
  }

  test::FixedRectChart chart;
  TChartShape sh{nullptr};
};

// The two default corners span both full axes, so the ellipse fills the whole chart rectangle.
TEST_F(Shape, NewShapeIsAWhiteEllipseOverTheAxes) {
  EXPECT_EQ(sh.Count(), 2);
  EXPECT_EQ(std::vector({sh.X0(), sh.Y0(), sh.X1(), sh.Y1()}), std::vector({0.0, 0.0, 100.0, 100.0}));
  EXPECT_EQ(sh.Style(), chasCircle);
  EXPECT_EQ(sh.XYStyle(), xysAxis);
  // The chart keeps the shape's own colour.
  EXPECT_EQ(sh.GetSeriesColor(), clWhite);
  const std::vector<test::CanvasCall> ellipses = PaintCalls("Ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].ToString(), "Ellipse(20,20,319,220)");
  EXPECT_EQ(ellipses[0].BrushColor, clWhite);
  EXPECT_EQ(ellipses[0].BrushStyle, bsSolid);
}

TEST_F(Shape, EveryStyleFlat) {
  struct Case {
    TChartShapeStyle Style;
    std::vector<std::string> Expected;
  };
  // Corners in pixels: (40, 30)-(120, 90), centre (80, 60).
  const Case cases[] = {
      {chasRectangle, {"Rectangle(40,30,121,91)"}},
      {chasCircle, {"Ellipse(40,30,120,90)"}},
      {chasVertLine, {"DoVertLine(80,30,90)"}},
      {chasHorizLine, {"DoHorizLine(40,121,60)"}},
      {chasTriangle, {"Polygon(40,90,80,30,120,90)"}},
      {chasInvertTriangle, {"Polygon(40,30,80,90,120,30)"}},
      {chasLine, {"Line(40,30,120,90)"}},
      {chasDiamond, {"Polygon(40,60,80,30,120,60,80,90)"}},
      {chasCube, {"Rectangle(40,30,120,90)"}},
      {chasCross, {"DoVertLine(80,30,91)", "DoHorizLine(40,121,60)"}},
      {chasDiagCross, {"Line(40,30,121,91)", "Line(40,90,121,29)"}},
      {chasStar, {"DoVertLine(80,30,91)", "DoHorizLine(40,121,60)", "Line(40,30,121,91)", "Line(40,90,121,29)"}},
      {chasPyramid, {"Polygon(40,90,80,30,120,90)"}},
      {chasInvertPyramid, {"Polygon(40,30,80,90,120,30)"}},
  };
  // Setting a pixel rectangle switches XYStyle to pixels, so the corners below are screen
  // coordinates that no axis changes.
  sh.SetShapeRectangle({40, 30, 120, 90});
  EXPECT_EQ(sh.XYStyle(), xysPixels);
  // The expected strings show which styles extend the rectangle by one pixel on the right and
  // bottom (rectangle, crosses, star) and which use it as given. The diamond joins the side
  // midpoints: (40, 60), (80, 30), (120, 60), (80, 90).
  for (const Case& c : cases) {
    sh.SetStyle(c.Style);
    const std::vector<std::string> ops = Paint();
    EXPECT_EQ(ops, c.Expected) << "style " << static_cast<int>(c.Style);
  }
  sh.SetStyle(chasRectangle);
  sh.SetRoundRectangle(true);
  const std::vector<std::string> ops = Paint();
  // The last two arguments are the corner rounding in pixels.
  EXPECT_EQ(ops, std::vector<std::string>{"RoundRect(40,30,120,90,12,12)"});
}

TEST_F(Shape, EveryStyleInThreeDimensions) {
  chart.SetView3D(true);
  Corners(20, 30, 60, 80);
  // The expected calls are built from the adjusted rectangle and the Z values the shape holds
  // after this paint, so the test does not hard-code the 3D projection.
  Paint();
  const TRect r = sh.GetAdjustedRectangle();
  const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom, z = sh.MiddleZ, z0 = sh.StartZ, z1 = sh.EndZ;
  const int xc = (l + rt) / 2, yc = (t + b) / 2;
  // Cube and Pyramid take the depth range z0..z1, so the cases need it to be non-empty.
  ASSERT_LT(z0, z1);
  struct Case {
    TChartShapeStyle Style;
    bool Transparent;
    std::vector<std::string> Expected;
  };
  // The cross and the star reuse these pieces in the same order as in the flat test.
  const std::string vert = Call("VertLine3D", {xc, t, b, z}), horiz = Call("HorizLine3D", {l, rt, yc, z});
  const std::string diag1 = Call("LineWithZ", {l, t, rt, b, z}), diag2 = Call("LineWithZ", {l, b, rt, t, z});
  const Case cases[] = {
      {chasRectangle, false, {Call("RectangleWithZ", {l, t, rt, b, z})}},
      {chasCircle, false, {Call("EllipseWithZ", {l, t, rt, b, z})}},
      {chasVertLine, false, {vert}},
      {chasHorizLine, false, {horiz}},
      {chasTriangle, false, {Call("TriangleWithZ", {l, b, xc, t, rt, b, z})}},
      {chasInvertTriangle, false, {Call("TriangleWithZ", {l, t, xc, b, rt, t, z})}},
      // From the first corner (low Y values: the bottom) to the second.
      {chasLine, false, {Call("LineWithZ", {l, b, rt, t, z})}},
      {chasDiamond, false, {Call("PlaneWithZ", {l, yc, xc, t, rt, yc, xc, b, z})}},
      {chasCube, false, {Call("Cube", {l, rt, t, b, z0, z1, 1})}},
      {chasCube, true, {Call("Cube", {l, rt, t, b, z0, z1, 0})}},
      {chasCross, false, {vert, horiz}},
      {chasDiagCross, false, {diag1, diag2}},
      {chasStar, false, {vert, horiz, diag1, diag2}},
      {chasPyramid, false, {Call("Pyramid", {1, l, t, rt, b, z0, z1, 1})}},
      {chasInvertPyramid, true, {Call("Pyramid", {1, l, b, rt, t, z0, z1, 0})}},
  };
  for (const Case& c : cases) {
    sh.SetStyle(c.Style);
    sh.SetTransparent(c.Transparent);
    const std::vector<std::string> ops = Paint();
    EXPECT_EQ(ops, c.Expected) << "style " << static_cast<int>(c.Style);
  }
}

TEST_F(Shape, WhichCornerIsWhich) {
  Paint();
  // Pixels of the first corner (60, 80) and the second (20, 30). Because Y grows upward, y0 is
  // above y1 on the screen.
  const int x0 = chart.Px(60), y0 = chart.Py(80), x1 = chart.Px(20), y1 = chart.Py(30);
  struct Case {
    TChartShapeStyle Style;
    std::string Expected;
  };
  // Only the line keeps the direction from the first corner to the second.
  const Case cases[] = {
      {chasLine, Call("Line", {x0, y0, x1, y1})},
      {chasRectangle, Call("Rectangle", {x1, y0, x0 + 1, y1 + 1})},
      {chasTriangle, Call("Polygon", {x1, y1, (x0 + x1) / 2, y0, x0, y1})},
  };
  for (const Case& c : cases) {
    sh.SetStyle(c.Style);
    Corners(60, 80, 20, 30);
    std::vector<std::string> ops = Paint();
    EXPECT_EQ(ops, std::vector{c.Expected}) << "style " << static_cast<int>(c.Style);
    // A line drawn with swapped corners reverses direction, so only the other styles are checked
    // for the same output both ways.
    if (c.Style == chasLine) continue;
    Corners(20, 30, 60, 80);
    ops = Paint();
    EXPECT_EQ(ops, std::vector{c.Expected}) << "swapped, style " << static_cast<int>(c.Style);
  }
}

TEST_F(Shape, VerticalLineOfOneX) {
  sh.SetStyle(chasVertLine);
  Corners(50, 10, 50, 90);
  Paint();
  // The top argument comes from Y 90, the larger value, because Y increases upward.
  EXPECT_EQ(chart.DrawnOps("S"), std::vector{Call("DoVertLine", {chart.Px(50), chart.Py(90), chart.Py(10)})});
  // One pixel wide and high when both corners are one point.
  Corners(50, 40, 50, 40);
  // No paint follows Corners here; the adjusted rectangle uses the axis mapping from the earlier
  // paint.
  EXPECT_EQ(sh.GetAdjustedRectangle(), (TRect{chart.Px(50), chart.Py(40), chart.Px(50) + 1, chart.Py(40) + 1}));
}

TEST_F(Shape, ShapeInPixelsIgnoresTheAxes) {
  sh.SetShapeRectangle({40, 30, 120, 90});
  EXPECT_FALSE(sh.UseAxis());
  EXPECT_FALSE(sh.AssociatedToAxis(chart.BottomAxis()));
  EXPECT_FALSE(sh.AssociatedToAxis(chart.LeftAxis()));
  const std::vector<std::string> before = Paint();
  // Squeezing both axes far away changes nothing, because a pixel shape does not read them.
  chart.BottomAxis()->SetMinMax(-500, 20);
  chart.LeftAxis()->SetMinMax(40, 41);
  std::vector<std::string> after = Paint();
  EXPECT_EQ(after, before);
  // Never projected, and its depth left as it was.
  chart.SetView3D(true);
  sh.SetZOrder(3);
  after = Paint();
  EXPECT_EQ(after, before);
  EXPECT_EQ(sh.ZOrder(), 3);
}

// Reading a corner of an empty shape creates the points it needs: X0 makes one point, and X1 makes
// two.
TEST_F(Shape, CornersMadeOnFirstUse) {
  sh.Clear();
  EXPECT_EQ(sh.X0(), 0);
  EXPECT_EQ(sh.Count(), 1);
  sh.Clear();
  EXPECT_EQ(sh.X1(), 0);
  EXPECT_EQ(sh.Count(), 2);
  EXPECT_EQ(sh.Y0(), 0);
  // Fewer than two points: nothing drawn, nothing hit.
  sh.Delete(1);
  EXPECT_TRUE(Paint().empty());
  EXPECT_EQ(sh.Clicked(20, 220), -1);
  sh.SetY1(50);
  EXPECT_EQ(sh.Count(), 2);
  EXPECT_FALSE(Paint().empty());
  // A third point: not a shape any more.
  sh.AddXY(5, 5);
  EXPECT_TRUE(Paint().empty());
  EXPECT_EQ(sh.Clicked(sh.GetShapeRectangle().Left, sh.GetShapeRectangle().Top), -1);
}

TEST_F(Shape, CornerWritesKeepTheStatisticsTrue) {
  // The defaults come from the two default corners (0, 0) and (100, 100).
  EXPECT_EQ(sh.XValues()->MaxValue(), 100);
  EXPECT_EQ(sh.YValues()->MinValue(), 0);
  EXPECT_FALSE(sh.HasManualData);
  const int invalidations = chart.Invalidations;
  sh.SetX1(500);
  sh.SetY0(-20);
  EXPECT_EQ(sh.XValues()->MaxValue(), 500);
  EXPECT_EQ(sh.YValues()->MinValue(), -20);
  EXPECT_TRUE(sh.HasManualData);
  EXPECT_GT(chart.Invalidations, invalidations);
  // In place: the first corner stays the first even where the X order says otherwise.
  sh.SetX0(900);
  EXPECT_EQ(sh.X0(), 900);
  EXPECT_EQ(sh.X1(), 500);
}

TEST_F(Shape, OutsideTheChartNothingIsDrawn) {
  // This rectangle lies wholly right of column 319 and below row 220.
  sh.SetShapeRectangle({330, 230, 350, 250});
  EXPECT_TRUE(Paint().empty());
  // A marker line on the last pixel column of the chart is drawn.
  sh.SetStyle(chasVertLine);
  sh.SetXYStyle(xysAxis);
  Corners(100, 0, 100, 100);
  // X 100 maps to column 319, the last one, and Y 100..0 maps to rows 20..220.
  EXPECT_EQ(Paint(), std::vector{Call("DoVertLine", {319, 20, 220})});
}

TEST_F(Shape, TextLines) {
  struct Case {
    TAlignment Align;
    TVodVertAlign Vert;
    std::vector<std::string> Expected;
  };
  // Rectangle (40, 30)-(160, 120), lines 13 pixels high, 6 pixels a character.
  const Case cases[] = {
      {taLeftJustify, vaBottom, {"TextOut(45,81,\"one\")", "TextOut(45,94,\"three\")", "TextOut(45,107,\"x\")"}},
      {taRightJustify, vaTop, {"TextOut(137,30,\"one\")", "TextOut(125,43,\"three\")", "TextOut(149,56,\"x\")"}},
      {taCenter, vaCenter, {"TextOut(91,55,\"one\")", "TextOut(85,68,\"three\")", "TextOut(97,81,\"x\")"}},
  };
  sh.SetStyle(chasRectangle);
  sh.SetShapeRectangle({40, 30, 160, 120});
  TStringList lines;
  lines.SetLines({"one", "three", "x"});
  sh.SetText(&lines);
  for (const Case& c : cases) {
    sh.SetAlignment(c.Align);
    sh.SetVertAlign(c.Vert);
    Paint();
    std::vector<std::string> texts;
    // Only top-level TextOut calls are counted.
    for (const test::CanvasCall& call : chart.Recording->Calls("TextOut"))
      if (call.Depth == 0) texts.push_back(call.ToString());
    EXPECT_EQ(texts, c.Expected) << c.Align << "/" << c.Vert;
  }
  // Over the axes the text is drawn at the front of the series.
  sh.SetXYStyle(xysAxis);
  Paint();
  const std::vector<test::CanvasCall> texts3D = chart.Recording->Calls("TextOut3D");
  ASSERT_EQ(texts3D.size(), 3u);
  // Args[2] is the Z argument of TextOut3D, expected to equal the shape's StartZ.
  EXPECT_EQ(texts3D[0].Args[2], sh.StartZ);
}

TEST_F(Shape, TextNeverInTheFillColour) {
  struct Case {
    TColor Font;
    TColor Fill;
    TColor Drawn;
  };
  // When font and fill colours are equal, the text is white on black and black otherwise; a
  // differing font colour is kept. The shape's own Font setting never changes.
  const Case cases[] = {{clBlack, clBlack, clWhite}, {clRed, clRed, clBlack}, {clBlue, clWhite, clBlue}};
  sh.SetShapeRectangle({40, 30, 160, 120});
  sh.Text().Add("abc");
  Paint();
  for (const Case& c : cases) {
    sh.Font().SetColor(c.Font);
    sh.SetSeriesColor(c.Fill);
    // DrawShape and DrawText are called directly, outside a paint; the earlier Paint prepared the
    // chart for them.
    sh.DrawShape(false, {40, 30, 160, 120});
    sh.DrawText({40, 30, 160, 120});
    EXPECT_EQ(chart.Recording->CanvasFont->Color(), c.Drawn) << c.Font << " on " << c.Fill;
    EXPECT_EQ(sh.Font().Color(), c.Font);
  }
}

TEST_F(Shape, FillColours) {
  sh.SetSeriesColor(clRed);
  EXPECT_EQ(sh.Brush().Color(), clRed);
  EXPECT_EQ(PaintCalls("Ellipse")[0].BrushColor, clRed);
  // A brush of the automatic colour takes the chart's colour of the series' place.
  sh.Brush().SetColor(clAutoColor);
  // Index 0 is the shape's place as the chart's only series.
  EXPECT_EQ(PaintCalls("Ellipse")[0].BrushColor, chart.GetDefaultColor(0));
  sh.SetTransparent(true);
  EXPECT_EQ(PaintCalls("Ellipse")[0].BrushStyle, bsClear);
}

TEST_F(Shape, GradientUnderTheEllipse) {
  sh.Gradient().SetVisible(true);
  Paint();
  std::vector<std::string> ops;
  for (const test::CanvasCall& call : chart.Recording->Log)
    if (call.Op == "ClipEllipse" || call.Op == "UnClipRectangle" || call.Op == "Ellipse") ops.push_back(call.Op);
  // The chart's own clip of the series is removed last.
  EXPECT_EQ(ops, (std::vector<std::string>{"ClipEllipse", "UnClipRectangle", "Ellipse", "UnClipRectangle"}));
  EXPECT_EQ(chart.Recording->Calls("Ellipse")[0].BrushStyle, bsClear);
  // A transparent shape has no gradient.
  sh.SetTransparent(true);
  EXPECT_TRUE(PaintCalls("ClipEllipse").empty());
}

// A shape whose drawing fails once its rectangle is asked for a second time.
class FailingShape : public TChartShape {
public:
  using TChartShape::TChartShape;
  TRect GetShapeRectangle() override {
    // The throw comes on the second request, after drawing has begun.
    if (++Calls == 2) throw std::runtime_error("drawing failed");
    return TChartShape::GetShapeRectangle();
  }
  int Calls = 0;
};

TEST_F(Shape, BlendingIsAlwaysEnded) {
  chart.SetView3D(true);
  sh.SetTransparency(50);
  Paint();
  const TRect r = sh.GetAdjustedRectangle();
  const std::vector<test::CanvasCall> begun = chart.Recording->Calls("BeginBlending");
  ASSERT_EQ(begun.size(), 1u);
  const TRect projected = chart.Recording->CalcRect3D(r, sh.MiddleZ);
  // The blending rectangle is the adjusted rectangle projected at the shape's middle depth,
  // followed by the transparency of 50.
  EXPECT_EQ(begun[0].Args, (std::vector{projected.Left, projected.Top, projected.Right, projected.Bottom, 50}));
  EXPECT_EQ(chart.Recording->Calls("EndBlending").size(), 1u);

  FailingShape failing(nullptr);
  failing.SetStyle(chasLine);
  failing.SetTransparency(50);
  chart.AddSeries(&failing);
  chart.Recording->Clear();
  // Blending begins before the throw and is still ended once.
  EXPECT_THROW(failing.DrawValue(0), std::runtime_error);
  EXPECT_EQ(chart.Recording->Calls("BeginBlending").size(), 1u);
  EXPECT_EQ(chart.Recording->Calls("EndBlending").size(), 1u);
}

TEST_F(Shape, Clicked) {
  struct Case {
    TChartShapeStyle Style;
    TPoint Mouse;
    int Expected;
  };
  // Corners in pixels: (40, 30)-(120, 90), centre (80, 60).
  const Case cases[] = {
      {chasCircle, {80, 60}, 0},         {chasCircle, {42, 32}, -1},         {chasVertLine, {80, 50}, 0},
      {chasVertLine, {83, 50}, -1},      {chasHorizLine, {50, 61}, 0},       {chasHorizLine, {50, 63}, -1},
      {chasLine, {80, 60}, 0},           {chasLine, {80, 40}, -1},           {chasTriangle, {80, 80}, 0},
      {chasTriangle, {42, 32}, -1},      {chasPyramid, {80, 80}, 0},         {chasInvertTriangle, {80, 40}, 0},
      {chasInvertTriangle, {42, 85}, -1}, {chasInvertPyramid, {42, 85}, -1}, {chasDiamond, {80, 60}, 0},
      {chasDiamond, {42, 32}, -1},       {chasRectangle, {42, 32}, 0},       {chasStar, {118, 88}, 0},
      {chasCube, {130, 60}, -1},
  };
  sh.SetShapeRectangle({40, 30, 120, 90});
  Paint();
  for (const Case& c : cases) {
    sh.SetStyle(c.Style);
    EXPECT_EQ(sh.Clicked(c.Mouse.X, c.Mouse.Y), c.Expected)
        << "style " << static_cast<int>(c.Style) << " at " << c.Mouse.X << "," << c.Mouse.Y;
  }
}

TEST_F(Shape, ClickOnACursorLineInAxisValues) {
  sh.SetStyle(chasVertLine);
  Corners(50, 0, 50, 100);
  Paint();
  EXPECT_EQ(sh.Clicked(chart.Px(50), chart.Py(30)), 0);
  // One pixel beside the line still counts as a hit.
  EXPECT_EQ(sh.Clicked(chart.Px(50) + 1, chart.Py(30)), 0);
  EXPECT_EQ(sh.Clicked(chart.Px(60), chart.Py(30)), -1);
}

TEST_F(Shape, ClickOnAShapeInPixelsOfAThreeDimensionalChart) {
  chart.SetView3D(true);
  sh.SetZOrder(2);
  sh.SetStyle(chasVertLine);
  sh.SetShapeRectangle({100, 40, 100, 200});
  Paint();
  ASSERT_NE(sh.StartZ, 0);
  // Where it is drawn, not where the point would be at the series' depth.
  EXPECT_EQ(chart.DrawnOps("S"), std::vector{Call("DoVertLine", {100, 40, 200})});
  EXPECT_EQ(sh.Clicked(100, 120), 0);
  EXPECT_EQ(sh.Clicked(110, 120), -1);
}

TEST_F(Shape, LegendSymbolIsTheFlatFigure) {
  chart.SetView3D(true);
  sh.SetStyle(chasRectangle);
  chart.Recording->Clear();
  sh.DrawLegendShape(-1, {10, 10, 30, 20});
  // Even in 3D, the legend symbol is the flat rectangle, one pixel past the given right and bottom
  // edges.
  EXPECT_EQ(chart.Ops(), std::vector<std::string>{"Rectangle(10,10,31,21)"});
}

TEST_F(Shape, AssignCopiesTheSettings) {
  TChartShape source(nullptr);
  source.SetAlignment(taRightJustify);
  source.Font().SetColor(clRed);
  source.Gradient().SetVisible(true);
  source.SetRoundRectangle(true);
  source.SetStyle(chasStar);
  source.Text().Add("label");
  source.SetTransparency(30);
  source.SetTransparent(true);
  source.SetVertAlign(vaTop);
  source.SetXYStyle(xysAxisOrigin);
  source.SetX1(7);
  sh.Assign(&source);
  EXPECT_EQ(sh.Alignment(), taRightJustify);
  EXPECT_EQ(sh.Font().Color(), clRed);
  EXPECT_TRUE(sh.Gradient().Visible());
  EXPECT_TRUE(sh.RoundRectangle());
  EXPECT_EQ(sh.Style(), chasStar);
  EXPECT_EQ(sh.Text().Lines(), std::vector<std::string>{"label"});
  EXPECT_EQ(sh.Transparency(), 30);
  EXPECT_TRUE(sh.Transparent());
  EXPECT_EQ(sh.VertAlign(), vaTop);
  EXPECT_EQ(sh.XYStyle(), xysAxisOrigin);
  EXPECT_EQ(sh.X1(), 7);
  // Only shapes feed a shape.
  TChartSeries plain(nullptr);
  // Only another shape is accepted as a source.
  EXPECT_FALSE(sh.IsValidSourceOf(&plain));
  EXPECT_TRUE(sh.IsValidSourceOf(&source));
}

TEST_F(Shape, AxisOriginCornerWithASizeInPixels) {
  sh.SetXYStyle(xysAxisOrigin);
  Corners(50, 50, 30.9, -20.7);
  Paint();
  const int left = chart.Px(50), top = chart.Py(50);
  // With xysAxisOrigin, the first corner is in axis values and the second is a pixel size cut
  // toward zero: 30.9 becomes 30 and −20.7 becomes −20.
  EXPECT_EQ(sh.GetShapeRectangle(), (TRect{left, top, left + 30, top - 20}));
}

// The marker lines of a chart as a person sees them: pixels of the chart's image.
TEST_F(Shape, MarkerLinePixels) {
  sh.SetStyle(chasHorizLine);
  sh.Pen().SetColor(clRed);
  Corners(0, 50, 100, 50);
  Paint();
  TCanvas& image = chart.Recording->Surface().Canvas();
  const int y = chart.Py(50);
  // The red line must be exactly one row thick at Py(50), checked at three columns across the
  // chart.
  for (int x : {30, 170, 300}) {
    EXPECT_EQ(image.GetPixel(x, y), clRed) << x;
    EXPECT_NE(image.GetPixel(x, y - 1), clRed) << x;
    EXPECT_NE(image.GetPixel(x, y + 1), clRed) << x;
  }
  // A vertical cursor line, moved: the old place is clear again.
  sh.SetStyle(chasVertLine);
  Corners(50, 0, 50, 100);
  Paint();
  Corners(25, 0, 25, 100);
  Paint();
  for (int yy : {30, 120, 210}) {
    EXPECT_EQ(image.GetPixel(chart.Px(25), yy), clRed) << yy;
    // Repainting replaces the image, so the column of the old position is no longer red.
    EXPECT_NE(image.GetPixel(chart.Px(50), yy), clRed) << yy;
  }
  // Hidden with the series: nothing red is left.
  sh.SetActive(false);
  Paint();
  // An inactive series is not drawn, so the repaint leaves no red at the line's last place.
  EXPECT_NE(image.GetPixel(chart.Px(25), 120), clRed);
}

}  // namespace
}  // namespace lt
