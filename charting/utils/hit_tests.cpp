/*
 * Geometric hit tests over integer pixel coordinates, worked out in doubles. Every PointInLine
 * form and PointInLineTolerance goes through the six-argument PointInLine, which measures the
 * distance from P to the nearest point of the segment. The triangle tests build three vertices and
 * hand them to PointInPolygon's even-odd crossing count. PointInEllipse compares the normalised
 * squared distance from the centre with 1. CrossingLines intersects the two infinite lines, then
 * uses side tests to decide whether the segments themselves cross.
 */
#include "charting/utils/hit_tests.h"

#include <cmath>
#include <cstdint>

namespace lt {

namespace {

double Distance(double X0, double Y0, double X1, double Y1) { return std::hypot(X1 - X0, Y1 - Y0); }

}  // namespace

bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1, int Tolerance) {
  // End points hit without any arithmetic.
  if ((P.X == X0 && P.Y == Y0) || (P.X == X1 && P.Y == Y1)) return true;
  // Doubles throughout: pixel differences squared overflow 32 bits far from the screen.
  const double dx = static_cast<double>(X1) - X0, dy = static_cast<double>(Y1) - Y0;
  double d;
  // A zero-length segment has no direction, so the distance to its single point is used; this also
  // keeps the division below from dividing by zero.
  if (dx == 0 && dy == 0) {
    d = Distance(P.X, P.Y, X0, Y0);
  } else {
    // u is P's projection onto the segment as a fraction of its length: 0 at (X0, Y0), 1 at (X1,
    // Y1), and outside 0..1 the nearest point is an end. Example: for segment (0,0)-(10,0) and P
    // (5,3), u = 50/100 = 0.5, the nearest point is (5,0) and d = 3.
    const double u = ((P.X - static_cast<double>(X0)) * dx + (P.Y - static_cast<double>(Y0)) * dy) / (dx * dx + dy * dy);
    if (u < 0) d = Distance(P.X, P.Y, X0, Y0);
    else if (u > 1) d = Distance(P.X, P.Y, X1, Y1);
    else d = Distance(P.X, P.Y, X0 + u * dx, Y0 + u * dy);
  }
  // There is one extra pixel of slack, so the example above needs a Tolerance of 2 to hit (3 <= 2
  // + 1).
  return d <= Tolerance + 1.0;
}

bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1) { return PointInLine(P, X0, Y0, X1, Y1, 0); }

bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint) {
  return PointInLine(P, FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, 0);
}

bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint, int Tolerance) {
  return PointInLine(P, FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y, Tolerance);
}

bool PointInLineTolerance(const TPoint& P, int X0, int Y0, int X1, int Y1, int Tolerance) {
  return PointInLine(P, X0, Y0, X1, Y1, Tolerance);
}

bool PointInPolygon(const TPoint& P, const TPoint* Points, int HighIndex) {
  if (HighIndex < 0) return false;
  bool inside = false;
  // j trails i, so each pass takes the edge from Points[j] to Points[i], starting with the closing
  // edge from the last vertex to the first.
  for (int i = 0, j = HighIndex; i <= HighIndex; j = i++) {
    const TPoint& a = Points[i];
    const TPoint& b = Points[j];
    // The half-open range counts an edge only when P.Y lies in [lower Y, upper Y). Horizontal
    // edges never count, and where the boundary passes through a vertex that vertex is not counted
    // twice.
    if ((a.Y <= P.Y && P.Y < b.Y) || (b.Y <= P.Y && P.Y < a.Y)) {
      // The differences in 64 bits and their product in a double (the exact product
      // rounded once): coordinates far off the screen overflow 32 bits, and two
      // differences across the whole integer range would overflow 64.
      const double product = static_cast<double>(static_cast<std::int64_t>(b.X) - a.X) *
                             static_cast<double>(static_cast<std::int64_t>(P.Y) - a.Y);
      // x is where the edge crosses the horizontal line through P; the test above guarantees that
      // b.Y differs from a.Y.
      const double x = product / (static_cast<double>(b.Y) - a.Y) + a.X;
      // Each crossing to the right of P flips the result. Example: for the square
      // (0,0),(10,0),(10,10),(0,10) and P (5,5), only the edges at x=10 and x=0 qualify, and only
      // x=10 lies to the right, so P is inside.
      if (P.X < x) inside = !inside;
    }
  }
  return inside;
}

