// How a pie draws on the recording canvas and in its pixels: flat, donut and 3D slices,
// exploded and deep slices, their order in 3D, brushes and pens, marks with legs, the
// click test and the legend symbols.

#include <cctype>
#include <memory>
#include <numbers>

#include <QImage>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "series_fixture.h"

namespace lt::test {
namespace {

constexpr double Pi = std::numbers::pi;

using PieDrawing = PieChart;

// The slices in the order they were drawn.
std::vector<int> SliceEntities(const PaintedChart& Chart) {
  // Keeps only entity names whose first character is a digit, read as slice indexes; any other
  // entities the chart records are skipped. The cast to unsigned char keeps std::isdigit defined
  // for any byte value.
  std::vector<int> result;
  for (const std::string& entity : Chart.Entities())
    if (!entity.empty() && std::isdigit(static_cast<unsigned char>(entity[0]))) result.push_back(std::stoi(entity));
  return result;
}

// Reduces each recorded call to its integer arguments, so a whole sequence of calls can be
// compared with one nested initializer.
std::vector<std::vector<int>> Args(const std::vector<CanvasCall>& Calls) {
  std::vector<std::vector<int>> result;
  for (const CanvasCall& call : Calls) result.push_back(call.Args);
  return result;
}

TEST_F(PieDrawing, FlatSlicesRunCounterClockwiseFromThreeOClock) {
  TPieSeries* pie = AddPie({10, 20, 30, 40});
  chart.Paint();
  // Each Pie call passes the bounding rectangle, then the start and end points of the arc. With a
  // total of 100, the first slice spans 36 degrees: its end is (200 + 187·cos 36°, 150 − 137·sin
  // 36°) ≈ (351, 69). Screen Y grows downward, so angles run counter-clockwise. The last slice
  // ends back at (387, 150).
  EXPECT_EQ(Args(chart.Recording->Calls("Pie")), (std::vector<std::vector<int>>{{13, 13, 387, 287, 387, 150, 351, 69},
                                                                               {13, 13, 387, 287, 351, 69, 142, 20},
                                                                               {13, 13, 387, 287, 142, 20, 49, 231},
                                                                               {13, 13, 387, 287, 49, 231, 387, 150}}));
  EXPECT_EQ(SliceEntities(chart), (std::vector<int>{0, 1, 2, 3}));
  // A rotation of 90 degrees moves the first slice's start to the top, (200, 13). Its end moves to
  // 126 degrees: (200 − 110, 150 − 111) = (90, 39).
  pie->SetRotationAngle(90);
  chart.Paint();
  EXPECT_EQ(chart.Recording->Calls("Pie")[0].Args, (std::vector<int>{13, 13, 387, 287, 200, 13, 90, 39}));
}

TEST_F(PieDrawing, ASliceTooThinToShowIsLeftOutButAWholePieIsDrawn) {
  // The slice of 1 takes about 0.00036 degrees of a total just over 1e6, too small for any pixel.
  // Only the big slice is drawn, and its start and end points coincide at (387, 150), so it is a
  // full circle.
  AddPie({1, 1e6});
  chart.Paint();
  ASSERT_EQ(chart.Recording->Calls("Pie").size(), 1u);
  EXPECT_EQ(chart.Recording->Calls("Pie")[0].Args, (std::vector<int>{13, 13, 387, 287, 387, 150, 387, 150}));
  // A second chart with a single point checks that a pie of one value still issues exactly one Pie
  // call.
  PaintedChart single;
  single.SetView3D(false);
  auto* pie = new TPieSeries(&single);
  pie->SetParentChart(&single);
  pie->Add(5);
  single.Paint();
  EXPECT_EQ(single.Recording->Calls("Pie").size(), 1u);
}

TEST_F(PieDrawing, DonutSlicesLeaveTheirZerosOut) {
  TPieSeries* pie = AddPie({1, 0, 1});
  pie->SetDonutPercent(40);
  chart.Paint();
  // With a donut percent set, slices go through Donut instead of Pie.
  EXPECT_TRUE(chart.Recording->Calls("Pie").empty());
  // Donut arguments are the centre, the two radii, the start and end angles in hundredths of a
  // radian, and the hole percent times 100. The zero point spans no angle and is skipped, so the
  // second call starts where the first ends, at 314.
  EXPECT_EQ(Args(chart.Recording->Calls("Donut")),
            (std::vector<std::vector<int>>{{200, 150, 187, 137, 0, 314, 4000}, {200, 150, 187, 137, 314, 628, 4000}}));
}

TEST_F(PieDrawing, AnExplodedSliceShrinksThePieAndMovesOutAlongItsMiddle) {
  TPieSeries* pie = AddPie({10, 20, 30, 40});
  // Explodes slice 3 (216 to 360 degrees, middle 288) by 20 percent.
  pie->ExplodedSlice().Put(3, 20);
  chart.Paint();
  // The offset at the full radii (12, 26 down) shrinks each side by half of it.
  EXPECT_EQ(pie->CircleRect(), (TRect{19, 26, 381, 274}));
  EXPECT_TRUE(pie->ExplodeInEffect());
  int dx = 0, dy = 0;
  // The offset is taken from the shrunk radii 181 and 124. X is 0.2 · 181 · cos 288° ≈ 11. Y is
  // 0.2 · 124 · sin 288° ≈ −24, negative because it points down the screen.
  pie->CalcExplodedOffset(3, dx, dy);
  EXPECT_EQ(dx, 11);
  EXPECT_EQ(dy, -24);
  const std::vector<CanvasCall> pies = chart.Recording->Calls("Pie");
  ASSERT_EQ(pies.size(), 4u);
  EXPECT_EQ(std::vector<int>(pies[0].Args.begin(), pies[0].Args.begin() + 4), (std::vector<int>{19, 26, 381, 274}));
  // The exploded slice's rectangle is the circle rectangle moved by the offset. The Y sign is
  // flipped for screen space: (19 + 11, 26 + 24, 381 + 11, 274 + 24).
  EXPECT_EQ(std::vector<int>(pies[3].Args.begin(), pies[3].Args.begin() + 4), (std::vector<int>{30, 50, 392, 298}));
  // A slice with no explode entry gets a zero offset.
  pie->CalcExplodedOffset(0, dx, dy);
  EXPECT_EQ((TPoint{dx, dy}), (TPoint{0, 0}));
}

TEST_F(PieDrawing, ThreeDSlicesDrawBackToFrontWithTheirCutSides) {
  chart.SetView3D(true);
  TPieSeries* pie = AddPie({1, 1, 1});
  // Three equal slices over 180 degrees take 60 degrees each, which is 105 hundredths of a radian.
  pie->SetAngleSize(180);
  // Slice 1 is given half the pie's depth.
  pie->SliceDepth().Put(1, 50);
  chart.Paint();
  const std::vector<CanvasCall> slices = chart.Recording->Calls("Pie3D");
  ASSERT_EQ(slices.size(), 3u);
  const int depth = chart.SeriesWidth3D();
  // The 3D depth must be positive, or the depth checks below would pass trivially.
  ASSERT_GT(depth, 0);
  // Middles at 30, 90 and 150 degrees: the one nearest 45 (the back) first.
  const int starts[] = {0, 105, 209};
  const int ends[] = {105, 209, 314};
  for (int i = 0; i < 3; ++i) {
    // Args[6] and Args[7] hold the start and end angles in hundredths of a radian, and Args[4]
    // holds the front Z. Here the drawing order matches the index order because the slices'
    // distances from 45 degrees are 15, 45 and 105.
    EXPECT_EQ(slices[i].Args[6], starts[i]) << i;
    EXPECT_EQ(slices[i].Args[7], ends[i]) << i;
    EXPECT_EQ(slices[i].Args[4], 0) << i;
  }
  // Slice depths make slices move: every slice shows its sides; the middle one is half deep.
  EXPECT_EQ(slices[0].Args[5], depth);
  // A 50 percent slice depth is rounded from half the series depth.
  EXPECT_EQ(slices[1].Args[5], Round(50 * depth * 0.01));
  // Args[9] tells whether a slice draws its cut sides. When any slice has its own depth, every
  // slice draws them.
  for (const CanvasCall& slice : slices) EXPECT_EQ(slice.Args[9], 1);

  // Without moving slices only the first and last show their cut sides.
  pie->SliceDepth().Clear();
  // With the depth list cleared, only the first and last slices (the two ends of the half pie)
  // draw their cut sides.
  chart.Paint();
  const std::vector<CanvasCall> cut = chart.Recording->Calls("Pie3D");
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0].Args[9], 1);
  EXPECT_EQ(cut[1].Args[9], 0);
  EXPECT_EQ(cut[2].Args[9], 1);
  EXPECT_EQ(cut[0].Args[8], 1);  // Dark3D
}

