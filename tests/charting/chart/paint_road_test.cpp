// One paint of an axis panel: the order of the steps, events and tool events, the axis
// pass, the series passes with clipping, depth order and shared depths.

#include <gtest/gtest.h>

#include "charting/core/rounding.h"
#include "test_chart.h"

namespace lt {
namespace {

using test::EntityCanvas;
using test::LogSeries;
using test::LogSeriesTool;
using test::LogTool;
using test::TestChart;
using Events = std::vector<std::string>;

// A 2D chart with a logging tool and two series of three points each.
struct PaintFixture {
  TestChart Chart;
  // Members start in declaration order, so recording begins before the tool and the series are
  // added.
  EntityCanvas& Canvas = Chart.Record();
  LogTool* Tool = Chart.Tools().Add<LogTool>();
  LogSeries* S1 = AddSeries("S1");
  LogSeries* S2 = AddSeries("S2");

  // Without 3D there is no depth, so Width3D stays 0 in the expected clips.
  PaintFixture() { Chart.SetView3D(false); }
  // A canvas that does not record groups: no entities are opened.
  void NoEntities() { Canvas.Entities = false; }

  LogSeries* AddSeries(const std::string& Name) {
    auto* series = Chart.AddSeries<LogSeries>();
    series->SetName(Name);
    // Each series holds (0, 0), (1, 10) and (2, 20), so there are three DrawValue calls per pass.
    for (int i = 0; i < 3; ++i) series->AddXY(i, 10 * i);
    return series;
  }
  // The events of one paint.
  Events Paint() {
    Canvas.Clear();
    Chart.Paint();
    return Chart.Events();
  }
  // The clip the series draw in: the chart rectangle one pixel taller at each end.
  std::string Clip() const {
    // For a ChartRect of (40, 10, 300, 200) and a Width3D of 0, this gives
    // "ClipCube(40,9,300,201,0,0)".
    const TRect& r = Chart.ChartRect;
    return "ClipCube(" + std::to_string(r.Left) + "," + std::to_string(r.Top - 1) + "," + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom + 1) + ",0," + std::to_string(Chart.Width3D) + ")";
  }
  // One series drawn alone: its entity, its tools and events, and each point in an
  // entity named after its index.
  Events SeriesPass(const std::string& Name) const {
    // The clip follows DoBeforeDrawValues, and the unclip comes before DoAfterDrawValues. Each
    // point is drawn inside its own entity.
    Events pass{"BeginEntity(\"" + Name + "\")", Name + ".DoBeforeDrawValues", Clip()};
    for (int i = 0; i < 3; ++i) {
      const std::string index = std::to_string(i);
      pass.insert(pass.end(), {"BeginEntity(\"" + index + "\")", Name + ".DrawValue(" + index + ")", "EndEntity()"});
    }
    pass.insert(pass.end(), {"UnClipRectangle()", Name + ".DoAfterDrawValues", "EndEntity()"});
    return pass;
  }
};

// Join concatenates the parts in the order given.
Events Join(std::initializer_list<Events> Parts) {
  Events all;
  for (const Events& part : Parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The bottom and left axes, which the series use, draw; the others stay hidden.
const Events AxisPass{"cteBeforeDrawAxes", "BeginEntity(\"axes\")", "OnBeforeDrawAxes", "BeginEntity(\"axis\")",
                      "EndEntity()",       "BeginEntity(\"axis\")", "EndEntity()",     "EndEntity()"};

// The axes draw before any series because they are behind by default.
TEST(PaintRoad, WholePaintInItsFixedOrder) {
  PaintFixture f;
  const Events events = f.Paint();
  EXPECT_EQ(events, Join({{"cteBeforeDraw", "OnBeforeDrawChart", "S1.DoBeforeDrawChart", "S2.DoBeforeDrawChart",
                           "DrawTitlesAndLegend(before)", "CalcWallsRect", "DrawWalls"},
                          AxisPass,
                          {"cteBeforeDrawSeries", "OnBeforeDrawSeries"},
                          f.SeriesPass("S1"),
                          f.SeriesPass("S2"),
                          {"cteAfterDrawSeries", "DrawTitlesAndLegend(after)", "cteAfterDraw", "OnAfterDraw"}}));
}

TEST(PaintRoad, AxesAfterTheSeriesWhenNotBehind) {
  PaintFixture f;
  f.Chart.SetAxisBehind(false);
  const Events events = f.Paint();
  // With the axes not behind, the axis pass moves after cteAfterDrawSeries and before the closing
  // titles.
  EXPECT_EQ(events, Join({{"cteBeforeDraw", "OnBeforeDrawChart", "S1.DoBeforeDrawChart", "S2.DoBeforeDrawChart",
                           "DrawTitlesAndLegend(before)", "CalcWallsRect", "DrawWalls", "cteBeforeDrawSeries",
                           "OnBeforeDrawSeries"},
                          f.SeriesPass("S1"),
                          f.SeriesPass("S2"),
                          {"cteAfterDrawSeries"},
                          AxisPass,
                          {"DrawTitlesAndLegend(after)", "cteAfterDraw", "OnAfterDraw"}}));
}

TEST(PaintRoad, HiddenAxesStillTellTheToolsBeforeDrawAxes) {
  PaintFixture f;
  f.Chart.SetAxisVisible(false);
  const Events events = f.Paint();
  const auto tool = std::find(events.begin(), events.end(), "cteBeforeDrawAxes");
  ASSERT_NE(tool, events.end());
  // Tools still get cteBeforeDrawAxes, followed at once by cteBeforeDrawSeries, but the chart's
  // OnBeforeDrawAxes event does not fire.
  EXPECT_EQ(*(tool + 1), "cteBeforeDrawSeries");
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnBeforeDrawAxes"), 0);
}

TEST(PaintRoad, InactiveEmptyAndUnclippedSeries) {
  PaintFixture f;
  // The inactive S1 gets neither its chart event nor a pass. The emptied S2 draws nothing. The
  // unclipped S3 has no clip calls, and no entities are recorded.
  f.S1->SetActive(false);
  f.S2->Clear();
  LogSeries* s3 = f.AddSeries("S3");
  f.Chart.SetClipPoints(false);
  f.NoEntities();
  const Events events = f.Paint();
  const auto from = std::find(events.begin(), events.end(), "OnBeforeDrawSeries");
  const auto to = std::find(events.begin(), events.end(), "cteAfterDrawSeries");
  EXPECT_EQ(Events(from + 1, to), (Events{"S3.DoBeforeDrawValues", "S3.DrawValue(0)", "S3.DrawValue(1)",
                                          "S3.DrawValue(2)", "S3.DoAfterDrawValues"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "S1.DoBeforeDrawChart"), 0);
  EXPECT_EQ(s3->FirstValueIndex, 0);
  EXPECT_EQ(s3->LastValueIndex, 2);
}

TEST(PaintRoad, OnlyPointsInsideTheAxisRangeAreDrawn) {
  PaintFixture f;
  f.NoEntities();
  for (int i = 3; i < 10; ++i) f.S1->AddXY(i, i);
  // With ascending X values, the range 2..5 limits drawing to indices 2 through 5.
  f.Chart.BottomAxis()->SetMinMax(2, 5);
  Events drawn;
  for (const std::string& e : f.Paint())
    if (e.rfind("S1.DrawValue", 0) == 0) drawn.push_back(e);
  EXPECT_EQ(drawn, (Events{"S1.DrawValue(2)", "S1.DrawValue(3)", "S1.DrawValue(4)", "S1.DrawValue(5)"}));
  EXPECT_EQ(f.S1->FirstValueIndex, 2);
  EXPECT_EQ(f.S1->LastValueIndex, 5);
  // Unordered X values: every point.
  f.S1->XValues()->SetOrder(loNone);
  f.Paint();
  EXPECT_EQ(f.S1->FirstValueIndex, 0);
  EXPECT_EQ(f.S1->LastValueIndex, 9);
  // All points before the range: nothing of the series is drawn.
  f.S1->XValues()->SetOrder(loAscending);
  f.Chart.BottomAxis()->SetMinMax(20, 30);
  const Events events = f.Paint();
  // A range past every point leaves FirstValueIndex at -1, and the series is skipped altogether.
  EXPECT_EQ(f.S1->FirstValueIndex, -1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "S1.DoBeforeDrawValues"), 0);
}

TEST(PaintRoad, SeriesToolsHearOnlyOfTheirSeries) {
  PaintFixture f;
  auto* tool = f.Chart.Tools().Add<LogSeriesTool>();
  tool->SetName("T");
  tool->SetSeries(f.S2);
  auto* idle = f.Chart.Tools().Add<LogSeriesTool>();
  idle->SetName("Idle");
  idle->SetSeries(f.S1);
  // The inactive tool hears nothing.
  idle->SetActive(false);
  const Events events = f.Paint();
  Events heard;
  for (const std::string& e : events)
    if (e.find(':') != std::string::npos) heard.push_back(e);
  // The series tools also hear the chart's own events, as every tool does.
  EXPECT_EQ(heard, (Events{"T:cteBeforeDraw", "T:cteBeforeDrawAxes", "T:cteBeforeDrawSeries",
                           "T:cteBeforeDrawSeries", "T:cteAfterDrawSeries", "T:cteAfterDrawSeries",
                           "T:cteAfterDraw"}));
  const auto before = std::find(events.begin(), events.end(), "S2.DoBeforeDrawValues");
  // The series tool event comes right after S2.DoBeforeDrawValues.
  EXPECT_EQ(*(before + 1), "T:cteBeforeDrawSeries");
}

TEST(PaintRoad, NoRepaintIsAskedForDuringThePaint) {
  PaintFixture f;
  // The setting changed inside the paint asks for no repaint. AutoRepaint is back on afterwards,
  // so the same kind of change after the paint invalidates once.
  f.Chart.OnBeforeDrawSeries = [&](TObject*) { f.Chart.SetClipPoints(false); };
  f.Chart.Invalidations = 0;
  f.Paint();
  EXPECT_EQ(f.Chart.Invalidations, 0);
  EXPECT_TRUE(f.Chart.AutoRepaint);
  f.Chart.SetClipPoints(true);
  EXPECT_EQ(f.Chart.Invalidations, 1);
}

TEST(PaintRoad, AFailingEventLeavesAutoRepaintAsItWas) {
  PaintFixture f;
  // The exception passes through the paint, and AutoRepaint is still restored.
  f.Chart.OnBeforeDrawChart = [](TObject*) { throw std::runtime_error("stop"); };
  EXPECT_THROW(f.Paint(), std::runtime_error);
  EXPECT_TRUE(f.Chart.AutoRepaint);
}

TEST(PaintRoad, SeriesWithoutAxesHideTheAxesButStillDraw) {
  PaintFixture f;
  f.S1->UsesAxis = false;
  f.NoEntities();
  const Events events = f.Paint();
  // A series that uses no axis makes every axis hidden.
  for (int i = 0; i < f.Chart.Axes().Count(); ++i) EXPECT_FALSE(f.Chart.IsAxisVisible(f.Chart.Axes().Get(i)));
  // A series without axes is not clipped to the axes' rectangle.
  const auto s1 = std::find(events.begin(), events.end(), "S1.DoBeforeDrawValues");
  // No clip comes between its DoBeforeDrawValues and its first point.
  EXPECT_EQ(*(s1 + 1), "S1.DrawValue(0)");
}

TEST(PaintRoad, ACanvasThatTurnsTheChartGetsTheBackAndTitlesAfterTheLayout) {
  PaintFixture f;
  // With a full rotation, the walls rectangle is worked out before the titles, and the walls are
  // drawn straight after them.
  f.Canvas.FullRotation = true;
  f.Chart.SetMarginTop(10);
  f.Chart.TitlesRects.clear();
  const Events events = f.Paint();
  const auto titles = std::find(events.begin(), events.end(), "DrawTitlesAndLegend(before)");
  const auto walls = std::find(events.begin(), events.end(), "CalcWallsRect");
  ASSERT_NE(titles, events.end());
  EXPECT_LT(walls, titles);
  EXPECT_EQ(*(titles + 1), "DrawWalls");
  // The titles see the rectangle the walls left, not the one the axes left.
  ASSERT_EQ(f.Chart.TitlesRects.size(), 2u);
  EXPECT_NE(f.Chart.TitlesRects[0], f.Chart.TitlesRects[1]);
  EXPECT_EQ(f.Chart.TitlesRects[1], f.Chart.ChartRect);
  EXPECT_LT(f.Chart.TitlesRects[0].Left, f.Chart.ChartRect.Left);
  // The panel back is painted once the layout is done: nothing is drawn before it.
  auto firstDrawing = [&f] {
    const auto& log = f.Canvas.Log;
    // A call at Depth 0 is counted as a drawing; its position is compared with the CalcWallsRect
    // call in the log.
    const auto drawing = std::find_if(log.begin(), log.end(), [](const test::CanvasCall& c) { return c.Depth == 0; });
    const auto walls = std::find_if(log.begin(), log.end(), [](const test::CanvasCall& c) { return c.Op == "CalcWallsRect"; });
    return drawing < walls ? "before the walls" : "after the walls";
  };
  EXPECT_STREQ(firstDrawing(), "after the walls");
  f.Canvas.FullRotation = false;
  f.Paint();
  EXPECT_STREQ(firstDrawing(), "before the walls");
}

TEST(PaintRoad, TheZoomRectangleIsDrawnLastWhileZooming) {
  PaintFixture f;
  f.Paint();
  const std::size_t quiet = f.Canvas.Log.size();
  // While zooming, the paint logs more calls than a quiet paint.
  f.Chart.Zoom().Activate(50, 60);
  f.Chart.Zoom().X1 = 150;
  f.Chart.Zoom().Y1 = 160;
  f.Paint();
  EXPECT_GT(f.Canvas.Log.size(), quiet);
  const auto after = std::find_if(f.Canvas.Log.begin(), f.Canvas.Log.end(), [](const test::CanvasCall& c) {
    return c.Op == "DrawTitlesAndLegend(after)";
  });
  ASSERT_NE(after, f.Canvas.Log.end());
  // Right after the closing titles, something is drawn with the pmNotXor pen mode instead of going
  // on to cteAfterDraw.
  EXPECT_NE((after + 1)->Op, "cteAfterDraw");
  EXPECT_EQ((after + 1)->PenMode, pmNotXor);
}

TEST(PaintRoad, VisibleAxesTakeTheirRoomHiddenOnesNone) {
  PaintFixture f;
  f.Paint();
  // The same chart is painted with and without axes, and the two plot rectangles are compared.
  const TRect withAxes = f.Chart.ChartRect;
  f.Chart.SetAxisVisible(false);
  f.Paint();
  const TRect without = f.Chart.ChartRect;
  // The left axis' labels and ticks push the plot right, the bottom axis' push it up.
  EXPECT_GT(withAxes.Left, without.Left);
  EXPECT_LT(withAxes.Bottom, without.Bottom);
  // The top and right axes, with no series, take nothing.
  EXPECT_EQ(withAxes.Top, without.Top);
  EXPECT_EQ(withAxes.Right, without.Right);
  // The axes place themselves in the final rectangle.
  EXPECT_EQ(f.Chart.BottomAxis()->StartPixel, without.Left);
  EXPECT_EQ(f.Chart.BottomAxis()->EndPixel, without.Right);
}

TEST(PaintRoad, SeriesMarginsAndOffsetsWidenTheAxisRange) {
  PaintFixture f;
  f.S1->HorizMargins = {20, 0, 40, 0};
  f.Paint();
  TChartAxis& bottom = *f.Chart.BottomAxis();
  // perPixel is the axis range per pixel, which is also the one-pixel tolerance of the checks
  // below.
  const double perPixel = (bottom.IMaximum - bottom.IMinimum) / bottom.AxisLength;
  // Points 0..2 now leave 20 pixels at the start and 40 at the end.
  EXPECT_NEAR(bottom.IMinimum, 0 - 20 * perPixel, perPixel);
  EXPECT_NEAR(bottom.IMaximum, 2 + 40 * perPixel, perPixel);
  EXPECT_EQ(bottom.CalcXPosValue(0), bottom.StartPixel + 20);
  // A minimum offset replaces the series' start margin.
  bottom.SetMinimumOffset(5);
  f.Paint();
  EXPECT_EQ(bottom.CalcXPosValue(0), bottom.StartPixel + 5);
  // The end margin of 40 pixels still holds.
  EXPECT_EQ(bottom.CalcXPosValue(2), bottom.EndPixel - 40);
}

// ---- 3D ----

struct Paint3DFixture : PaintFixture {
  Paint3DFixture() {
    Chart.SetView3D(true);
    // With an orthogonal view, depth is laid out straight back from the front.
    Chart.View3DOptions().SetOrthogonal(true);
  }
  Events DrawOrder() {
    // DrawOrder gives the series names in the order their first points are drawn.
    Events order;
    for (const std::string& e : Paint())
      if (e.find(".DrawValue(0)") != std::string::npos) order.push_back(e.substr(0, e.find('.')));
    return order;
  }
};

TEST(PaintRoad3D, EverySeriesTakesItsOwnDepthFromTheBack) {
  Paint3DFixture f;
  LogSeries* s3 = f.AddSeries("S3");
  f.S2->SetZOrder(5);
  const Events events = f.Paint();
  // CalcZOrder is logged three times, once per series.
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.find("CalcZOrder") != std::string::npos; }),
            3);
  // Counter: S1 0, S2 keeps its own 5 (counter max(0, 5) = 5), S3 6; then counter - Z order.
  EXPECT_EQ(f.Chart.MaxZOrder(), 6);
  EXPECT_EQ(f.S1->FInternalZOrder, 6);
  EXPECT_EQ(f.S2->FInternalZOrder, 1);
  EXPECT_EQ(s3->FInternalZOrder, 0);
  // Each series is SeriesWidth3D deep. S1 at 6 spans 6 to 7 depths with its middle at 13 / 2, and
  // the total depth covers MaxZOrder + 1 = 7 depths.
  const int depth = f.Chart.SeriesWidth3D();
  EXPECT_GT(depth, 0);
  EXPECT_EQ(f.S1->StartZ, 6 * depth);
  EXPECT_EQ(f.S1->EndZ, 7 * depth);
  EXPECT_EQ(f.S1->MiddleZ, (13 * depth) / 2);
  EXPECT_EQ(f.Chart.Width3D, 7 * depth);
}

