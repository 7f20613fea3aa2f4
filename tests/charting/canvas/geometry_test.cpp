/*
 * The free geometry and colour helpers are pinned on small hand-worked inputs, edge cases
 * included: inclusive rectangle edges, truncating centres, empty point sets, cross products too
 * large for 32 bits, and hulls that drop interior points.
 */
#include <gtest/gtest.h>

#include "charting/canvas/vod_geometry.h"

namespace lt {
namespace {

TEST(VodGeometry, RectangleHelpers) {
  const TRect r{10, 20, 30, 40};
  EXPECT_TRUE(PointInRect(r, 30, 40));  // right and bottom edges are inside
  EXPECT_TRUE(PointInRect(r, TPoint{10, 20}));
  EXPECT_FALSE(PointInRect(r, 31, 40));
  EXPECT_TRUE(RectangleInRectangle({12, 22, 30, 40}, r));
  EXPECT_FALSE(RectangleInRectangle({12, 22, 31, 40}, r));
  int w = 0, h = 0, x = 0, y = 0;
  RectSize(r, w, h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 20);
  RectCenter({-3, 0, 0, 0}, x, y);
  EXPECT_EQ(x, -1);  // truncation toward zero
  EXPECT_EQ(y, 0);
  EXPECT_EQ(OrientRectangle({30, 40, 10, 20}), r);
}

TEST(VodGeometry, PolygonBoundsAndRectFromPolygon) {
  const TPoint points[] = {{5, 7}, {-2, 9}, {4, 1}};
  EXPECT_EQ(PolygonBounds(points), (TRect{-2, 1, 5, 9}));
  // RectFromPolygon adds one to the right and bottom of the bounds, so a single point gives a 1 x
  // 1 rectangle; PolygonBounds does not add it.
  EXPECT_EQ(RectFromPolygon(points, 3), (TRect{-2, 1, 6, 10}));
  EXPECT_EQ(RectFromPolygon(points, 1), (TRect{5, 7, 6, 8}));
  EXPECT_EQ(RectFromTriangle(std::span<const TPoint, 3>(points)), (TRect{-2, 1, 6, 10}));
  EXPECT_EQ(PolygonBounds({}), VodZeroRect);
}

TEST(VodGeometry, PolygonInPolygonUsesEvenOdd) {
  const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TPoint inside[] = {{2, 2}, {8, 8}};
  const TPoint across[] = {{2, 2}, {12, 8}};
  EXPECT_TRUE(PolygonInPolygon(inside, square));
  // One endpoint lies at x 12, outside the square, so the whole is not inside; an empty polygon
  // still counts as inside.
  EXPECT_FALSE(PolygonInPolygon(across, square));
  EXPECT_TRUE(PolygonInPolygon({}, square));
}

TEST(VodGeometry, CullAndDistances) {
  // The same triangle wound the other way gives the opposite result.
  EXPECT_TRUE(VodCull({0, 0}, {10, 0}, {10, 10}));
  EXPECT_FALSE(VodCull({10, 10}, {10, 0}, {0, 0}));
  // Products beyond 32 bits keep their sign.
  EXPECT_FALSE(VodCull({0, 60000}, {0, 0}, {-60000, 0}));
  EXPECT_DOUBLE_EQ(VodDistance(3, 4), 5);
  // The point lies the given distance back from the second point toward the first: from (0,10)
  // back 4 gives y 6, and from (0,0) back 4 gives y 4.
  EXPECT_EQ(PointAtDistance({0, 0}, {0, 10}, 4), (TPoint{0, 6}));
  EXPECT_EQ(PointAtDistance({0, 10}, {0, 0}, 4), (TPoint{0, 4}));
  EXPECT_EQ(PointAtDistance({0, 0}, {10, 0}, 4), (TPoint{6, 0}));
}

TEST(VodGeometry, DarkAndBrightClampEachComponent) {
  // Each channel moves by the amount and is clamped: 100 - 64 = 36, 30 - 64 clamps to 0, 200 - 64
  // = 136, and 250 + 10 clamps to 255.
  EXPECT_EQ(ApplyDark(RGB(100, 30, 200), 64), RGB(36, 0, 136));
  EXPECT_EQ(ApplyBright(RGB(250, 0, 0), 10), RGB(255, 10, 10));
  EXPECT_EQ(ApplyDark(clWindow, 55), RGB(200, 200, 200));  // system colours resolve first
  // RGBValue holds the components of RGB(1, 2, 3) as 3, 2, 1.
  EXPECT_EQ(RGBValue(RGB(1, 2, 3)), (TRGB{3, 2, 1}));
}

TEST(VodGeometry, ConvexHull) {
  TPointArray two = {{0, 0}, {1, 1}};
  // Two points make no hull, so ConvexHull returns false.
  EXPECT_FALSE(ConvexHull(two));
  TPointArray three = {{0, 0}, {5, 9}, {1, 1}};
  const TPointArray copy = three;
  EXPECT_TRUE(ConvexHull(three));
  EXPECT_EQ(three, copy);

  TPointArray box = {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}};
  // The interior point (5,5) is dropped, leaving the four corners.
  EXPECT_TRUE(ConvexHull(box));
  EXPECT_EQ(box.size(), 4u);
  EXPECT_EQ(std::count(box.begin(), box.end(), TPoint{5, 5}), 0);
  EXPECT_EQ(box.back(), (TPoint{10, 0}));  // the pivot: smallest Y, largest X, last
}

}  // namespace
}  // namespace lt
