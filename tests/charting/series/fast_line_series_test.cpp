// The fast-line series on a chart: which segments it draws (pixel repeats, the point
// before the visible range, nulls, stairs), drawing a new point at once, its click test,
// margins, colours and copies.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "charting/canvas/vod_globals.h"
#include "charting/core/scope_exit.h"
#include "charting/chart/custom_chart.h"
#include "charting/series/fast_line_series.h"
#include "platform/graphics/bitmap.h"
#include "series_fixture.h"

namespace lt {
namespace {

using Points = std::vector<std::pair<double, double>>;

class FastLine : public ::testing::Test {
protected:
  void SetUp() override {
    s.SetTitle("F");
    chart.AddSeries(&s);
  }

  void Add(const Points& P) {
    for (const auto& [x, y] : P) s.AddXY(x, y);
  }
  std::vector<std::string> Paint() {
    chart.Recording->Clear();
    chart.Paint();
    return chart.DrawnOps("F");
  }
  std::string At(const char* Op, double X, double Y) const {
    return std::string(Op) + "(" + std::to_string(chart.Px(X)) + "," + std::to_string(chart.Py(Y)) + ")";
  }
  std::string M(double X, double Y) const { return At("MoveTo", X, Y); }
  std::string L(double X, double Y) const { return At("LineTo", X, Y); }
  // Moves ('M') and lines ('L') to values, as the calls they draw.
  struct Step {
    char Op;
    double X, Y;
  };
  std::vector<std::string> Calls(const std::vector<Step>& Steps) const {
    std::vector<std::string> calls;
    for (const Step& step : Steps) calls.push_back(step.Op == 'M' ? M(step.X, step.Y) : L(step.X, step.Y));
    return calls;
  }
  int CountOf(const std::vector<std::string>& Ops, const std::string& Prefix) const {
    return static_cast<int>(std::count_if(Ops.begin(), Ops.end(), [&](const std::string& op) {
      return op.rfind(Prefix, 0) == 0;
    }));
  }

