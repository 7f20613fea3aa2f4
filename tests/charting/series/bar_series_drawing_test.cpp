// How bars are drawn on the recording canvas: the thirteen styles flat and in 3D, the
// outline, shadow, transparency, gradient, bevel and tick lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series_fixture.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/engine/axis.h"

namespace lt::test {
namespace {

// One upright bar of value 5 at X 1, or a lying one at Y 1, alone on the chart.
class OneBar : public ::testing::Test {
protected:
  TCustomBarSeries* Upright() {
    bars = f.Add("S", {2, 5, 3});
    bars->SetMultiBar(mbNone);
    return bars;
  }
  TCustomBarSeries* Lying() {
    f.LyingAxes();
    bars = f.Add<THorizBarSeries>("S", {2, 5, 3});
    bars->SetMultiBar(mbNone);
    return bars;
  }
  void Paint() {
    f.Paint();
    r = bars->CalcBarBounds(1);
  }
  std::vector<std::string> Ops() { return f.PointOps("S", 1); }
  CanvasCall Call(std::string_view Op) {
    for (const CanvasCall& call : f.PointCalls("S", 1))
      if (call.Op == Op) return call;
    ADD_FAILURE() << "no " << Op;
    return {};
  }

  BarChart f;
  TCustomBarSeries* bars = nullptr;
  TRect r{};
};

TEST_F(OneBar, StylesFlat) {
  struct Case {
    TBarStyle Style;
    std::vector<std::string> Ops;
  };
  const std::vector<Case> cases{
      {bsRectangle, {"Rectangle"}},        {bsCilinder, {"Rectangle"}},
      {bsPyramid, {"Polygon"}},            {bsCone, {"Polygon"}},
      {bsInvPyramid, {"Polygon"}},         {bsInvCone, {"Polygon"}},
      {bsEllipse, {"Ellipse"}},            {bsArrow, {"Arrow3D"}},
      {bsInvArrow, {"Arrow3D"}},           {bsSlantCube, {"Rectangle", "DoVertLine"}},
      {bsDiamond, {"Polygon"}},            {bsBevel, {"Rectangle", "Frame3D"}},
      {bsRectGradient, {"Rectangle", "GradientFill"}},
  };
  Upright();
  for (const Case& c : cases) {
    bars->SetBarStyle(c.Style);
    Paint();
    EXPECT_EQ(Ops(), c.Ops) << c.Style;
  }
  const int mid = (r.Left + r.Right) / 2;
  // The value end is the top: pyramids and arrows point up, the inverted ones down.
  bars->SetBarStyle(bsPyramid);
  Paint();
  EXPECT_EQ(Call("Polygon").Points(), (std::vector<TPoint>{{r.Left, r.Bottom}, {mid, r.Top}, {r.Right, r.Bottom}}));
  bars->SetBarStyle(bsInvPyramid);
  Paint();
  EXPECT_EQ(Call("Polygon").Points(), (std::vector<TPoint>{{r.Left, r.Top}, {mid, r.Bottom}, {r.Right, r.Top}}));
  bars->SetBarStyle(bsArrow);
  Paint();
  EXPECT_EQ(Call("Arrow3D").Args, (std::vector<int>{1, mid, r.Bottom, mid, r.Top, r.Right - r.Left,
                                                    (r.Right - r.Left) / 2, bars->MiddleZ, 5000}));
  bars->SetBarStyle(bsDiamond);
  Paint();
  const int m = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(Call("Polygon").Points(),
            (std::vector<TPoint>{{mid, r.Top}, {r.Right, m}, {mid, r.Bottom}, {r.Left, m}}));
}

TEST_F(OneBar, StylesIn3D) {
  f.SetView3D(true);
  Upright();
  bars->ConePercent = 30;
  struct Case {
    TBarStyle Style;
    std::string Op;
  };
  for (const Case& c : {Case{bsRectangle, "Cube"}, Case{bsRectGradient, "Cube"}, Case{bsBevel, "Cube"},
                        Case{bsPyramid, "Pyramid"}, Case{bsInvPyramid, "Pyramid"}, Case{bsCilinder, "Cylinder"},
                        Case{bsSlantCube, "Cylinder"}, Case{bsEllipse, "EllipseWithZ"}, Case{bsCone, "Cone"},
                        Case{bsInvCone, "Cone"}, Case{bsDiamond, "PolygonWithZ"}, Case{bsArrow, "Arrow3D"}}) {
    bars->SetBarStyle(c.Style);
    Paint();
    ASSERT_FALSE(Ops().empty()) << c.Style;
    EXPECT_EQ(Ops()[0], c.Op) << c.Style;
  }
  const int z0 = bars->StartZ, z1 = bars->EndZ;
  ASSERT_LT(z0, z1);
  bars->SetBarStyle(bsRectangle);
  Paint();
  EXPECT_EQ(Call("Cube").Args, (std::vector<int>{r.Left, r.Right, r.Top, r.Bottom, z0, z1, 1}));
  bars->SetBarStyle(bsInvPyramid);
  Paint();
  EXPECT_EQ(Call("Pyramid").Args, (std::vector<int>{1, r.Left, r.Bottom, r.Right, r.Top, z0, z1, 1}));
  bars->SetBarStyle(bsCone);
  Paint();
  EXPECT_EQ(Call("Cone").Args, (std::vector<int>{1, r.Left, r.Top, r.Right, r.Bottom, z0, z1, 1, 30}));
  // A slanted cube is a cylinder of four sides, for that bar only.
  bars->SetBarStyle(bsSlantCube);
  Paint();
  EXPECT_EQ(VodNumCylinderSides, 16);
  bars->SetDark3D(false);
  bars->SetBarStyle(bsEllipse);
  Paint();
  EXPECT_EQ(Call("EllipseWithZ").Args, (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom, bars->MiddleZ}));
}

TEST_F(OneBar, LyingBarsPointToTheirValueEnd) {
  Lying();
  bars->SetBarStyle(bsPyramid);
  Paint();
  const int mid = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(Call("Polygon").Points(), (std::vector<TPoint>{{r.Left, r.Top}, {r.Right, mid}, {r.Left, r.Bottom}}));
  bars->SetBarStyle(bsSlantCube);
  Paint();
  EXPECT_EQ(Ops(), (std::vector<std::string>{"Rectangle", "DoHorizLine"}));
  f.SetView3D(true);
  bars->SetBarStyle(bsPyramid);
  Paint();
  EXPECT_EQ(Call("Pyramid").Args,
            (std::vector<int>{0, r.Left, r.Top, r.Right, r.Bottom, bars->StartZ, bars->EndZ, 1}));
}

TEST_F(OneBar, OutlineAndFill) {
  Upright();
  Paint();
  EXPECT_EQ(Call("Rectangle").Args, (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}));
  EXPECT_EQ(Call("Rectangle").PenColor, clBlack);
  EXPECT_EQ(Call("Rectangle").BrushColor, clRed);
  // DarkPen 130 darkens the outline by 125.
  bars->SetDarkPen(130);
  Paint();
  EXPECT_EQ(Call("Rectangle").PenColor, ApplyDark(clRed, 125));
  // A bar brush of clDefault takes the chart's colour behind its hatches.
  bars->SetDarkPen(0);
  bars->BarBrush().SetColor(clDefault);
  Paint();
  EXPECT_EQ(Call("Rectangle").BrushColor, clRed);
}