TEST_F(PieDrawing, ExplodedThreeDSlicesSortByTheirDistanceFromTheBack) {
  struct Case {
    int Rotation;
    std::vector<int> Order;
  };
  // Middles at 45, 135, 225 and 315 degrees plus the rotation; the back is at 90.
  for (const Case& c : {Case{10, {0, 1, 3, 2}}, Case{100, {3, 0, 2, 1}}, Case{300, {1, 2, 0, 3}}}) {
    // A fresh chart per case keeps its default view, which this test reads as a 3D pie.
    PaintedChart view;
    auto* pie = new TPieSeries(&view);
    pie->SetParentChart(&view);
    pie->Marks().SetVisible(false);
    for (int i = 0; i < 4; ++i) {
      pie->Add(1);
      // Every slice is exploded, which triggers the sort by distance.
      pie->ExplodedSlice().Put(i, 10);
    }
    pie->SetRotationAngle(c.Rotation);
    view.Paint();
    EXPECT_EQ(SliceEntities(view), c.Order) << "rotation " << c.Rotation;
  }
  // A whole 3D pie draws in index order.
  chart.SetView3D(true);
  // Without exploded slices the pie is not sorted, even in 3D.
  AddPie({1, 1, 1});
  chart.Paint();
  EXPECT_EQ(SliceEntities(chart), (std::vector<int>{0, 1, 2}));
}

