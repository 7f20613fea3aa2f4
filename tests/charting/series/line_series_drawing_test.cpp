// The point loop of the line family on the recording canvas: segments, null points,
// stairs, the segment entering from beyond the chart's edge, pointers, and the outline
// and shadow passes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "charting/engine/axis.h"
#include "charting/series/line_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::At;
using test::FlatChart;

// Builds a segment in the same text form as the recorded operations that SeriesOps returns, so
// expected and drawn lines compare as whole strings.
std::string LineOp(const TPoint& A, const TPoint& B) {
  return "Line(" + std::to_string(A.X) + "," + std::to_string(A.Y) + "," + std::to_string(B.X) + "," +
         std::to_string(B.Y) + ")";
}

// The lines between the given pairs of points.
std::vector<std::string> Segments(const TChartSeries& S, const std::vector<std::pair<int, int>>& Pairs) {
  std::vector<std::string> result;
  // Each pair names two point indices, and the segment runs between their pixel positions as the
  // chart last placed them.
  for (auto [a, b] : Pairs) result.push_back(LineOp(At(S, a), At(S, b)));
  return result;
}

// Yields (i, i + 1) for each i from From up to To - 1; for example, Consecutive(1, 5) gives (1,2)
// (2,3) (3,4) (4,5), and From >= To gives an empty list.
std::vector<std::pair<int, int>> Consecutive(int From, int To) {
  std::vector<std::pair<int, int>> result;
  for (int i = From; i < To; ++i) result.emplace_back(i, i + 1);
  return result;
}

TEST(LineSeriesDrawing, NPointsDrawNMinusOneSegments) {
  // With one point, Consecutive(0, 0) is empty, so no segment at all is expected; the values (i *
  // 7) % 5 run 0, 2, 4, 1, 3 and repeat.
  for (int n : {1, 2, 5, 12}) {
    FlatChart chart;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back((i * 7) % 5);
    auto* s = chart.Add<TLineSeries>(values);
    chart.Paint();
    EXPECT_EQ(chart.SeriesOps("S", "Line"), Segments(*s, Consecutive(0, n - 1))) << n << " points";
    // The line is drawn in the series colour with the line pen.
    for (const CanvasCall& call : chart.SeriesCalls("S", "Line")) {
      EXPECT_EQ(call.PenColor, s->GetSeriesColor());
      EXPECT_EQ(call.BrushStyle, bsClear);
    }
  }
}