TEST_F(OneBar, BarsWithoutRoomForAFillAreLines) {
  Upright();
  f.LeftAxis()->SetMinMax(0, 10);
  bars->YValues()->Values()[1] = 0;
  bars->YValues()->MarkStatsStale();
  Paint();
  // Height 0: a line in the bar's colour.
  EXPECT_EQ(Ops(), (std::vector<std::string>{"Line"}));
  EXPECT_EQ(Call("Line").PenColor, clRed);
}

TEST_F(OneBar, ShadowAndTransparency) {
  Upright();
  bars->Shadow().SetSmooth(false);
  bars->Shadow().SetSize(4);
  Paint();
  std::vector<std::string> ops = Ops();
  ASSERT_EQ(ops.size(), 2u);
  const CanvasCall shadow = f.PointCalls("S", 1)[0];
  EXPECT_EQ(shadow.Op, "Rectangle");
  EXPECT_EQ(shadow.BrushColor, clGray);
  EXPECT_EQ(shadow.PenColor, clGray);
  EXPECT_EQ(shadow.Args, (std::vector<int>{r.Left + 4, r.Top + 4, r.Right + 4, r.Bottom}));
  EXPECT_EQ(f.PointCalls("S", 1)[1].BrushColor, clRed);
  EXPECT_EQ(f.PointCalls("S", 1)[1].PenColor, clBlack);
  // Transparent bars and shadows are drawn between a blend's begin and end.
  bars->Shadow().SetTransparency(50);
  bars->SetTransparency(30);
  Paint();
  EXPECT_EQ(Ops(), (std::vector<std::string>{"BeginBlending", "Rectangle", "EndBlending", "BeginBlending",
                                             "Rectangle", "EndBlending"}));
  const std::vector<CanvasCall> calls = f.PointCalls("S", 1);
  EXPECT_EQ(calls[0].Args.back(), 50);
  EXPECT_EQ(calls[3].Args, (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom, 30}));
}