TEST_F(PieDrawing, ACanvasThatTurnsTheChartItselfDrawsInIndexOrder) {
  chart.SetView3D(true);
  // A canvas that rotates the whole scene itself skips the back-to-front sort, despite the
  // exploded slice.
  chart.Recording->FullRotation = true;
  TPieSeries* pie = AddPie({1, 1, 1, 1});
  pie->SetAngleSize(180);
  pie->ExplodedSlice().Put(0, 20);
  pie->Marks().SetVisible(true);
  chart.Paint();
  EXPECT_EQ(SliceEntities(chart), (std::vector<int>{0, 1, 2, 3}));
  // Its slices move the other way round, and marks stand at the front.
  int dx = 0, dy = 0;
  // On such a canvas, the first slice's offset is negative on both axes.
  pie->CalcExplodedOffset(0, dx, dy);
  EXPECT_LT(dx, 0);
  EXPECT_LT(dy, 0);
  // Marks are placed at the pie's front Z.
  EXPECT_EQ(pie->Marks().ZPosition, pie->StartZ);
}

TEST_F(PieDrawing, PatternsHatchEachSliceAndDarkPenOutlinesInItsColour) {
  TPieSeries* pie = AddPie({1, 1, 1, 1, 1, 1, 1}, {clRed, clGreen, clBlue, clRed, clGreen, clBlue, clRed});
  pie->SetUsePatterns(true);
  pie->SetDarkPen(32);
  chart.Paint();
  const std::vector<CanvasCall> slices = chart.Recording->Calls("Pie");
  ASSERT_EQ(slices.size(), 7u);
  // Pattern styles follow the point index through six hatches, then repeat, so the seventh slice
  // is horizontal again.
  const TBrushStyle styles[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross, bsHorizontal};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(slices[i].BrushStyle, styles[i]) << i;
    EXPECT_EQ(slices[i].BrushColor, pie->GetValueColor(i)) << i;
    // A DarkPen of 32 darkens each slice colour by 255 − 32 = 223 for its outline.
    EXPECT_EQ(slices[i].PenColor, ApplyDark(pie->GetValueColor(i), 255 - 32)) << i;
  }
  // A monochrome chart hatches too, in black.
  pie->SetUsePatterns(false);
  pie->SetDarkPen(0);
  // Patterns are off, yet monochrome still hatches by index: slice 2 gets the third style. Its
  // outline is black instead of a darkened colour.
  chart.SetMonochrome(true);
  chart.Paint();
  EXPECT_EQ(chart.Recording->Calls("Pie")[2].BrushStyle, bsFDiagonal);
  EXPECT_EQ(chart.Recording->Calls("Pie")[2].PenColor, clBlack);
}