  test::FixedRectChart chart;
  TFastLineSeries s{nullptr};
};

TEST_F(FastLine, TenThousandPointsOverThreeHundredColumns) {
  // X spans the whole axis, so the points fall into the 300 pixel columns of the chart.
  for (int i = 0; i < 10000; ++i) s.AddXY(i * 100.0 / 9999, (i * 37) % 100);
  s.SetDrawAllPoints(false);
  const std::vector<std::string> sparse = Paint();
  ASSERT_EQ(chart.ChartRect.Right - chart.ChartRect.Left + 1, 300);
  EXPECT_LE(CountOf(sparse, "LineTo"), 300);
  EXPECT_GE(CountOf(sparse, "LineTo"), 290);
  // Drawing every point still skips none of a column's different heights.
  s.SetDrawAllPoints(true);
  EXPECT_GT(CountOf(Paint(), "LineTo"), 3000);
}

TEST_F(FastLine, PointsInOrderOfXDrawWhatPointsOutOfOrderDraw) {
  // Runs of a column's points of every length, with nulls inside and at the ends of runs;
  // the same points in a list that is not kept in order are looked at one by one. In
  // order, the next column is searched for: skipped to without DrawAllPoints, its points
  // placed together with it.
  std::uint32_t noise = 99;
  for (int i = 0; i < 3000; ++i) {
    noise = noise * 1103515245u + 12345u;
    const double x = (i / 7) * 0.2 + (i % 7) * 0.001 * (noise >> 28);
    if (noise % 13 == 0)
      s.AddNullXY(x, (noise >> 8) % 100);
    else
      s.AddXY(x, (noise >> 8) % 100);
  }
  TFastLineSeries unordered(nullptr);
  unordered.XValues()->SetOrder(loNone);
  unordered.AssignValues(&s);
  ASSERT_EQ(unordered.Count(), s.Count());
  for (int i = 0; i < s.Count(); ++i) ASSERT_EQ(unordered.IsNull(i), s.IsNull(i));
  for (bool drawAll : {false, true}) {
    s.SetDrawAllPoints(drawAll);
    for (bool inverted : {false, true}) {
      chart.BottomAxis()->SetInverted(inverted);
      for (TTreatNullsStyle treat : {tnDontPaint, tnSkip, tnIgnore}) {
        s.SetTreatNulls(treat);
        const std::vector<std::string> searched = Paint();
        s.SetActive(false);
        unordered.SetTitle("F");
        unordered.SetTreatNulls(treat);
        unordered.SetDrawAllPoints(drawAll);
        chart.AddSeries(&unordered);
        EXPECT_EQ(Paint(), searched) << "DrawAllPoints " << drawAll << ", inverted " << inverted << ", treat "
                                     << static_cast<int>(treat);
        chart.RemoveSeries(&unordered);
        s.SetActive(true);
      }
    }
  }
}

TEST_F(FastLine, PointsOnTheSamePixel) {
  struct Case {
    bool DrawAll;
    std::vector<Step> Expected;
  };
  // A vertical run in one column, with an exact repeat of the pixel before.
  Add({{10, 10}, {10, 20}, {10, 20}, {10, 30}, {20, 30}});
  const Case cases[] = {
      {true, {{'M', 10, 10}, {'L', 10, 20}, {'L', 10, 30}, {'L', 20, 30}}},
      {false, {{'M', 10, 10}, {'L', 20, 30}}},
  };
  for (const Case& c : cases) {
    s.SetDrawAllPoints(c.DrawAll);
    const std::vector<std::string> ops = Paint();
    EXPECT_EQ(ops, Calls(c.Expected)) << "DrawAllPoints " << c.DrawAll;
  }
}

TEST_F(FastLine, EntersFromThePointBeforeTheVisibleRange) {
  for (int i = 0; i < 10; ++i) s.AddXY(i * 10, i * 10);
  chart.BottomAxis()->SetMinMax(45, 85);
  const std::vector<std::string> ops = Paint();
  EXPECT_EQ(s.FirstValueIndex, 5);
  // From point 4 outside on the left to point 9, the first one past the right edge.
  EXPECT_EQ(ops, (std::vector{M(40, 40), L(50, 50), L(60, 60), L(70, 70), L(80, 80), L(90, 90)}));
}

TEST_F(FastLine, NullPoints) {
  for (int i = 0; i < 7; ++i) {
    if (i == 3)
      s.AddNullXY(30, 30);
    else
      s.AddXY(i * 10, i * 10);
  }
  struct Case {
    TTreatNullsStyle Treat;
    std::vector<Step> Expected;
  };
  const Case cases[] = {
      // The line ends at 2; the pen moves to 3 and 4 and the line goes on from 4.
      {tnDontPaint,
       {{'M', 0, 0}, {'L', 10, 10}, {'L', 20, 20}, {'M', 30, 30}, {'M', 40, 40}, {'L', 50, 50}, {'L', 60, 60}}},
      // The null point stays where the line was; the line goes on from there.
      {tnSkip, {{'M', 0, 0}, {'L', 10, 10}, {'L', 20, 20}, {'M', 20, 20}, {'L', 40, 40}, {'L', 50, 50}, {'L', 60, 60}}},
      // Through the null point's stored value.
      {tnIgnore,
       {{'M', 0, 0}, {'L', 10, 10}, {'L', 20, 20}, {'L', 30, 30}, {'L', 40, 40}, {'L', 50, 50}, {'L', 60, 60}}},
  };
  EXPECT_EQ(s.TreatNulls(), tnIgnore);
  for (const Case& c : cases) {
    s.SetTreatNulls(c.Treat);
    const std::vector<std::string> ops = Paint();
    EXPECT_EQ(ops, Calls(c.Expected)) << "TreatNulls " << static_cast<int>(c.Treat);
  }
}

TEST_F(FastLine, Stairs) {
  Add({{10, 10}, {30, 50}, {60, 20}});
  s.SetStairs(true);
  std::vector<std::string> ops = Paint();
  EXPECT_EQ(ops, (std::vector{M(10, 10), L(30, 10), L(30, 50), L(60, 50), L(60, 20)}));
  s.SetInvertedStairs(true);
  ops = Paint();
  EXPECT_EQ(ops, (std::vector{M(10, 10), L(10, 50), L(30, 50), L(30, 20), L(60, 20)}));
}

TEST_F(FastLine, NothingToDrawReadsNoPoint) {
  // An empty series on a painted chart, and a drawing pass asked of it directly, with
  // the range unset and with a range left from before the points went.
  EXPECT_TRUE(Paint().empty());
  chart.Recording->Clear();
  s.DrawAllValues();
  s.FirstValueIndex = 0;
  s.LastValueIndex = 3;
  s.DrawAllValues();
  EXPECT_TRUE(chart.Ops().empty());
  EXPECT_EQ(s.Clicked(20, 20), -1);
}

TEST_F(FastLine, NewPointDrawnAtOnceWithoutAutoRepaint) {
  Add({{0, 0}, {10, 10}});
  Paint();
  std::vector<int> added;
  s.OnAfterAdd = [&](TChartSeries*, int ValueIndex) { added.push_back(ValueIndex); };
  // Automatic repaint: no drawing, a repaint asked for.
  chart.Recording->Clear();
  int invalidations = chart.Invalidations;
  s.AddXY(20, 40);
  EXPECT_TRUE(chart.Ops().empty());
  EXPECT_GT(chart.Invalidations, invalidations);
  // Off: one segment from the point before, and no repaint.
  s.SetAutoRepaint(false);
  invalidations = chart.Invalidations;
  s.AddXY(30, 20);
  EXPECT_EQ(chart.Ops(), (std::vector{M(20, 40), L(30, 20)}));
  EXPECT_EQ(chart.Invalidations, invalidations);
  EXPECT_EQ(added, (std::vector{2, 3}));
  EXPECT_EQ(chart.Recording->Calls("LineTo")[0].PenColor, s.LinePen().Color());
  // The first point of a series has no segment.
  s.Clear();
  chart.Recording->Clear();
  s.AddXY(50, 50);
  EXPECT_EQ(chart.Ops(), (std::vector{M(50, 50)}));
  // An inactive series draws nothing.
  s.SetActive(false);
  chart.Recording->Clear();
  s.AddXY(60, 60);
  EXPECT_TRUE(chart.Ops().empty());
}

TEST_F(FastLine, FastPenRecoloursTheDevicePen) {
  Add({{0, 0}, {10, 10}});
  Paint();
  s.SetAutoRepaint(false);
  s.LinePen().SetWidth(3);
  s.LinePen().SetColor(clRed);
  // Without the system's pen-colour function there is no fast pen.
  s.SetFastPen(true);
  EXPECT_FALSE(s.FastPen());

  int recoloured = 0;
  VodSetDCPenColor = [&](TCanvas* DC, TColor Color) {
    ++recoloured;
    const TColor old = DC->Pen().Color();
    DC->Pen().SetColor(Color);
    return old;
  };
  const ScopeExit restore([] { VodSetDCPenColor = nullptr; });
  s.SetFastPen(true);
  EXPECT_TRUE(s.FastPen());
  chart.Recording->Clear();
  s.AddXY(20, 20);
  const std::vector<test::CanvasCall> lines = chart.Recording->Calls("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].PenWidth, 1);
  EXPECT_EQ(lines[0].PenColor, clRed);
  EXPECT_EQ(recoloured, 1);
  // Without it the line pen itself is selected.
  s.SetFastPen(false);
  chart.Recording->Clear();
  s.AddXY(30, 30);
  EXPECT_EQ(chart.Recording->Calls("LineTo")[0].PenWidth, 3);
}

TEST_F(FastLine, ClickedPointsAndSegments) {
  Add({{10, 10}, {40, 70}, {70, 30}});
  EXPECT_EQ(s.Clicked(0, 0), -1);  // not painted yet: no visible range
  Paint();
  const TPoint p0{chart.Px(10), chart.Py(10)}, p1{chart.Px(40), chart.Py(70)}, p2{chart.Px(70), chart.Py(30)};
  auto mid = [](TPoint A, TPoint B) { return TPoint{(A.X + B.X) / 2, (A.Y + B.Y) / 2}; };
  struct Case {
    bool Stairs;
    bool Inverted;
    TPoint Mouse;
    int Expected;
  };
  const Case cases[] = {
      {false, false, p1, 1},
      {false, false, p2, 2},
      {false, false, mid(p0, p1), 0},
      {false, false, mid(p1, p2), 1},
      {false, false, {p1.X, p1.Y + 20}, -1},
      // Stairs: across at the earlier height, then up or down at the later X.
      {true, false, {p1.X, p0.Y}, 0},
      {true, false, mid({p1.X, p0.Y}, p1), 0},
      {true, false, mid(p0, {p1.X, p0.Y}), 0},
      {true, false, mid(p0, p1), -1},
      // Inverted stairs: up or down first, then across at the later height.
      {true, true, {p0.X, p1.Y}, 0},
      {true, true, mid({p0.X, p1.Y}, p1), 0},
      {true, true, {p1.X, p0.Y}, -1},
  };
  for (const Case& c : cases) {
    s.SetStairs(c.Stairs);
    s.SetInvertedStairs(c.Inverted);
    EXPECT_EQ(s.Clicked(c.Mouse.X, c.Mouse.Y), c.Expected)
        << c.Mouse.X << "," << c.Mouse.Y << " stairs " << c.Stairs << " inverted " << c.Inverted;
  }
}

TEST_F(FastLine, MarginsGrowWithThePen) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {6, 4}};
  for (const auto& [width, grow] : cases) {
    s.LinePen().SetWidth(width);
    int left = -1, right = -1, top = -1, bottom = -1;
    s.CalcHorizMargins(left, right);
    s.CalcVerticalMargins(top, bottom);
    EXPECT_EQ(std::vector({left, right, top, bottom}), std::vector(4, grow)) << "width " << width;
  }
}

TEST_F(FastLine, SeriesColourAndLinePenStayEqual) {
  // The chart gave the series its colour, and so the line its pen colour.
  EXPECT_NE(s.GetSeriesColor(), clAutoColor);
  EXPECT_EQ(s.LinePen().Color(), s.GetSeriesColor());
  s.SetSeriesColor(clBlue);
  EXPECT_EQ(s.LinePen().Color(), clBlue);
  TChartPen pen(nullptr);
  pen.SetColor(clRed);
  pen.SetWidth(2);
  s.SetPen(&pen);
  EXPECT_EQ(s.GetSeriesColor(), clRed);
  EXPECT_EQ(s.LinePen().Width(), 2);
}

TEST_F(FastLine, ThreeDimensionalLinesAtTheMiddleDepth) {
  Add({{10, 10}, {20, 30}});
  chart.SetView3D(true);
  const std::vector<std::string> ops = Paint();
  ASSERT_EQ(ops.size(), 2u);
  const std::string z = "," + std::to_string(s.MiddleZ) + ")";
  EXPECT_EQ(ops[0], "MoveTo3D(" + std::to_string(chart.Px(10)) + "," + std::to_string(chart.Py(10)) + z);
  EXPECT_EQ(ops[1], "LineTo3D(" + std::to_string(chart.Px(20)) + "," + std::to_string(chart.Py(30)) + z);
}

TEST_F(FastLine, LegendSymbolIsAHorizontalLine) {
  chart.Recording->Clear();
  s.DrawLegendShape(-1, {10, 10, 30, 21});
  EXPECT_EQ(chart.Ops(), (std::vector<std::string>{"DoHorizLine(10,30,15)"}));
}

TEST_F(FastLine, AssignCopiesTheFlags) {
  TFastLineSeries source(nullptr);
  source.SetAutoRepaint(false);
  source.SetDrawAllPoints(false);
  source.SetIgnoreNulls(false);
  source.SetInvertedStairs(true);
  source.SetStairs(true);
  source.SetTreatNulls(tnSkip);
  source.AddXY(1, 2);
  s.Assign(&source);
  EXPECT_FALSE(s.AutoRepaint());
  EXPECT_FALSE(s.DrawAllPoints());
  EXPECT_FALSE(s.IgnoreNulls());
  EXPECT_TRUE(s.InvertedStairs());
  EXPECT_TRUE(s.Stairs());
  EXPECT_EQ(s.TreatNulls(), tnSkip);
  EXPECT_EQ(s.Count(), 1);
}

// Drawing every point of a long series in order of X: on an image, where the canvas joins
// a column's lines into their span, what is drawn is pixel for pixel what drawing the
// same points one by one draws (a list not kept in order is drawn that way).
TEST(FastLineImage, ColumnsOfManyPointsDrawWhatEveryPointDraws) {
  const auto draw = [](bool ordered, bool inverted, bool logarithmic, int penWidth) {
    TChart chart{nullptr};
    chart.SetBounds(0, 0, 320, 200);
    chart.SetView3D(false);
    chart.Legend().SetVisible(false);
    chart.LeftAxis()->SetInverted(inverted);
    chart.LeftAxis()->SetLogarithmic(logarithmic);
    auto* line = new TFastLineSeries(&chart);
    line->SetSeriesColor(clBlue);
    line->LinePen().SetWidth(penWidth);
    line->SetDrawAllPoints(true);
    if (!ordered) line->XValues()->SetOrder(loNone);
    // Columns of a few to hundreds of points: a slow walk with spikes up and down, runs
    // of one value and points exactly on the column's first or last height.
    std::uint32_t noise = 7;
    double y = 500;
    for (int i = 0; i < 20000; ++i) {
      noise = noise * 1103515245u + 12345u;
      if (noise % 97 == 0) y = 1 + (noise >> 16) % 1000;
      else if (noise % 5 != 0) y = std::clamp(y + static_cast<int>((noise >> 20) % 21) - 10, 1.0, 1000.0);
      line->AddXY(i * i / 20000.0, y);
    }
    line->SetParentChart(&chart);
    return chart.VodCreateBitmap()->Image().convertToFormat(QImage::Format_RGB32);
  };
  for (bool inverted : {false, true})
    for (bool logarithmic : {false, true})
      for (int penWidth : {1, 2}) {
        const QImage joined = draw(true, inverted, logarithmic, penWidth);
        EXPECT_EQ(joined, draw(false, inverted, logarithmic, penWidth))
            << "inverted " << inverted << ", logarithmic " << logarithmic << ", pen " << penWidth;
      }
}

}  // namespace
}  // namespace lt