TEST_F(OneBar, RelativeGradientShadesByValue) {
  Upright();
  bars->SetBarStyle(bsRectGradient);
  Paint();
  EXPECT_EQ(bars->Gradient().EndColor(), clRed);
  bars->Gradient().SetRelative(true);
  bars->Gradient().SetStartColor(clWhite);
  // 5 of 0..5: the bar colour; 2 of 0..5: 40 % of the way from white.
  bars->CalcGradientColor(1);
  EXPECT_EQ(bars->Gradient().EndColor(), clRed);
  bars->CalcGradientColor(0);
  EXPECT_EQ(bars->Gradient().EndColor(), RGB(255, 153, 153));
  // A value below the origin stays on the start colour; one value for all: the bar colour.
  bars->YValues()->Values()[0] = -4;
  bars->YValues()->MarkStatsStale();
  bars->CalcGradientColor(0);
  EXPECT_EQ(bars->Gradient().EndColor(), clWhite);
  bars->SetUseYOrigin(false);
  for (int i = 0; i < 3; ++i) bars->YValues()->Values()[i] = 7;
  bars->YValues()->MarkStatsStale();
  bars->CalcGradientColor(0);
  EXPECT_EQ(bars->Gradient().EndColor(), clRed);
}

TEST_F(OneBar, BevelFrameInsideTheOutline) {
  Upright();
  bars->SetBarStyle(bsBevel);
  bars->SetBevelSize(3);
  Paint();
  EXPECT_EQ(Call("Frame3D").Args, (std::vector<int>{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1,
                                                    static_cast<int>(ApplyBright(clRed, 128)),
                                                    static_cast<int>(ApplyDark(clRed, 64)), 3}));
  // A turned 3D view has no bevel.
  f.SetView3D(true);
  f.View3DOptions().SetOrthogonal(false);
  Paint();
  EXPECT_EQ(Ops(), (std::vector<std::string>{"Cube"}));
}

