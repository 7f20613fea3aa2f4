// The line family in 3D: ribbons, their darkening, stairs, the line's front face, and
// areas with their planes and end sides.

#include <gtest/gtest.h>

#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/series/area_series.h"
#include "charting/series/line_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::At;
using test::FlatChart;

// Each added series is painted blue on a 3D chart. The X axis spans exactly from the first to the
// last point, and Y runs from 0 to 10.
class LineSeries3D : public ::testing::Test {
protected:
  LineSeries3D() { chart.SetView3D(true); }
  template <class T>
  T* Add(const std::vector<double>& Values) {
    T* s = chart.Add<T>(Values);
    s->SetSeriesColor(clBlue);
    // Values.size() - 1 is the last point's X, so four values give an X range of 0 to 3 and the
    // end points sit on the axis edges.
    chart.SetRanges(0, static_cast<double>(Values.size()) - 1, 0, 10);
    return s;
  }
  FlatChart chart;
};

// Four points give three segments, and each one is a Plane3D from the later point back to the
// earlier, across StartZ to EndZ. Segment 0 rises from 2 to 8 and is darkened, while segment 1
// falls and stays blue; with Dark3D off, segment 0 is blue too.
TEST_F(LineSeries3D, EverySegmentIsARibbonAcrossTheDepth) {
  auto* s = Add<TLineSeries>({2, 8, 3, 7});
  chart.Paint();
  const std::vector<CanvasCall> planes = chart.SeriesCalls("S", "Plane3D");
  ASSERT_EQ(planes.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TPoint a = At(*s, i), b = At(*s, i + 1);
    EXPECT_EQ(planes[i].Args, (std::vector<int>{b.X, b.Y, a.X, a.Y, s->StartZ, s->EndZ}));
  }
  EXPECT_LT(s->StartZ, s->EndZ);
  // A ribbon climbing more steeply than the view shows its darker underside.
  EXPECT_EQ(planes[0].BrushColor, ApplyDark(clBlue, DarkColorQuantity));
  EXPECT_EQ(planes[1].BrushColor, clBlue);
  s->SetDark3D(false);
  chart.Paint();
  EXPECT_EQ(chart.SeriesCalls("S", "Plane3D")[0].BrushColor, clBlue);
}

// With stairs, each step is drawn as two calls. First comes a tread, a RectangleY at the earlier
// height from the earlier X to the later X. Then comes a riser, a RectangleZ at the later X from
// the earlier height to the later; risers are darkened and treads keep the series colour.
TEST_F(LineSeries3D, StairsAreTreadsAndDarkerRisers) {
  auto* s = Add<TLineSeries>({2, 8, 3});
  s->SetStairs(true);
  chart.Paint();
  std::vector<std::string> drawn;
  for (const CanvasCall& call : chart.SeriesCalls("S"))
    if (call.Op == "RectangleY" || call.Op == "RectangleZ") drawn.push_back(call.ToString());
  auto op = [&](const char* Name, int A, int B, int C) {
    return std::string(Name) + "(" + std::to_string(A) + "," + std::to_string(B) + "," + std::to_string(C) + "," +
           std::to_string(s->StartZ) + "," + std::to_string(s->EndZ) + ")";
  };
  std::vector<std::string> expected;
  for (int i = 0; i < 2; ++i) {
    const TPoint a = At(*s, i), b = At(*s, i + 1);
    expected.push_back(op("RectangleY", a.X, a.Y, b.X));
    expected.push_back(op("RectangleZ", b.X, a.Y, b.Y));
  }
  EXPECT_EQ(drawn, expected);
  const std::vector<CanvasCall> risers = chart.SeriesCalls("S", "RectangleZ");
  EXPECT_EQ(risers[0].BrushColor, ApplyDark(clBlue, DarkColorQuantity));
  EXPECT_EQ(chart.SeriesCalls("S", "RectangleY")[0].BrushColor, clBlue);
}

// LineHeight 5 adds a PlaneFour3D front face at StartZ for each segment, with its lower edge 5
// pixels below the line. A single RectangleZ cap stands at the last point, from its Y to Y+5
// across the depth.
TEST_F(LineSeries3D, LineHeightAddsAFrontFaceAndAnEndCap) {
  auto* s = Add<TLineSeries>({2, 8, 3});
  s->SetLineHeight(5);
  chart.Paint();
  const std::vector<CanvasCall> faces = chart.SeriesCalls("S", "PlaneFour3D");
  ASSERT_EQ(faces.size(), 2u);
  const TPoint a = At(*s, 0), b = At(*s, 1);
  EXPECT_EQ(faces[0].Args, (std::vector<int>{a.X, a.Y, b.X, b.Y, b.X, b.Y + 5, a.X, a.Y + 5, s->StartZ, s->StartZ}));
  const TPoint last = At(*s, 2);
  const std::vector<CanvasCall> caps = chart.SeriesCalls("S", "RectangleZ");
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].Args, (std::vector<int>{last.X, last.Y, last.Y + 5, s->StartZ, s->EndZ}));
}

// The area's front is drawn per segment as a plane at StartZ, from the origin line up to both
// points and back down. GetOriginPos(0) gives that bottom line.
TEST_F(LineSeries3D, AreasArePlanesWithAnEndSide) {
  auto* s = Add<TAreaSeries>({2, 8, 3});
  chart.Paint();
  const int bottom = s->GetOriginPos(0);
  const std::vector<CanvasCall> planes = chart.SeriesCalls("S", "PlaneWithZ");
  ASSERT_EQ(planes.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const TPoint a = At(*s, i), b = At(*s, i + 1);
    EXPECT_EQ(planes[i].Args, (std::vector<int>{a.X, bottom, a.X, a.Y, b.X, b.Y, b.X, bottom, s->StartZ}));
  }
  // The ribbon on top, and the side that closes the area after its last point.
  EXPECT_EQ(chart.SeriesCalls("S", "Plane3D").size(), 2u);
  const std::vector<CanvasCall> sides = chart.SeriesCalls("S", "RectangleZ");
  ASSERT_EQ(sides.size(), 1u);
  const TPoint last = At(*s, 2);
  EXPECT_EQ(sides[0].Args, (std::vector<int>{last.X, last.Y, bottom, s->StartZ, s->EndZ}));
  EXPECT_EQ(sides[0].BrushColor, ApplyDark(clBlue, DarkColorQuantity));
}

TEST_F(LineSeries3D, AGapInAnAreaIsClosedByASide) {
  auto* s = Add<TAreaSeries>({2, 8, 3, 5, 6});
  s->SetNull(3);
  chart.Paint();
  // Point 2 comes before the gap, point 4 after it and is the last.
  std::vector<int> sides;
  // Only each side's X is compared: the one side drawn is at point 2, and point 4 has none.
  for (const CanvasCall& call : chart.SeriesCalls("S", "RectangleZ")) sides.push_back(call.Args[0]);
  EXPECT_EQ(sides, (std::vector<int>{At(*s, 2).X}));
  // Area planes are drawn only for segments 0–1 and 1–2; segments touching the null point 3 draw
  // none.
  EXPECT_EQ(chart.SeriesCalls("S", "PlaneWithZ").size(), 2u);
}

}  // namespace
}  // namespace lt