TEST_F(PieDrawing, ANullSliceIsHollowAndAGradientEndsInTheSliceColour) {
  chart.SetView3D(true);
  // The first point's colour is clNone.
  TPieSeries* pie = AddPie({1, 1}, {clNone, clBlue});
  pie->Gradient().SetVisible(true);
  pie->SetGradientBright(40);
  chart.Paint();
  const std::vector<CanvasCall> slices = chart.Recording->Calls("Pie3D");
  ASSERT_EQ(slices.size(), 2u);
  // A slice coloured clNone is drawn with a clear brush, so it stays hollow.
  EXPECT_EQ(slices[0].BrushStyle, bsClear);
  EXPECT_EQ(pie->Gradient().EndColor(), clBlue);
  // The gradient runs from the slice colour brightened by GradientBright to the slice colour
  // itself. A brightness of 0 starts the gradient at white.
  EXPECT_EQ(pie->Gradient().StartColor(), ApplyBright(clBlue, 40));
  pie->SetGradientBright(0);
  EXPECT_EQ(pie->Gradient().StartColor(), clWhite);
}

TEST_F(PieDrawing, AVisibleShadowLiesUnderTheCircle) {
  TPieSeries* pie = AddPie({1});
  pie->Shadow().SetVisible(true);
  // Smooth is turned off so the shadow is drawn as one EllipseWithZ call.
  pie->Shadow().SetSmooth(false);
  chart.Paint();
  const std::vector<CanvasCall> shadows = chart.Recording->Calls("EllipseWithZ");
  ASSERT_EQ(shadows.size(), 1u);
  // The shadow ellipse is the circle rectangle shifted 3 pixels right and down, drawn at Z −10.
  EXPECT_EQ(shadows[0].Args, (std::vector<int>{16, 16, 390, 290, -10}));
  EXPECT_EQ(shadows[0].BrushColor, TCircledShadow::DefaultColor);
}

// ---- pixels ----

TEST_F(PieDrawing, FlatSlicesFillTheirSectorsWithTheirColours) {
  TPieSeries* pie = AddPie({10, 20, 30, 40}, {clRed, clGreen, clBlue, clYellow});
  // With the pen hidden, outlines cannot cover the sample points.
  pie->PiePen().SetVisible(false);
  chart.Paint();
  for (int i = 0; i < 4; ++i) {
    TPoint p;
    // Samples each slice at radii 90 by 70 along its middle angle, well inside the 187 by 137
    // circle.
    pie->AngleToPos(pie->Angles()[i].MidAngle, 90, 70, p.X, p.Y);
    EXPECT_EQ(Pixel(p.X, p.Y), pie->GetValueColor(i)) << i;
  }
  // Sampled for comparison: the chart background inside the chart rectangle but outside the pie.
  const TColor back = Pixel(20, 20);  // inside the chart, outside the circle
  EXPECT_NE(back, clRed);
  // Exploded, the slice leaves a gap where it was.
  pie->ExplodedSlice().Put(0, 30);
  chart.Paint();
  TPoint gap, moved;
  // A point 8 by 6 pixels out from the centre, inside slice 0's old place. Once the slice has
  // moved away it must show the background.
  pie->AngleToPos(pie->Angles()[0].MidAngle, 8, 6, gap.X, gap.Y);
  EXPECT_EQ(Pixel(gap.X, gap.Y), back);
  int dx = 0, dy = 0;
  pie->CalcExplodedOffset(0, dx, dy);
  pie->AngleToPos(pie->Angles()[0].MidAngle, pie->XRadius() * 0.5, pie->YRadius() * 0.5, moved.X, moved.Y);
  // The offset's Y is negated here, because CalcExplodedOffset gives it pointing up while pixel Y
  // points down.
  EXPECT_EQ(Pixel(moved.X + dx, moved.Y - dy), clRed);
}