TEST_F(OneBar, TickLinesCrossTheBarAtTheValueTicks) {
  f.SetAxisVisible(true);
  Upright();
  bars->TickLines().SetVisible(true);
  Paint();
  const std::vector<int>& ticks = f.LeftAxis()->TickPositions;
  int inside = 0;
  for (int t : ticks) inside += t > r.Top && t < r.Bottom;
  ASSERT_GT(inside, 0);
  std::vector<CanvasCall> lines;
  for (const CanvasCall& call : f.PointCalls("S", 1))
    if (call.Op == "HorizLine3D") lines.push_back(call);
  ASSERT_EQ(static_cast<int>(lines.size()), inside);
  for (const CanvasCall& line : lines) {
    EXPECT_EQ(line.Args[0], r.Left);
    EXPECT_EQ(line.Args[1], r.Right);
    EXPECT_GT(line.Args[2], r.Top);
    EXPECT_LT(line.Args[2], r.Bottom);
  }
  // In 3D a depth line runs along the side that shows.
  f.SetView3D(true);
  Paint();
  int depthLines = 0;
  for (const CanvasCall& call : f.PointCalls("S", 1)) depthLines += call.Op == "ZLine3D";
  EXPECT_GT(depthLines, 0);
  // Other shapes have none.
  bars->SetBarStyle(bsEllipse);
  Paint();
  for (const CanvasCall& call : f.PointCalls("S", 1)) EXPECT_NE(call.Op, "HorizLine3D");
}

TEST_F(OneBar, NullPointsDrawNothing) {
  Upright();
  bars->SetNull(1);
  Paint();
  EXPECT_TRUE(Ops().empty());
  EXPECT_FALSE(f.PointOps("S", 0).empty());
}

// A page of bars in runs of colours, some of no height, some too thin for a wide outline,
// a null point among them: drawn as a whole, every bar gets the pen and brush it gets when
// set up on its own, as every bar is while a handler picks the style.
TEST(BarPage, BarsInRunsOfAColourDrawAsEachOnItsOwn) {
  for (int penWidth : {1, 3}) {
    std::vector<std::string> calls[2];
    QImage pixels[2];
    for (int handled = 0; handled < 2; ++handled) {
      BarChart f;
      TCustomBarSeries* bars = f.Add("S", {});
      bars->SetMultiBar(mbNone);
      bars->SetBarWidthPercent(100);
      bars->Pen().SetWidth(penWidth);
      for (int i = 0; i < 150; ++i)
        bars->AddXY(i, i % 7 == 0 ? 0 : (i * 37) % 10, "", i == 50 ? clNone : (i / 10) % 3 ? clBlue : clRed);
      f.BottomAxis()->SetMinMax(0, 149);
      if (handled) bars->OnGetBarStyle = [](TCustomBarSeries*, int, TBarStyle&) {};
      f.Paint();
      for (const CanvasCall& c : f.SeriesCalls("S"))
        calls[handled].push_back(c.ToString() + " pen " + std::to_string(c.PenColor) + "/" +
                                 std::to_string(c.PenStyle) + "/" + std::to_string(c.PenWidth) + " brush " +
                                 std::to_string(c.BrushColor) + "/" + std::to_string(c.BrushStyle));
      pixels[handled] = f.Recording->Surface().Image().convertToFormat(QImage::Format_RGB32);
    }
    EXPECT_GT(calls[0].size(), 140u);
    EXPECT_EQ(calls[0], calls[1]) << "pen width " << penWidth;
    EXPECT_EQ(pixels[0], pixels[1]) << "pen width " << penWidth;
  }
}

}  // namespace
}  // namespace lt::test

namespace lt::test {
namespace {

TEST(BarLegend, SymbolsTakeTheBarOutlineAndFill) {
  BarChart f;
  f.Legend().SetVisible(true);
  TBarSeries* s = f.Add("S", {2, 5, 3});
  s->SetDarkPen(130);
  s->SetColorEachPoint(false);
  f.Paint();
  int symbols = 0;
  for (const CanvasCall& call : f.CallsInColor("Rectangle", clRed)) {
    if (call.Args[0] < f.ChartRect.Right) continue;
    ++symbols;
    EXPECT_EQ(call.PenColor, ApplyDark(clRed, 125));
  }
  EXPECT_GT(symbols, 0);
}

}  // namespace
}  // namespace lt::test