bool PointInTriangle(const TPoint& P, const TPoint& P0, const TPoint& P1, const TPoint& P2) {
  const TPoint points[3] = {P0, P1, P2};
  return PointInPolygon(P, points, 2);
}

bool PointInTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1) {
  return PointInTriangle(P, TPoint{X0, Y0}, TPoint{(X0 + X1) / 2, Y1}, TPoint{X1, Y0});
}

bool PointInHorizTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1) {
  return PointInTriangle(P, TPoint{X0, Y0}, TPoint{X1, (Y0 + Y1) / 2}, TPoint{X0, Y1});
}

bool PointInEllipse(const TPoint& P, int Left, int Top, int Right, int Bottom) {
  // Integer halves: Left 0, Right 5 gives cx 2 and a semi-axis of 2.
  const int cx = (Left + Right) / 2, cy = (Top + Bottom) / 2;
  const double a = static_cast<double>(cx) - Left, b = static_cast<double>(cy) - Top;
  const double a2 = a * a, b2 = b * b;
  // A zero semi-axis would divide by zero in the test below.
  if (a2 == 0 || b2 == 0) return false;
  const double dx = static_cast<double>(P.X) - cx, dy = static_cast<double>(P.Y) - cy;
  return dx * dx / a2 + dy * dy / b2 <= 1;
}

bool PointInEllipse(const TPoint& P, const TRect& Rect) {
  return PointInEllipse(P, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

bool CrossingLines(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                   double& X, double& Y) {
  // A vertical segment gets slope 0 as a placeholder; the branch chosen below never uses it.
  const bool firstVertical = X2 == X1, secondVertical = X4 == X3;
  const double m1 = firstVertical ? 0 : (Y2 - Y1) / (X2 - X1);
  const double m2 = secondVertical ? 0 : (Y4 - Y3) / (X4 - X3);
  const double b1 = Y1 - m1 * X1, b2 = Y3 - m2 * X3;
  // Two vertical lines are parallel, so (X2, Y2) stands in for the meeting point.
  if (firstVertical && secondVertical) {
    X = X2;
    Y = Y2;
  } else if (firstVertical) {
    X = X1;
    Y = m2 * X + b2;
  } else if (secondVertical) {
    X = X3;
    Y = m1 * X + b1;
  } else {
    // Slopes closer than 1e-15 count as parallel.
    X = std::fabs(m2 - m1) > 1e-15 ? (b1 - b2) / (m2 - m1) : X2;
    Y = m1 * X + b1;
  }
  // s is a cross product: its sign tells which side of the first line a point lies on, and it is
  // zero on the line. t does the same for the second line.
  auto s = [&](double x, double y) { return (Y2 - Y1) * x - (X2 - X1) * y - (X1 * Y2 - X2 * Y1); };
  auto t = [&](double x, double y) { return (Y4 - Y3) * x - (X4 - X3) * y - (X3 * Y4 - X4 * Y3); };
  const double s3 = s(X3, Y3), s4 = s(X4, Y4), t1 = t(X1, Y1), t2 = t(X2, Y2);
  // Proper crossing: each segment's ends lie on opposite sides of the other's line. Example: for
  // (0,0)-(2,2) and (0,2)-(2,0), s3 = -4, s4 = 4, t1 = 4 and t2 = -4, so the result is true,
  // meeting at (1,1).
  if ((s3 > 0) != (s4 > 0) && (t1 > 0) != (t2 > 0)) return true;
  // Touching counts only when exactly one end of each segment lies on the other's line; collinear
  // segments, with both ends on the line, give false.
  return ((s3 == 0) != (s4 == 0)) && ((t1 == 0) != (t2 == 0));
}

}  // namespace lt
