// The circled base: where the circle stands for a paint, the conversions between angles
// and pixels, the shared Circled and radius settings, the back colour and the chart's 3D
// view while a pie is on it.

#include <cmath>
#include <numbers>

#include "series_fixture.h"

namespace lt::test {
namespace {

constexpr double Pi = std::numbers::pi;

using CircledSeries = PieChart;

// With both radii 0, the circle is the chart rectangle, 13,13 to 387,287. A custom X radius of 100
// gives 200-100 to 200+100 across, while the height still spans the rectangle. Radii 2 and 3 give
// 198..202 by 147..153 about the same centre.
TEST_F(CircledSeries, TheCircleFillsTheChartRectangleUnlessRadiiAreGiven) {
  struct Case {
    int XRadius, YRadius;
    TRect Circle;
  };
  for (const Case& c : {Case{0, 0, {13, 13, 387, 287}}, Case{100, 0, {100, 13, 300, 287}},
                        Case{0, 50, {13, 100, 387, 200}}, Case{2, 3, {198, 147, 202, 153}}}) {
    TPieSeries* pie = AddPie({1, 2});
    pie->SetCustomXRadius(c.XRadius);
    pie->SetCustomYRadius(c.YRadius);
    chart.Paint();
    EXPECT_EQ(pie->CircleRect(), c.Circle) << c.XRadius << "," << c.YRadius;
    EXPECT_EQ(pie->CircleXCenter(), 200);
    EXPECT_EQ(pie->CircleYCenter(), 150);
    // Each radius is half the circle's width or height: (387-13)/2 = 187 and (287-13)/2 = 137 in
    // the unset case.
    EXPECT_EQ(pie->XRadius(), (c.Circle.Right - c.Circle.Left) / 2);
    EXPECT_EQ(pie->YRadius(), (c.Circle.Bottom - c.Circle.Top) / 2);
    // Each case adds its own pie and deletes it before the next case.
    delete pie;
  }
}

TEST_F(CircledSeries, AnglesAndPixelsConvertBothWays) {
  TPieSeries* pie = AddPie({1});
  chart.Paint();
  struct Case {
    int Rotation;
    double Angle;
    TPoint Pixel;
  };
  // At rotation 0, angle 0 points right to 387,150, and angles grow counter-clockwise. Pi/2 is at
  // the top, y 13, because screen Y grows downward. Rotation 90 moves each angle a quarter turn
  // on, so angle 0 lands at the top and 3Pi/2 on the right.
  for (const Case& c : {Case{0, 0, {387, 150}}, Case{0, Pi / 2, {200, 13}}, Case{0, Pi, {13, 150}},
                        Case{0, 3 * Pi / 2, {200, 287}}, Case{90, 0, {200, 13}}, Case{90, 3 * Pi / 2, {387, 150}},
                        Case{90, Pi, {200, 287}}}) {
    pie->SetRotationAngle(c.Rotation);
    TPoint p;
    pie->AngleToPos(c.Angle, pie->XRadius(), pie->YRadius(), p.X, p.Y);
    EXPECT_EQ(p, c.Pixel) << c.Rotation << " " << c.Angle;
    // PointToAngle undoes AngleToPos, so each pixel maps back to its angle within 1e-9 at the same
    // rotation.
    EXPECT_NEAR(pie->PointToAngle(c.Pixel.X, c.Pixel.Y), c.Angle, 1e-9) << c.Rotation << " " << c.Angle;
  }
  // Half-way along both radii is 45 degrees on the ellipse.
  pie->SetRotationAngle(0);
  // 187 and 137 are the X and Y radii. Offsets that are the same fraction of each radius give
  // Pi/4, not the plain atan of 137/187.
  EXPECT_NEAR(pie->PointToAngle(200 + 187, 150 - 137), Pi / 4, 1e-9);
}

TEST_F(CircledSeries, RadiusOfAPixelIsAValueOfTheVerticalAxis) {
  TPieSeries* pie = AddPie({1});
  chart.Paint();
  // Before the vertical axis has a range, PointToRadius gives 0 for any pixel.
  EXPECT_EQ(pie->PointToRadius(387, 150), 0);  // the axis has no range yet
  chart.LeftAxis()->SetMinMax(10, 110);
  // With the axis from 10 to 110, distance from the centre maps onto that range. The centre
  // 200,150 gives 10, and a full radius, 187 across or 137 down, gives 110.
  EXPECT_NEAR(pie->PointToRadius(387, 150), 110, 1e-9);
  EXPECT_NEAR(pie->PointToRadius(200, 150), 10, 1e-9);
  EXPECT_NEAR(pie->PointToRadius(200, 150 + 137), 110, 1e-9);
}

TEST_F(CircledSeries, RotationStaysWithinOneTurn) {
  TPieSeries* pie = AddPie();
  // 370 wraps to 10 degrees.
  pie->SetRotationAngle(370);
  EXPECT_EQ(pie->RotationAngle(), 10);
  // Rotate adds to the current angle: 10 + 355 = 365, which wraps to 5. Rotation() returns the
  // same value in radians.
  pie->Rotate(355);
  EXPECT_EQ(pie->RotationAngle(), 5);
  EXPECT_NEAR(pie->Rotation(), 5 * Pi / 180, 1e-12);
}

TEST_F(CircledSeries, CircledMakesTheCircleRoundAroundTheSameCentre) {
  TPieSeries* pie = AddPie({1, 2});
  pie->SetCircled(true);
  chart.Paint();
  // Circled keeps the vertical radius of 137 and brings the horizontal one from 187 to within a
  // pixel of it. The centre stays at 200,150.
  EXPECT_LE(std::abs(pie->XRadius() - pie->YRadius()), 1);
  EXPECT_EQ(pie->YRadius(), 137);
  EXPECT_EQ(pie->CircleXCenter(), 200);
  EXPECT_EQ(pie->CircleYCenter(), 150);
}

// Radii set on one pie reach the other pie and a plain circled series, whose class is an ancestor
// of the pie. Radii set on the base do not reach the pies.
TEST_F(CircledSeries, CircledAndRadiiGoToEverySeriesOfTheClassOrAnAncestor) {
  TPieSeries* a = AddPie();
  TPieSeries* b = AddPie();
  auto* base = new TCircledSeries(&chart);
  base->SetParentChart(&chart);
  a->SetCustomXRadius(50);
  a->SetCustomYRadius(40);
  EXPECT_EQ(b->CustomXRadius(), 50);
  EXPECT_EQ(b->CustomYRadius(), 40);
  EXPECT_EQ(base->CustomXRadius(), 50);  // the circled base is an ancestor of the pie
  base->SetCustomXRadius(70);            // a pie is no ancestor of the circled base
  EXPECT_EQ(a->CustomXRadius(), 50);
  EXPECT_EQ(base->CustomXRadius(), 70);
  b->SetCircled(true);
  // Circled, set on b alone, is seen on a, b and base, and all their custom radii are back to 0.
  for (TCircledSeries* s : std::vector<TCircledSeries*>{a, b, base}) {
    EXPECT_TRUE(s->Circled());
    EXPECT_EQ(s->CustomXRadius(), 0);
    EXPECT_EQ(s->CustomYRadius(), 0);
  }
}

TEST_F(CircledSeries, VisibleMarksTakeTheirRoomAroundTheCircle) {
  TPieSeries* pie = AddPie({1, 2, 3});
  pie->Marks().SetVisible(true);
  chart.Paint();
  // Callout 8 plus twice the frame; a line of text above and below, "W" and the
  // widest mark to the sides.
  const int d = 8 + 2;
  const int side = 6 + chart.MaxMarkWidth() + d;
  TRect expected{13 + side, 13 + 13 + d, 387 - side, 287 - 13 - d};
  // Width and height are kept even by trimming one pixel from the right or the bottom, so each
  // radius is exactly half.
  if ((expected.Right - expected.Left) % 2) --expected.Right;
  if ((expected.Bottom - expected.Top) % 2) --expected.Bottom;
  EXPECT_EQ(pie->CircleRect(), expected);
}

TEST_F(CircledSeries, ASeriesWithoutMarksBorrowsTheCircleOfOneWithMarks) {
  // Two plain circled series, only one with visible marks. The marked one shrinks its circle to
  // make room for the marks, and the unmarked one ends up with the same rectangle.
  auto* plain = new TCircledSeries(&chart);
  auto* marked = new TCircledSeries(&chart);
  for (TCircledSeries* s : {plain, marked}) {
    s->SetParentChart(&chart);
    s->Add(1, "a long label");
  }
  marked->Marks().SetVisible(true);
  chart.Paint();
  EXPECT_NE(marked->CircleRect(), (TRect{13, 13, 387, 287}));
  EXPECT_EQ(plain->CircleRect(), marked->CircleRect());

  // Pies keep their own circle.
  PaintedChart other;
  other.SetView3D(false);
  TPieSeries* pies[2];
  for (TPieSeries*& pie : pies) {
    pie = new TPieSeries(&other);
    pie->SetParentChart(&other);
    pie->SetMultiPie(mpDisabled);
    pie->Shadow().SetVisible(false);
    pie->Add(1, "a long label");
  }
  pies[0]->Marks().SetVisible(false);
  other.Paint();
  EXPECT_NE(pies[0]->CircleRect(), pies[1]->CircleRect());
}

// The back colour comes from the series' own CircleBackColor when one is set. Otherwise it is the
// back wall's colour when the wall is opaque and not clVodColor. Failing both, it is the chart
// colour, which becomes white while printing.
TEST_F(CircledSeries, BackColourFallsBackToTheBackWallThenTheChart) {
  TPieSeries* pie = AddPie();
  chart.SetColor(clBtnFace);
  chart.BackWall().SetTransparent(true);
  EXPECT_EQ(pie->CalcCircleBackColor(), clBtnFace);
  chart.BackWall().SetTransparent(false);
  chart.BackWall().SetColor(clYellow);
  EXPECT_EQ(pie->CalcCircleBackColor(), clYellow);
  chart.BackWall().SetColor(clVodColor);
  EXPECT_EQ(pie->CalcCircleBackColor(), clBtnFace);
  chart.Printing = true;
  EXPECT_EQ(pie->CalcCircleBackColor(), clWhite);
  chart.Printing = false;
  EXPECT_FALSE(pie->HasBackColor());
  pie->SetCircleBackColor(clRed);
  EXPECT_EQ(pie->CalcCircleBackColor(), clRed);
  EXPECT_TRUE(pie->HasBackColor());
  // Setting clNone clears the series' own colour, so HasBackColor turns false again.
  pie->SetCircleBackColor(clNone);
  EXPECT_FALSE(pie->HasBackColor());
}

// While an active pie is on the chart, the view is non-orthogonal with rotation 360, elevation
// 315, no perspective and no tilt. Making the pie inactive, removing it or deleting it brings back
// the chart's orthogonal 345/345 view.
TEST_F(CircledSeries, APieViewsTheChartFromAboveWhileItIsOnItAndActive) {
  TView3DOptions& view = chart.View3DOptions();
  auto expectChartView = [&](const char* When) {
    EXPECT_TRUE(view.Orthogonal()) << When;
    EXPECT_EQ(view.Rotation(), 345) << When;
    EXPECT_EQ(view.Elevation(), 345) << When;
  };
  auto expectPieView = [&](const char* When) {
    EXPECT_FALSE(view.Orthogonal()) << When;
    EXPECT_EQ(view.Rotation(), 360) << When;
    EXPECT_EQ(view.Elevation(), 315) << When;
    EXPECT_EQ(view.Perspective(), 0) << When;
    EXPECT_EQ(view.Tilt(), 0) << When;
  };
  TPieSeries* pie = AddPie();
  expectPieView("placed");
  pie->SetActive(false);
  expectChartView("inactive");
  pie->SetActive(true);
  expectPieView("active again");
  pie->SetParentChart(nullptr);
  expectChartView("removed");
  pie->SetParentChart(&chart);
  expectPieView("placed again");
  delete pie;
  expectChartView("destroyed");

  // A canvas that turns the whole chart keeps its view.
  chart.Recording->FullRotation = true;
  pie = AddPie();
  expectChartView("full rotation");
}

// Values 5 and 500 do not widen the left axis' set range of 3 to 7. The pie reports the left axis
// bounds as its Y extent and the bottom axis bounds as its X extent, and both axes stay hidden.
TEST_F(CircledSeries, CircledSeriesHideTheAxesAndNeverRescaleThem) {
  TPieSeries* pie = AddPie({5, 500});
  chart.LeftAxis()->SetMinMax(3, 7);
  chart.Paint();
  EXPECT_FALSE(chart.IsAxisVisible(chart.LeftAxis()));
  EXPECT_FALSE(chart.IsAxisVisible(chart.BottomAxis()));
  EXPECT_TRUE(pie->AssociatedToAxis(chart.LeftAxis()));
  EXPECT_EQ(pie->MinYValue(), 3);
  EXPECT_EQ(pie->MaxYValue(), 7);
  EXPECT_EQ(pie->MinXValue(), chart.BottomAxis()->Minimum());
  EXPECT_EQ(pie->MaxXValue(), chart.BottomAxis()->Maximum());
  // Point 1, whose value of 500 lies far outside 3..7, still counts as inside the chart rectangle.
  EXPECT_TRUE(pie->IsPointInChartRect(1));
}

// With a hard shadow and a visible circle gradient, DrawCircleGradient records exactly four calls.
// They are the shadow ellipse, a clip to the ellipse, the gradient fill and then the clip's
// removal.
TEST_F(CircledSeries, TheCircleGradientFillsTheEllipseAfterTheShadow) {
  TPieSeries* pie = AddPie({1});
  chart.Paint();
  pie->Shadow().SetVisible(true);
  pie->Shadow().SetSmooth(false);
  pie->CircleGradient().SetVisible(true);
  chart.Recording->Clear();
  pie->DrawCircleGradient();
  const std::vector<std::string> ops = chart.Recording->Ops(0);
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0], "EllipseWithZ(16,16,390,290,0)");  // the shadow, 3 pixels off
  EXPECT_EQ(ops[1], "ClipEllipse(11,11,389,289,0)");
  // Only the start of the fill call is compared, so its remaining arguments are not fixed by this
  // test.
  EXPECT_EQ(ops[2].rfind("GradientFill(11,11,389,289", 0), 0u) << ops[2];
  EXPECT_EQ(ops[3], "UnClipRectangle()");
}

}  // namespace
}  // namespace lt::test
