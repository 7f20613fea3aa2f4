// The 3D primitives, asserted on the 2D calls they are built from.

#include <gtest/gtest.h>

#include <numbers>

#include "charting/canvas/view3d_options.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

using test::RecordingCanvas;

TEST(Primitives3D, EllipseWithZWithout3DIsOnePixelLarger) {
  RecordingCanvas canvas;
  canvas.EllipseWithZ(10, 20, 30, 40, 5);
  EXPECT_EQ(canvas.Ops(1), std::vector<std::string>{"Ellipse(10,20,31,41)"});
}

TEST(Primitives3D, RotatedEllipseIsSixtyThreeTrianglesAndAnOutline) {
  TView3DOptions options(nullptr);
  options.SetOrthogonal(false);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 10);
  canvas.EllipseWithZ(10, 20, 70, 60, 5);
  EXPECT_EQ(canvas.Calls("Polygon").size(), 63u);
  ASSERT_EQ(canvas.Calls("Polyline").size(), 1u);
  const auto outline = canvas.Calls("Polyline")[0].Points();
  ASSERT_EQ(outline.size(), 64u);
  EXPECT_EQ(outline.front(), outline.back());  // the last point closes on the first
  EXPECT_EQ(canvas.Calls("Polygon")[0].PenStyle, psClear);
  EXPECT_EQ(canvas.CanvasPen->Style(), psSolid);  // restored
}

TEST(Primitives3D, SphereRoundsItsRadiusHalfToEven) {
  RecordingCanvas canvas;
  canvas.Sphere(50, 50, 0, 2.5);
  EXPECT_EQ(canvas.Calls("EllipseWithZ")[0].ToString(), "EllipseWithZ(48,48,52,52,0)");
}

TEST(Primitives3D, PieArcPointCounts) {
  struct Case {
    double degrees;
    std::size_t arcPoints;
  } cases[] = {{360, 96}, {10, 7}, {1, 2}};
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    canvas.Pie3D(100, 100, 50, 40, 0, 10, 0, c.degrees * std::numbers::pi / 180, false, false, 0, nullptr);
    const auto polygons = canvas.Calls("Polygon");
    ASSERT_FALSE(polygons.empty());
    // The cover: the centre and the arc points.
    EXPECT_EQ(polygons[0].Points().size(), c.arcPoints + 1) << c.degrees;
  }
}

TEST(Primitives3D, CubeWithClearBrushDrawsFrontAndAllSides) {
  RecordingCanvas canvas;
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.Cube(10, 50, 20, 80, 0, 10, false);
  const auto faces = canvas.Calls("Polygon");
  ASSERT_EQ(faces.size(), 5u);
  EXPECT_EQ(faces[0].ToString(), "Polygon(10,20,50,20,50,80,10,80)");  // the front, at Z0
}

TEST(Primitives3D, CubeInOrthogonalViewShowsFrontRightAndTopDarkened) {
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 10);
  canvas.CanvasBrush->SetColor(RGB(200, 200, 200));
  canvas.Cube(100, 140, 100, 180, 0, 10, true);
  const auto faces = canvas.Calls("Polygon");
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0].BrushColor, RGB(200, 200, 200));
  EXPECT_EQ(faces[1].BrushColor, RGB(72, 72, 72));    // right side, darker by 128
  EXPECT_EQ(faces[2].BrushColor, RGB(136, 136, 136));  // top, darker by 64
  EXPECT_EQ(canvas.CanvasBrush->Color(), RGB(200, 200, 200));
}

TEST(Primitives3D, ClipCubeWithout3DShrinksLeftTopAndBottom) {
  RecordingCanvas canvas;
  canvas.ClipCube({10, 20, 110, 220}, 0, 50);
  EXPECT_EQ(canvas.Calls("ClipRectangle")[0].ToString(), "ClipRectangle(11,21,110,219)");
  canvas.UnClipRectangle();
}

TEST(Primitives3D, ClipCubeIn3DClipsToTheHullOfTheBox) {
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 10);
  canvas.ClipCube({100, 100, 140, 180}, 0, 10);
  ASSERT_EQ(canvas.Calls("ClipPolygon").size(), 1u);
  EXPECT_EQ(canvas.Calls("ClipPolygon")[0].Args.size(), 2u * 6 + 2);  // a hexagon
  canvas.UnClipRectangle();
}

TEST(Primitives3D, PlanesGoThroughPolygonFour) {
  RecordingCanvas canvas;
  canvas.RectangleY(10, 20, 30, 0, 5);
  canvas.RectangleZ(10, 20, 30, 0, 5);
  canvas.Plane3D({1, 2}, {3, 4}, 0, 5);
  EXPECT_EQ(canvas.Calls("Polygon").size(), 3u);
  EXPECT_EQ(canvas.Calls("Polygon")[2].ToString(), "Polygon(1,2,3,4,3,4,1,2)");  // flat without 3D
}

TEST(Primitives3D, CylinderDrawsVisibleSidesAndOneCap) {
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 20);
  canvas.Cylinder(true, 100, 50, 140, 150, 0, 20, true);
  const auto polygons = canvas.Calls("Polygon");
  ASSERT_GE(polygons.size(), 2u);
  EXPECT_LT(polygons.size(), 18u);  // not every side faces the viewer
  EXPECT_EQ(polygons.back().Points().size(), 16u);  // the cap
  // The cap seen from above is the top one.
  for (const TPoint& p : polygons.back().Points()) EXPECT_LT(p.Y, 60);
}