TEST_F(PieDrawing, ADonutLeavesItsHoleEmpty) {
  TPieSeries* pie = AddPie({1, 1}, {clRed, clBlue});
  pie->SetDonutPercent(50);
  chart.Paint();
  // The hole has radii of about 93 by 68. The centre therefore matches the background.
  EXPECT_EQ(Pixel(200, 150), Pixel(20, 20));
  // 110 pixels above the centre lies between the hole (about 68) and the outer radius (137). The
  // upper half belongs to slice 0 and the lower half to slice 1.
  EXPECT_EQ(Pixel(200, 150 - 110), clRed);
  EXPECT_EQ(Pixel(200, 150 + 110), clBlue);
}

TEST_F(PieDrawing, ThreeDSlicesShowTheirColourOnTop) {
  chart.SetView3D(true);
  TPieSeries* pie = AddPie({1, 1}, {clRed, clBlue});
  pie->PiePen().SetVisible(false);
  chart.Paint();
  for (int i = 0; i < 2; ++i) {
    TPoint p;
    pie->AngleToPos(pie->Angles()[i].MidAngle, pie->XRadius() * 0.5, pie->YRadius() * 0.5, p.X, p.Y);
    // Projects the top-face point at the pie's front Z onto the canvas before sampling.
    p = chart.Canvas().Calculate3DPosition(p, pie->StartZ);
    EXPECT_EQ(Pixel(p.X, p.Y), pie->GetValueColor(i)) << i;
  }
}

// ---- marks ----

class PieMarks : public PieChart {
protected:
  // The fixture's pie has four equal slices, with marks on and automatic mark placement off, so
  // positions follow the plain rules.
  PieMarks() : pie(AddPie({1, 1, 1, 1})) {
    // Middles at 90 (top), 180 (left), 270 (bottom) and 360 degrees (right).
    pie->SetRotationAngle(45);
    pie->Marks().SetVisible(true);
    pie->SetAutoMarkPosition(false);
  }
  // The canvas point on a slice's middle angle, Extra pixels beyond both radii.
  TPoint At(int Index, int Extra) const {
    TPoint p;
    const double angle = pie->Angles()[Index].MidAngle;
    pie->AngleToPos(angle, pie->XRadius() + Extra, pie->YRadius() + Extra, p.X, p.Y);
    return p;
  }
  // Dereferences without a check, so callers use it only for points that have a mark position.
  const TSeriesMarkPosition& Position(int Index) const { return *pie->Marks().Positions().Get(Index); }
  TPieSeries* pie;
};

TEST_F(PieMarks, ArrowsLeaveTheSliceAtItsMiddleAndBoxesStandOutside) {
  // With a callout distance of 4 and the default length of 8, arrows run from 4 to 12 pixels
  // beyond the circle.
  pie->Marks().Callout().SetDistance(4);
  chart.Paint();
  for (int i = 0; i < 4; ++i) {
    const TSeriesMarkPosition& p = Position(i);
    EXPECT_EQ(p.ArrowStart, At(i, 4)) << i;
    EXPECT_EQ(p.ArrowEnd, At(i, 12)) << i;
    EXPECT_FALSE(p.UseMiddle);
  }
  const int cx = pie->CircleXCenter(), cy = pie->CircleYCenter();
  // Left of the centre (and straight above or below it) the box ends at the arrow.
  EXPECT_EQ(Position(0).LeftTop, (TPoint{cx - Position(0).Width, At(0, 12).Y - Position(0).Height}));
  EXPECT_EQ(Position(1).LeftTop, (TPoint{At(1, 12).X - Position(1).Width, cy - Position(1).Height}));
  EXPECT_EQ(Position(2).LeftTop, (TPoint{cx - Position(2).Width, At(2, 12).Y}));
  EXPECT_EQ(Position(3).LeftTop, (TPoint{At(3, 12).X, cy - Position(3).Height}));
}