TEST(PaintRoad3D, SizeOfTheDepth) {
  Paint3DFixture f;
  f.Paint();
  // 0.1 percent per point of 3D percent (15) of the chart width the walls start from.
  const double ratio = f.Chart.View3DOptions().CalcOrthoRatio();
  // For example, with a WallsWidth of 400 this gives Round(6.0) = 6.
  int width = Round(15 * 0.001 * f.Chart.WallsWidth);
  // A ratio above 1 narrows the depth, and the height is the width times the ratio.
  if (ratio > 1) width = Round(width / ratio);
  EXPECT_EQ(f.Chart.SeriesWidth3D(), width);
  EXPECT_EQ(f.Chart.SeriesHeight3D(), Round(width * ratio));
  f.Chart.SetView3D(false);
  // Without 3D, both the series depth and the total depth are 0.
  f.Paint();
  EXPECT_EQ(f.Chart.SeriesWidth3D(), 0);
  EXPECT_EQ(f.Chart.Width3D, 0);
}

TEST(PaintRoad3D, SeriesOrderFollowsTheBackWallAndTheDepthAxis) {
  Paint3DFixture f;
  const Events normal = f.DrawOrder();
  const bool backWallInFront = f.Chart.DrawBackWallAfter(f.Chart.Width3D);
  // Which series draws first depends on whether the back wall is drawn after; inverting the depth
  // axis reverses the order.
  EXPECT_EQ(normal, backWallInFront ? (Events{"S2", "S1"}) : (Events{"S1", "S2"}));
  f.Chart.DepthAxis()->SetInverted(true);
  EXPECT_EQ(f.DrawOrder(), backWallInFront ? (Events{"S1", "S2"}) : (Events{"S2", "S1"}));
}