TEST(Primitives3D, PyramidFacesAndTheirDarkening) {
  // Orthogonal view, depth to the right and up: the apex at the middle of the Top edge
  // (vertical) or of the Right edge (horizontal), at middle depth.
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 20);
  canvas.CanvasBrush->SetColor(RGB(200, 200, 200));
  canvas.Pyramid(true, 100, 50, 140, 150, 0, 20, true);
  EXPECT_EQ(canvas.Ops(1), (std::vector<std::string>{"Polygon(100,150,140,150,130,40)",
                                                     "Polygon(140,150,160,130,130,40)"}));
  EXPECT_EQ(canvas.Log[1].BrushColor, RGB(200, 200, 200));  // the front
  EXPECT_EQ(canvas.Log[2].BrushColor, RGB(72, 72, 72));     // a side of the second pair
  // Pointing down, the base on top faces the viewer and is drawn last.
  canvas.Clear();
  canvas.CanvasBrush->SetColor(RGB(200, 200, 200));
  canvas.Pyramid(true, 100, 150, 140, 50, 0, 20, true);
  ASSERT_EQ(canvas.Calls("RectangleY").size(), 1u);
  EXPECT_EQ(canvas.Calls("RectangleY")[0].ToString(), "RectangleY(100,50,140,0,20)");
  EXPECT_EQ(canvas.Calls("RectangleY")[0].BrushColor, RGB(136, 136, 136));
  EXPECT_EQ(canvas.Log.back().Op, "Polygon");
  EXPECT_EQ(canvas.Log[canvas.Log.size() - 2].Op, "RectangleY");
  // Horizontal: the second pair (top and bottom) darkens by 64.
  canvas.Clear();
  canvas.CanvasBrush->SetColor(RGB(200, 200, 200));
  canvas.Pyramid(false, 100, 50, 140, 150, 0, 20, true);
  const auto faces = canvas.Calls("Polygon");
  ASSERT_GE(faces.size(), 2u);
  EXPECT_EQ(faces[0].ToString(), "Polygon(100,150,100,50,150,90)");
  EXPECT_EQ(faces[0].BrushColor, RGB(200, 200, 200));
  EXPECT_EQ(faces[1].ToString(), "Polygon(100,50,120,30,150,90)");
  EXPECT_EQ(faces[1].BrushColor, RGB(136, 136, 136));
  EXPECT_TRUE(canvas.Calls("RectangleZ").empty());  // the base at Left faces away
}

TEST(Primitives3D, PieSidesFollowTheCentre) {
  // A quarter from 0 to 90 degrees, depth 0..10, orthogonal: the flat side at the start
  // lies right of the centre and is drawn, the one at the end is not; the arc runs
  // leftward, so no outer side shows; the cover at Z1 comes last in the base colour.
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 20);
  canvas.CanvasBrush->SetColor(RGB(200, 200, 200));
  canvas.Pie3D(200, 150, 50, 40, 0, 10, 0, std::numbers::pi / 2, true, true, 0, nullptr);
  const auto polygons = canvas.Calls("Polygon");
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].ToString(), "Polygon(200,150,250,150,260,140,210,140)");
  EXPECT_EQ(polygons[0].BrushColor, RGB(136, 136, 136));
  const auto cover = polygons[1].Points();
  ASSERT_EQ(cover.size(), 1u + 47);  // the centre and 45 + 2 arc points
  EXPECT_EQ(cover[0], (TPoint{210, 140}));
  EXPECT_EQ(cover[1], (TPoint{260, 140}));
  EXPECT_EQ(cover.back(), (TPoint{210, 100}));
  EXPECT_EQ(polygons[1].BrushColor, RGB(200, 200, 200));
}

TEST(Primitives3D, TruncatedPyramidWithPointTopAndNoDepthHasOneSide) {
  RecordingCanvas canvas;
  canvas.PyramidTrunc({10, 10, 50, 60}, 5, 5, 0, 0);
  EXPECT_EQ(canvas.Calls("Polygon").size(), 2u);  // the base cap and one side
}

TEST(Primitives3D, ArrowIn3DProjectsEveryPoint) {
  TView3DOptions options(nullptr);
  RecordingCanvas canvas;
  canvas.Start3D(&options, 0);
  canvas.Arrow(true, {0, 0}, {20, 0}, 8, 6, 10);
  ASSERT_EQ(canvas.Calls("Polygon").size(), 1u);
  const auto points = canvas.Calls("Polygon")[0].Points();
  EXPECT_EQ(points[4], canvas.Calculate3DPosition(20, 0, 10));
}

TEST(Primitives3D, CalcPieAngles) {
  double start = 0, end = 0;
  TCanvas3D::CalcPieAngles(0, 0, 100, 100, 100, 50, 50, 0, start, end);
  EXPECT_DOUBLE_EQ(start, 0);
  EXPECT_DOUBLE_EQ(end, 90);
  TCanvas3D::CalcPieAngles(0, 0, 100, 100, 50, 100, 100, 50, start, end);
  EXPECT_DOUBLE_EQ(start, 270);
  EXPECT_DOUBLE_EQ(end, 360);  // an end of exactly 0
}

}  // namespace
}  // namespace lt
