/*
 * Checks the hit-test helpers, which tell whether a point lies on a line segment within a
 * tolerance or inside a polygon, triangle or ellipse, and where two segments cross. Most cases sit
 * on the edge of a rule. Several cases use coordinates whose differences or products do not fit in
 * 32 or 64 bits, and the answers must still be right for them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "charting/utils/hit_tests.h"

namespace lt {
namespace {

TEST(HitTests, PointInLine) {
  // A hit is a distance of at most tolerance + 1. On the segment from (0, 0) to (10, 0), y 1 hits
  // with tolerance 0 and y 3 hits with tolerance 2. Past an end, the distance is measured to that
  // end, so x 11 hits and x 12 misses. A segment of zero length is measured as a point.
  const struct {
    TPoint p;
    int x0, y0, x1, y1, tolerance;
    bool hit;
  } cases[] = {
      {{0, 0}, 0, 0, 10, 0, 0, true},     // an end point
      {{5, 1}, 0, 0, 10, 0, 0, true},     // one pixel off counts with no tolerance
      {{5, 2}, 0, 0, 10, 0, 0, false},
      {{5, 3}, 0, 0, 10, 0, 2, true},
      {{12, 0}, 0, 0, 10, 0, 0, false},   // beyond the end: distance to it
      {{11, 0}, 0, 0, 10, 0, 0, true},
      {{1, 1}, 3, 3, 3, 3, 0, false},     // a segment that is a point
      {{2, 3}, 3, 3, 3, 3, 0, true},
      {{0, 40000}, -100000, 0, 100000, 80000, 0, true},  // no overflow far off screen
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointInLine(c.p, c.x0, c.y0, c.x1, c.y1, c.tolerance), c.hit) << c.p.X << "," << c.p.Y;
  EXPECT_TRUE(PointInLine(TPoint{5, 1}, TPoint{0, 0}, TPoint{10, 0}));
  // Four pixels off misses with tolerance 2 and hits with tolerance 3, the same reach of tolerance
  // + 1.
  EXPECT_FALSE(PointInLine(TPoint{5, 4}, TPoint{0, 0}, TPoint{10, 0}, 2));
  EXPECT_TRUE(PointInLineTolerance(TPoint{5, 4}, 0, 0, 10, 0, 3));
}

TEST(HitTests, PointInPolygon) {
  const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The last argument is the index of the last point, not the count: 3 covers all four corners,
  // and -1 gives no points, so nothing is inside.
  EXPECT_TRUE(PointInPolygon(TPoint{5, 5}, square, 3));
  EXPECT_FALSE(PointInPolygon(TPoint{15, 5}, square, 3));
  EXPECT_FALSE(PointInPolygon(TPoint{5, 5}, square, -1));
  // Coordinates whose product overflows 32 bits.
  const TPoint wide[] = {{-2000000000, -100000}, {2000000000, -100000}, {2000000000, 100000}, {-2000000000, 100000}};
  EXPECT_TRUE(PointInPolygon(TPoint{0, 50000}, wide, 3));
  // Differences across the whole integer range, whose product overflows 64 bits.
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  const TPoint full[] = {{lo, lo}, {hi, hi}, {lo, hi}};  // above the diagonal
  // The triangle lies above the diagonal from (lo, lo) to (hi, hi), so a point with Y above X is
  // inside and its mirror point is outside.
  EXPECT_TRUE(PointInPolygon(TPoint{-1000000000, 1000000000}, full, 2));
  EXPECT_FALSE(PointInPolygon(TPoint{1000000000, -1000000000}, full, 2));
  const TPoint bow[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};  // self-crossing: even-odd
  // The test only requires that the two points are not both reported inside.
  EXPECT_FALSE(PointInPolygon(TPoint{5, 2}, bow, 3) && PointInPolygon(TPoint{2, 5}, bow, 3));
}

TEST(HitTests, Triangles) {
  EXPECT_TRUE(PointInTriangle(TPoint{5, 2}, TPoint{0, 0}, TPoint{10, 0}, TPoint{5, 10}));
  EXPECT_FALSE(PointInTriangle(TPoint{1, 9}, TPoint{0, 0}, TPoint{10, 0}, TPoint{5, 10}));
  EXPECT_TRUE(PointInTriangle(TPoint{5, 8}, 0, 10, 10, 0));  // apex at (5, 0)
  EXPECT_FALSE(PointInTriangle(TPoint{1, 1}, 0, 10, 10, 0));
  EXPECT_TRUE(PointInHorizTriangle(TPoint{2, 5}, 0, 10, 0, 10));  // apex at (10, 5)
  // (9, 1) lies near the apex but outside the slanted sides.
  EXPECT_FALSE(PointInHorizTriangle(TPoint{9, 1}, 0, 10, 0, 10));
}

TEST(HitTests, PointInEllipse) {
  EXPECT_TRUE(PointInEllipse(TPoint{10, 5}, 0, 0, 20, 10));
  // The rightmost point of the 20 × 10 ellipse counts as inside, while (19, 9), inside the
  // bounding box, lies past the curve.
  EXPECT_TRUE(PointInEllipse(TPoint{20, 5}, 0, 0, 20, 10));
  EXPECT_FALSE(PointInEllipse(TPoint{19, 9}, 0, 0, 20, 10));
  EXPECT_FALSE(PointInEllipse(TPoint{5, 5}, TRect{5, 0, 5, 10}));  // no width
  // The squares of these sizes exceed 32 bits, yet the centre must still be found inside.
  EXPECT_TRUE(PointInEllipse(TPoint{100000, 100000}, TRect{0, 0, 200000, 200000}));
}

TEST(HitTests, CrossingLines) {
  double x = 0, y = 0;
  // The diagonals of the 10 × 10 square cross at (5, 5), and the crossing point is written to x
  // and y.
  EXPECT_TRUE(CrossingLines(0, 0, 10, 10, 0, 10, 10, 0, x, y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  EXPECT_FALSE(CrossingLines(0, 0, 1, 1, 5, 0, 6, 1, x, y));
  // A vertical segment has no slope; the crossing at (5, 3) must be found with the vertical
  // segment given first or second.
  EXPECT_TRUE(CrossingLines(5, 0, 5, 10, 0, 2, 10, 4, x, y));  // a vertical segment
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 3);
  EXPECT_TRUE(CrossingLines(0, 2, 10, 4, 5, 0, 5, 10, x, y));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 3);
  // Parallel verticals give false, yet x and y hold (1, 10), the end of the first segment.
  EXPECT_FALSE(CrossingLines(1, 0, 1, 10, 2, 0, 2, 10, x, y));  // two parallel verticals
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 10);
  // Segments that only touch at (10, 0) count as crossing.
  EXPECT_TRUE(CrossingLines(0, 0, 10, 0, 10, 0, 10, 5, x, y));  // meeting end to end
}

}  // namespace
}  // namespace lt