TEST(PaintRoad3D, SeriesSharingADepthDrawPointByPoint) {
  Paint3DFixture f;
  f.S1->SetZOrder(0);
  f.S2->SetZOrder(0);
  f.S2->AddXY(3, 30);
  // The depth axis is set so that S1 comes before S2 whichever way the back wall lies.
  f.Chart.DepthAxis()->SetInverted(!f.Chart.DrawBackWallAfter(0));
  const Events events = f.Paint();
  const auto from = std::find(events.begin(), events.end(), "OnBeforeDrawSeries");
  const auto to = std::find(events.begin(), events.end(), "cteAfterDrawSeries");
  const Events pass(from + 1, to);
  ASSERT_FALSE(pass.empty());
  // Two series at the same depth share a single clip and are drawn point by point in turn. S2's
  // extra point 3 comes alone at the end.
  EXPECT_EQ(pass, (Events{"S1.DoBeforeDrawValues", f.Clip(), "S2.DoBeforeDrawValues", "S1.DrawValue(0)",
                          "S2.DrawValue(0)", "S1.DrawValue(1)", "S2.DrawValue(1)", "S1.DrawValue(2)",
                          "S2.DrawValue(2)", "S2.DrawValue(3)", "UnClipRectangle()", "S1.DoAfterDrawValues",
                          "S2.DoAfterDrawValues"}));
}