TEST_F(PieMarks, VertCenterEndsTheArrowHalfWayDownTheBox) {
  // VertCenter moves the arrow end by half the box height: up for the top mark and down for the
  // bottom one. The bottom box still starts at the plain arrow end.
  pie->PieMarks().SetVertCenter(true);
  chart.Paint();
  EXPECT_EQ(Position(0).ArrowEnd.Y, At(0, 8).Y - Position(0).Height / 2);
  EXPECT_EQ(Position(2).ArrowEnd.Y, At(2, 8).Y + Position(2).Height / 2);
  EXPECT_EQ(Position(2).LeftTop.Y, At(2, 8).Y);
}

TEST_F(PieMarks, LegsRunLevelIntoTheArrowEnd) {
  struct Case {
    int Leg;
    int Index;
    TPoint Middle;  // relative to the plain arrow end
    int Shift;      // of the arrow end and the box
  };
  // The callout is 8 long: a leg of 10 would reach back past the arrow's start.
  for (const Case& c : {Case{5, 3, {-5, 0}, 0}, Case{10, 3, {-8, 0}, 10}, Case{5, 1, {5, 0}, 0},
                        Case{10, 1, {8, 0}, -10}, Case{5, 0, {0, 0}, -5}}) {
    pie->PieMarks().SetLegSize(c.Leg);
    chart.Paint();
    const TSeriesMarkPosition& p = Position(c.Index);
    // With the distance at its default of 0, the plain arrow end lies 8 beyond the radii.
    const TPoint end = At(c.Index, 8);
    EXPECT_TRUE(p.UseMiddle);
    EXPECT_EQ(p.MiddlePoint, (TPoint{end.X + c.Middle.X, end.Y})) << c.Leg << " " << c.Index;
    EXPECT_EQ(p.ArrowEnd, (TPoint{end.X + c.Shift, end.Y})) << c.Leg << " " << c.Index;
    // Boxes right of the centre start at the arrow end; the others end there.
    const int boxLeft = end.X > pie->CircleXCenter() ? end.X : end.X - p.Width;
    EXPECT_EQ(p.LeftTop.X, boxLeft + c.Shift) << c.Leg << " " << c.Index;
  }
}

TEST_F(PieMarks, TheOtherSlicesMembersHaveNoMarks) {
  // The point of 0.01 is index 4 and falls below 0.5. The other slice is appended after it as
  // index 5.
  pie->Add(0.01, "tiny");
  pie->OtherSlice().SetStyle(poBelowValue);
  pie->OtherSlice().SetValue(0.5);
  chart.Paint();
  // A member of the other slice gets no mark position. The other slice itself gets one.
  EXPECT_EQ(pie->Marks().Positions().Get(4), nullptr);
  EXPECT_NE(pie->Marks().Positions().Get(5), nullptr);
}

// ---- clicks ----

TEST_F(PieDrawing, AClickFindsTheSliceUnderIt) {
  TPieSeries* pie = AddPie({10, 20, 30, 40});
  // Before the first paint there are no angles, so nothing is hit.
  EXPECT_EQ(pie->Clicked(300, 140), -1);  // nothing before the first paint
  chart.Paint();
  struct Case {
    int Rotation;
    TPoint At;
    int Slice;
  };
  // Without rotation, slice 0 covers 0 to 36 degrees and slice 1 covers 36 to 108. (20, 20) is
  // outside the circle, and so is (390, 150), past the X radius. A rotation of 90 moves slice 3 to
  // 306 through 90 degrees, which covers (300, 140), and slice 0 to 90 through 126 degrees.
  for (const Case& c : {Case{0, {300, 140}, 0}, Case{0, {200, 50}, 1}, Case{0, {100, 150}, 2}, Case{0, {200, 250}, 3},
                        Case{0, {20, 20}, -1}, Case{0, {390, 150}, -1}, Case{90, {300, 140}, 3},
                        Case{90, {171, 85}, 0}}) {
    pie->SetRotationAngle(c.Rotation);
    EXPECT_EQ(pie->Clicked(c.At.X, c.At.Y), c.Slice) << c.Rotation << " " << c.At.X << "," << c.At.Y;
  }
}