TEST(LineSeriesDrawing, NullPointsLeaveGapsOrAreSkipped) {
  struct Case {
    TTreatNullsStyle Treat;
    std::vector<int> Nulls;
    std::vector<std::pair<int, int>> Drawn;
  };
  // Tracing the first three cases with point 2 null: tnDontPaint drops both segments that touch
  // it, tnSkip joins 1 straight to 3, and tnIgnore draws every segment. With nulls at 1 and 3
  // under tnDontPaint, points 0 and 2 have no valid neighbour, so only (4,5) remains.
  const Case cases[] = {
      {tnDontPaint, {2}, {{0, 1}, {3, 4}, {4, 5}}},
      {tnSkip, {2}, {{0, 1}, {1, 3}, {3, 4}, {4, 5}}},
      {tnIgnore, {2}, Consecutive(0, 5)},
      {tnDontPaint, {0}, Consecutive(1, 5)},
      {tnSkip, {0}, Consecutive(1, 5)},
      {tnDontPaint, {5}, Consecutive(0, 4)},
      {tnSkip, {2, 3}, {{0, 1}, {1, 4}, {4, 5}}},
      {tnDontPaint, {1, 3}, {{4, 5}}},
      {tnSkip, {0, 1, 2, 3, 4, 5}, {}},
      {tnDontPaint, {0, 1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({1, 4, 2, 5, 3, 6});
    s->SetTreatNulls(c.Treat);
    for (int i : c.Nulls) s->SetNull(i);
    chart.SetRanges(0, 5, 0, 10);
    chart.Paint();
    EXPECT_EQ(chart.SeriesOps("S", "Line"), Segments(*s, c.Drawn))
        << "treat " << c.Treat << ", first null " << c.Nulls.front();
  }
}

TEST(LineSeriesDrawing, PointersOfNullPoints) {
  struct Case {
    TTreatNullsStyle Treat;
    std::vector<int> Nulls;
    std::set<int> Pointers;  // points that get a pointer
  };
  const Case cases[] = {
      {tnDontPaint, {}, {0, 1, 2, 3, 4, 5}},
      {tnDontPaint, {2}, {0, 1, 3, 4, 5}},
      {tnSkip, {2}, {0, 1, 3, 4, 5}},
      {tnIgnore, {2}, {0, 1, 2, 3, 4, 5}},
      // Nothing to show: no pointer, no line, not even one in clNone.
      {tnSkip, {0, 1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({1, 4, 2, 5, 3, 6});
    s->Pointer().Show();
    s->SetTreatNulls(c.Treat);
    for (int i : c.Nulls) s->SetNull(i);
    chart.SetRanges(0, 5, 0, 10);
    chart.Paint();
    std::set<int> drawn;
    for (const CanvasCall& call : chart.SeriesCalls("S", "Rectangle")) {
      EXPECT_NE(call.BrushColor, clNone);
      // A pointer's centre is the midpoint of its rectangle's corners; it is matched against every
      // point's pixel to learn which point it belongs to.
      const TPoint centre{(call.Args[0] + call.Args[2]) / 2, (call.Args[1] + call.Args[3]) / 2};
      for (int i = 0; i < s->Count(); ++i)
        if (At(*s, i) == centre) drawn.insert(i);
    }
    EXPECT_EQ(drawn, c.Pointers) << "treat " << c.Treat;
    // Pointers lie on top of the line that reaches them.
    const std::vector<std::string> ops = chart.SeriesOps("S");
    // The order check needs every point drawn; with nulls, or with nothing drawn, the indices
    // below would not hold.
    if (!c.Nulls.empty() || ops.empty()) continue;
    // The second operation is the first segment and the third a pointer, so the pointer of point 1
    // comes after the line into it.
    EXPECT_EQ(ops[1], LineOp(At(*s, 0), At(*s, 1)));
    EXPECT_EQ(ops[2].rfind("Rectangle", 0), 0u);
  }
}

// A single point, and two points at one position, give no segment with any length, yet each still
// gets its pointer.
TEST(LineSeriesDrawing, OnePointAndTwoPointsAtOnePlaceDrawOnlyPointers) {
  FlatChart chart;
  auto* one = chart.Add<TLineSeries>({3}, "One");
  one->Pointer().Show();
  auto* two = chart.Add<TLineSeries>({}, "Two");
  two->Pointer().Show();
  two->AddXY(2, 5);
  two->AddXY(2, 5);
  chart.SetRanges(0, 5, 0, 10);
  chart.Paint();
  for (const char* name : {"One", "Two"}) {
    EXPECT_TRUE(chart.SeriesCalls(name, "Line").empty()) << name;
    EXPECT_FALSE(chart.SeriesCalls(name, "Rectangle").empty()) << name;
  }
}

TEST(LineSeriesDrawing, PointerStyleOfEachPoint) {
  for (bool backwards : {false, true}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({1, 4, 2, 5});
    s->Pointer().Show();
    // A multiset records any index asked twice, so a repeated call with the same index would fail
    // the comparison below.
    std::multiset<int> asked;
    s->OnGetPointerStyle = [&](TCustomSeries*, int ValueIndex) {
      asked.insert(ValueIndex);
      return ValueIndex % 2 ? psCircle : psRectangle;
    };
    chart.BottomAxis()->SetInverted(backwards);
    chart.Paint();
    // Each point is asked for once, by its own index, whichever way the points are drawn.
    EXPECT_EQ(asked, (std::multiset<int>{0, 1, 2, 3})) << backwards;
    // Odd indices get circles and even ones rectangles, so four points give two of each.
    EXPECT_EQ(chart.SeriesCalls("S", "Ellipse").size(), 2u);
    EXPECT_EQ(chart.SeriesCalls("S", "Rectangle").size(), 2u);
  }
}

TEST(LineSeriesDrawing, StairsStepAlongThenAcross) {
  for (bool inverted : {false, true}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({1, 4, 2});
    s->SetStairs(true);
    s->SetInvertedStairs(inverted);
    chart.SetRanges(0, 2, 0, 5);
    chart.Paint();
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) {
      const TPoint a = At(*s, i), b = At(*s, i + 1);
      // A normal step keeps a's Y up to b's X; an inverted step keeps a's X and rises to b's Y
      // first.
      const TPoint corner = inverted ? TPoint{a.X, b.Y} : TPoint{b.X, a.Y};
      expected.push_back("MoveTo(" + std::to_string(a.X) + "," + std::to_string(a.Y) + ")");
      expected.push_back("LineTo(" + std::to_string(corner.X) + "," + std::to_string(corner.Y) + ")");
      expected.push_back("LineTo(" + std::to_string(b.X) + "," + std::to_string(b.Y) + ")");
    }
    std::vector<std::string> drawn;
    for (const std::string& op : chart.SeriesOps("S"))
      if (op.rfind("MoveTo", 0) == 0 || op.rfind("LineTo", 0) == 0) drawn.push_back(op);
    EXPECT_EQ(drawn, expected) << (inverted ? "inverted" : "normal");
  }
}

// Values 0, 10, 20 ... at X 0, 1, 2 ...; the bottom axis starts between points 2 and 3.
struct EnteringCase {
  bool Inverted = false;
  bool Stairs = false;
  bool Logarithmic = false;
  std::vector<double> Values;
  // With X running from 2.5, the edge lies half way between points 2 and 3: linear gives 25,
  // stairs keep point 2's 20, and the logarithmic case takes the middle of log 10 and log 1000,
  // which is 100.
  double EdgeValue;  // the value at the chart's edge
};

TEST(LineSeriesDrawing, SegmentEnteringFromBeyondTheEdge) {
  const EnteringCase cases[] = {
      {false, false, false, {0, 10, 20, 30, 40, 50}, 25},
      {true, false, false, {0, 10, 20, 30, 40, 50}, 25},
      {false, true, false, {0, 10, 20, 30, 40, 50}, 20},
      // Logarithmic: interpolated on the logarithms; a value at or below 0 gives 0.
      {false, false, true, {1, 1, 10, 1000, 1000, 1000}, 100},
      {false, false, true, {1, 1, 0, 1000, 1000, 1000}, 0},
  };
  for (const EnteringCase& c : cases) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>(c.Values);
    // The logarithmic axis starts at 1 so that its range holds no value at or below 0.
    chart.SetRanges(2.5, 5, c.Logarithmic ? 1 : 0, c.Logarithmic ? 10000 : 60);
    chart.LeftAxis()->SetLogarithmic(c.Logarithmic);
    chart.BottomAxis()->SetInverted(c.Inverted);
    s->SetStairs(c.Stairs);
    chart.Paint();
    // Point 3 is the first inside the range, and the segment from point 2 is drawn from the edge
    // onwards.
    ASSERT_EQ(s->FirstValueIndex, 3);
    const TRect& r = chart.ChartRect;
    // An inverted bottom axis puts the start of its range at the right edge.
    const int edgeX = c.Inverted ? r.Right : r.Left;
    const int edgeY = chart.LeftAxis()->CalcYPosValue(c.EdgeValue);
    int x0 = 0, y0 = 0;
    if (c.Stairs) {
      const std::vector<CanvasCall> moves = chart.SeriesCalls("S", "MoveTo");
      ASSERT_FALSE(moves.empty());
      x0 = moves[0].Args[0];
      y0 = moves[0].Args[1];
    } else {
      const std::vector<CanvasCall> lines = chart.SeriesCalls("S", "Line");
      // Points 3, 4 and 5 give two segments inside the range, and the entering one makes three.
      ASSERT_EQ(lines.size(), 3u);
      // Drawn backwards, the entering segment comes last.
      const CanvasCall& entering = lines[c.Inverted ? 2 : 0];
      x0 = entering.Args[0];
      y0 = entering.Args[1];
      EXPECT_EQ((TPoint{entering.Args[2], entering.Args[3]}), At(*s, 3));
    }
    EXPECT_EQ(x0, edgeX);
    // A tolerance of one pixel allows for rounding of the interpolated value.
    EXPECT_NEAR(y0, edgeY, 1) << "edge value " << c.EdgeValue;
  }
}

TEST(LineSeriesDrawing, OutlineIsDrawnFirstAsAWiderLine) {
  FlatChart chart;
  auto* s = chart.Add<TLineSeries>({1, 3, 2, 4});
  s->SetSeriesColor(clBlue);
  s->LinePen().SetWidth(3);
  s->OutLine().Show();
  s->OutLine().SetWidth(2);
  s->OutLine().SetColor(clRed);
  chart.Paint();
  const std::vector<CanvasCall> lines = chart.SeriesCalls("S", "Line");
  // Three segments drawn twice: first the outline pass, then the line itself.
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool outline = i < 3;
    // The outline pen is the line's width plus the outline width on each side: 3 + 2 * 2 = 7.
    EXPECT_EQ(lines[i].PenWidth, outline ? 7 : 3) << i;
    EXPECT_EQ(lines[i].PenColor, outline ? clRed : clBlue) << i;
  }
  // Everything is as before the pass.
  EXPECT_EQ(s->LinePen().Width(), 3);
  EXPECT_EQ(s->GetSeriesColor(), clBlue);
  EXPECT_EQ(s->SeriesColor(), clBlue);
  EXPECT_EQ(s->OutLine().Width(), 2);
}

TEST(LineSeriesDrawing, ShadowDrawsTheSeriesShiftedWithoutPointers) {
  FlatChart chart;
  auto* s = chart.Add<TLineSeries>({1, 3, 2, 4});
  s->Pointer().Show();
  s->Shadow().SetSize(3);
  s->Shadow().SetColor(clGray);
  chart.SetRanges(0, 3, 0, 5);
  chart.Paint();
  const std::vector<CanvasCall> lines = chart.SeriesCalls("S", "Line");
  ASSERT_EQ(lines.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    const TPoint a = At(*s, i), b = At(*s, i + 1);
    // The shadow is the series moved by the shadow size, 3 pixels right and 3 down, in the shadow
    // colour, and is drawn before the normal pass.
    EXPECT_EQ(lines[i].ToString(), LineOp({a.X + 3, a.Y + 3}, {b.X + 3, b.Y + 3}));
    EXPECT_EQ(lines[i].PenColor, clGray);
    EXPECT_EQ(lines[i + 3].ToString(), LineOp(a, b));
  }
  // The shadow pass drew no pointer; the normal pass drew all four.
  const std::vector<std::string> ops = chart.SeriesOps("S");
  const auto firstPointer = std::find_if(ops.begin(), ops.end(), [](const std::string& op) {
    return op.rfind("Rectangle", 0) == 0;
  });
  // The first pointer comes after the last shadow segment, so no pointer belongs to the shadow
  // pass.
  EXPECT_GT(firstPointer - ops.begin(), std::find(ops.begin(), ops.end(), lines[2].ToString()) - ops.begin());
  EXPECT_EQ(chart.SeriesCalls("S", "Rectangle").size(), 4u);
  EXPECT_TRUE(s->Pointer().Visible());
  // The shadow pass leaves the axis mapping as it was: value 0 still maps to the chart's left
  // edge.
  EXPECT_EQ(chart.BottomAxis()->CalcXPosValue(0), chart.ChartRect.Left);
}

TEST(LineSeriesDrawing, ColourOfEachSegment) {
  struct Case {
    bool ColorEachLine;
    TColor Expected;  // of the segment into point 1
  };
  // With ColorEachLine, the segment into point 1 takes that point's own colour; without it, the
  // series colour.
  for (const Case& c : {Case{true, clRed}, Case{false, clBlue}}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({1, 2});
    s->SetSeriesColor(clBlue);
    s->SetValueColor(1, clRed);
    s->SetColorEachLine(c.ColorEachLine);
    chart.Paint();
    const std::vector<CanvasCall> lines = chart.SeriesCalls("S", "Line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].PenColor, c.Expected);
  }
}

}  // namespace
}  // namespace lt