TEST(PaintRoad3D, TheWallsDrawTheBottomAxisWhenTheBackWallIsInFront) {
  Paint3DFixture f;
  const Events events = f.Paint();
  const bool backWallInFront = f.Chart.DrawBackWallAfter(0);
  // When the back wall is drawn after, only one axis entity opens in the axis pass.
  EXPECT_EQ(std::count(events.begin(), events.end(), "BeginEntity(\"axis\")"), backWallInFront ? 1 : 2);
}

TEST(PaintRoad3D, InvertedRotation) {
  struct Case {
    bool Orthogonal;
    int OrthoAngle;
    int Rotation;
    bool Inverted;
  };
  // Each case sets Orthogonal, OrthoAngle and Rotation and gives the expected InvertedRotation.
  for (const Case& c : {Case{true, 45, 345, false}, Case{true, 100, 345, true}, Case{false, 45, 345, false},
                        Case{false, 45, 170, true}}) {
    Paint3DFixture f;
    f.Chart.View3DOptions().SetOrthogonal(c.Orthogonal);
    f.Chart.View3DOptions().SetOrthoAngle(c.OrthoAngle);
    f.Chart.View3DOptions().SetRotation(c.Rotation);
    f.Paint();
    EXPECT_EQ(f.Chart.InvertedRotation(), c.Inverted) << c.Orthogonal << " " << c.OrthoAngle << " " << c.Rotation;
    // In 2D the rotation is never inverted.
    f.Chart.SetView3D(false);
    f.Paint();
    EXPECT_FALSE(f.Chart.InvertedRotation());
  }
}

}  // namespace
}  // namespace lt