TEST_F(PieDrawing, AClickFollowsAnExplodedSlice) {
  TPieSeries* pie = AddPie({1, 1, 1, 1});
  // Slice 0 of four equal slices covers 0 to 90 degrees. Its middle is Pi / 4.
  pie->ExplodedSlice().Put(0, 40);
  chart.Paint();
  // The slice moved out by 40 % of the radii: the gap it left is empty, and it
  // reaches past the circle.
  TPoint gap, tip;
  pie->AngleToPos(Pi / 4, 5, 5, gap.X, gap.Y);
  pie->AngleToPos(Pi / 4, pie->XRadius() + 5, pie->YRadius() + 5, tip.X, tip.Y);
  EXPECT_EQ(pie->Clicked(gap.X, gap.Y), -1);
  EXPECT_EQ(pie->Clicked(tip.X, tip.Y), 0);
  int x = 0, y = 0;
  // The selection point lies on the middle angle at the radius plus the 40 percent explode, that
  // is 1.4 times the radii.
  pie->CalcSelectionPos(0, x, y);
  TPoint expected;
  pie->AngleToPos(Pi / 4, pie->XRadius() * 1.4, pie->YRadius() * 1.4, expected.X, expected.Y);
  EXPECT_EQ((TPoint{x, y}), expected);
}

TEST_F(PieDrawing, AClickOnAThreeDPieHitsTheBackOfTheSlice) {
  chart.SetView3D(true);
  TPieSeries* pie = AddPie({1, 1});
  chart.Paint();
  TPoint top;
  pie->AngleToPos(Pi / 2, 0, pie->YRadius() * 0.5, top.X, top.Y);
  // Points are projected at EndZ, the back face, which is what the click test hits.
  top = chart.Canvas().Calculate3DPosition(top, pie->EndZ);
  EXPECT_EQ(pie->Clicked(top.X, top.Y), 0);
  TPoint bottom;
  pie->AngleToPos(3 * Pi / 2, 0, pie->YRadius() * 0.5, bottom.X, bottom.Y);
  bottom = chart.Canvas().Calculate3DPosition(bottom, pie->EndZ);
  EXPECT_EQ(pie->Clicked(bottom.X, bottom.Y), 1);
}

TEST_F(PieDrawing, ChartClicksReportTheSlice) {
  TPieSeries* pie = AddPie({1, 1});
  int clicked = -2;
  // Any other series sets −3, and no callback leaves −2, so each failure mode shows as a distinct
  // value.
  chart.OnClickSeries = [&](TCustomChart*, TChartSeries* Series, int ValueIndex, TMouseButton, TShiftState, int,
                            int) { clicked = Series == pie ? ValueIndex : -3; };
  chart.Paint();
  // (200, 250) lies below the centre, in slice 1 (180 to 360 degrees).
  chart.MouseDown(mbLeft, 0, 200, 250);
  EXPECT_EQ(clicked, 1);
}

// ---- legend symbols ----

TEST_F(PieDrawing, LegendSymbolsShowTheSliceEachItemStandsFor) {
  chart.Legend().SetVisible(true);
  // The total is 100, so a threshold of 5 gathers only the point of 1 (index 2) into the other
  // slice.
  TPieSeries* pie = AddPie({50, 30, 1, 19}, {clRed, clGreen, clBlue, clYellow});
  pie->SetUsePatterns(true);
  pie->OtherSlice().SetStyle(poBelowValue);
  pie->OtherSlice().SetValue(5);
  pie->OtherSlice().SetColor(clFuchsia);
  chart.Paint();
  std::vector<std::pair<TColor, TBrushStyle>> symbols;
  bool inLegend = false;
  // Tracks which entity the log is inside and keeps patterned rectangles at depth 0 within the
  // legend.
  for (const CanvasCall& call : chart.Recording->Log) {
    // Assigning on every BeginEntity means any other entity turns the legend flag off again.
    if (call.Op == "BeginEntity") inLegend = call.Text == "Legend";
    if (inLegend && call.Op == "Rectangle" && call.Depth == 0 && call.BrushStyle != bsSolid)
      symbols.emplace_back(call.BrushColor, call.BrushStyle);
  }
  // Items: 50, 30, 19 and the other slice (point 4).
  EXPECT_EQ(symbols, (std::vector<std::pair<TColor, TBrushStyle>>{
                         {clRed, bsHorizontal}, {clGreen, bsVertical}, {clYellow, bsBDiagonal}, {clFuchsia, bsCross}}));
}

TEST_F(PieDrawing, AGradientLegendSymbolIsOutlinedWithThePiePen) {
  TPieSeries* pie = AddPie({1}, {clRed});
  pie->Gradient().SetVisible(true);
  chart.Paint();
  // The log is cleared so that only the legend symbol's own drawing is recorded.
  chart.Recording->Clear();
  pie->DrawLegendShape(0, {10, 10, 30, 20});
  const std::vector<std::string> ops = chart.Recording->Ops(0);
  ASSERT_FALSE(ops.empty());
  // The gradient is drawn first. The symbol then ends with an outline in the pie pen under a clear
  // brush.
  EXPECT_EQ(ops.back(), "Rectangle(10,10,30,20)");
  EXPECT_EQ(chart.Recording->Log.back().BrushStyle, bsClear);
  EXPECT_EQ(pie->Gradient().EndColor(), clRed);
  pie->SetValueColor(0, clNone);
  chart.Recording->Clear();
  // A point coloured clNone draws no legend symbol at all.
  pie->DrawLegendShape(0, {10, 10, 30, 20});
  EXPECT_TRUE(chart.Recording->Log.empty());
}

}  // namespace
}  // namespace lt::test

namespace lt::test {
namespace {

// The chart control itself, drawn through its own buffered canvas into an image.
TEST(PieImage, AChartRendersItsSlicesAndTheirShadow) {
  // Uses the real chart control instead of the recording fixture, so the pixels come from its own
  // bitmap.
  TChart chart(nullptr);
  chart.SetBounds(0, 0, 400, 300);
  chart.SetView3D(false);
  chart.Legend().SetVisible(false);
  auto* pie = new TPieSeries(&chart);
  pie->SetParentChart(&chart);
  pie->Marks().SetVisible(false);
  pie->Add(1, {}, clRed);
  pie->Add(3, {}, clBlue);
  // VodCreateBitmap paints the chart into a bitmap that this test owns.
  const std::unique_ptr<TBitmap> image = chart.VodCreateBitmap();
  const QImage& pixels = image->Image();
  TPoint red, blue;
  // Red (1 of 4) covers 0 to 90 degrees and blue covers 90 to 360. Their samples lie at half
  // radius on 45 and 180 degrees.
  pie->AngleToPos(Pi / 4, pie->XRadius() * 0.5, pie->YRadius() * 0.5, red.X, red.Y);
  pie->AngleToPos(Pi, pie->XRadius() * 0.5, pie->YRadius() * 0.5, blue.X, blue.Y);
  EXPECT_EQ(pixels.pixel(red.X, red.Y), qRgb(255, 0, 0));
  EXPECT_EQ(pixels.pixel(blue.X, blue.Y), qRgb(0, 0, 255));
  // The grey shadow shows just below the circle, not above it.
  const int bottom = pie->CircleYCenter() + pie->YRadius();
  const int top = pie->CircleYCenter() - pie->YRadius();
  // Sampled 10 pixels right of the centre, just beyond the bottom and the top of the ellipse. The
  // shadow is expected only below, and darker than the background.
  const QRgb below = pixels.pixel(pie->CircleXCenter() + 10, bottom + 1);
  const QRgb above = pixels.pixel(pie->CircleXCenter() + 10, top - 2);
  EXPECT_NE(below, above);
  EXPECT_LT(qGray(below), qGray(above));
}

}  // namespace
}  // namespace lt::test
