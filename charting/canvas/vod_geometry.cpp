/*
 * Stateless helpers for integer rectangles, points, colour shading, an arrow outline and a convex
 * hull. RectFromPolygon builds on PolygonBounds, and ConvexHull on a file-local quicksort that
 * reorders a key array and the point array in step. The cull test and the hull take their cross
 * products in 64 bits.
 */
#include "charting/canvas/vod_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "charting/core/rounding.h"
#include "charting/utils/hit_tests.h"

namespace lt {

bool PointInRect(const TRect& R, int X, int Y) {
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

bool PointInRect(const TRect& R, const TPoint& P) { return PointInRect(R, P.X, P.Y); }

bool RectangleInRectangle(const TRect& Small, const TRect& Big) {
  // Two opposite corners suffice because Big is axis-aligned: together they hold both X and both Y
  // values of Small.
  return PointInRect(Big, Small.Left, Small.Top) && PointInRect(Big, Small.Right, Small.Bottom);
}

void RectSize(const TRect& R, int& Width, int& Height) {
  Width = R.Right - R.Left;
  Height = R.Bottom - R.Top;
}

void RectCenter(const TRect& R, int& X, int& Y) {
  X = (R.Left + R.Right) / 2;
  Y = (R.Top + R.Bottom) / 2;
}

TRect OrientRectangle(const TRect& R) {
  TRect result = R;
  if (result.Left > result.Right) std::swap(result.Left, result.Right);
  if (result.Top > result.Bottom) std::swap(result.Top, result.Bottom);
  return result;
}

TRect PolygonBounds(std::span<const TPoint> Points) {
  if (Points.empty()) return VodZeroRect;
  TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TPoint& p : Points.subspan(1)) {
    r.Left = std::min(r.Left, p.X);
    r.Right = std::max(r.Right, p.X);
    r.Top = std::min(r.Top, p.Y);
    r.Bottom = std::max(r.Bottom, p.Y);
  }
  return r;
}

TRect RectFromPolygon(std::span<const TPoint> Points, int NumPoints) {
  // The count is clamped to the span, so a too large NumPoints reads no further than its end.
  // Example: points (2,3) and (5,7) give 2,3,6,8; no points give 0,0,1,1.
  const auto count = static_cast<std::size_t>(std::clamp(NumPoints, 0, static_cast<int>(Points.size())));
  TRect r = PolygonBounds(Points.first(count));
  ++r.Right;
  ++r.Bottom;
  return r;
}

TRect RectFromTriangle(std::span<const TPoint, 3> Points) { return RectFromPolygon(Points, 3); }

bool PolygonInPolygon(std::span<const TPoint> A, std::span<const TPoint> B) {
  const int last = static_cast<int>(B.size()) - 1;
  return std::all_of(A.begin(), A.end(), [&](const TPoint& p) { return PointInPolygon(p, B.data(), last); });
}

// 64-bit products: large coordinates would overflow 32 bits and flip the answer.
bool VodCull(const TPoint& P0, const TPoint& P1, const TPoint& P2) {
  // Example: P0 (0,0), P1 (1,0), P2 (1,1) give a = -1 and b = 0, so this triangle is culled.
  const std::int64_t a = static_cast<std::int64_t>(P0.X - P1.X) * (P2.Y - P1.Y);
  const std::int64_t b = static_cast<std::int64_t>(P2.X - P1.X) * (P0.Y - P1.Y);
  return a - b < 0;
}

bool VodCull(std::span<const TPoint, 3> P) { return VodCull(P[0], P[1], P[2]); }

double VodDistance(double X, double Y) { return std::sqrt(X * X + Y * Y); }

TPoint PointAtDistance(const TPoint& AFrom, const TPoint& ATo, int ADist) {
  TPoint result = ATo;
  // A vertical segment, and coincident points, move only Y: ADist up when ATo is level with or
  // below AFrom. Otherwise the angle steps back, so AFrom (0,0), ATo (10,0), ADist 4 give (6,0).
  if (AFrom.X == ATo.X) {
    result.Y += ATo.Y >= AFrom.Y ? -ADist : ADist;
  } else {
    const double a = std::atan2(static_cast<double>(ATo.Y - AFrom.Y), static_cast<double>(ATo.X - AFrom.X));
    result.X -= Round(ADist * std::cos(a));
    result.Y -= Round(ADist * std::sin(a));
  }
  return result;
}

TColor ApplyDark(TColor Color, int Quantity) {
  const TColor c = ColorToRGB(Color);
  auto dark = [Quantity](int v) { return v > Quantity ? v - Quantity : 0; };
  return RGB(dark(GetRValue(c)), dark(GetGValue(c)), dark(GetBValue(c)));
}

TColor ApplyBright(TColor Color, int Quantity) {
  const TColor c = ColorToRGB(Color);
  auto bright = [Quantity](int v) { return v + Quantity > 255 ? 255 : v + Quantity; };
  return RGB(bright(GetRValue(c)), bright(GetGValue(c)), bright(GetBValue(c)));
}

TRGB RGBValue(TColor Color) {
  // Unlike ApplyDark, Color is not resolved with ColorToRGB first; TRGB is filled blue, green,
  // red.
  return {static_cast<std::uint8_t>(GetBValue(Color)), static_cast<std::uint8_t>(GetGValue(Color)),
          static_cast<std::uint8_t>(GetRValue(Color))};
}

void SwapDouble(double& A, double& B) { std::swap(A, B); }
void SwapInteger(int& A, int& B) { std::swap(A, B); }

bool ArrowGeometry(double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth,
                   int HeadHeight, TArrowPoints& Result) {
  const double dx = ToPoint.X - FromPoint.X;
  const double dy = FromPoint.Y - ToPoint.Y;
  const double d = VodDistance(dy, dx);
  if (d == 0) return false;
  // The head is never longer than the arrow: a 5-pixel arrow with HeadHeight 10 gets a 5-pixel
  // head.
  const double length = std::min(HeadHeight, Round(d));
  const double sine = dy / d;
  const double cosine = dx / d;
  // In the frame turned onto the arrow; back maps a point of that frame to the screen.
  const double xTo = ToPoint.X * cosine - ToPoint.Y * sine;
  const double yTo = ToPoint.X * sine + ToPoint.Y * cosine;
  auto back = [&](double x, double y) {
    return TPoint{Round(x * cosine + y * sine), Round(-x * sine + y * cosine)};
  };
  Result.Head1 = back(xTo - length, yTo - HeadWidth / 2.0);
  Result.Head2 = back(xTo - length, yTo + HeadWidth / 2.0);
  // Shaft half-width as a share of the head width: ArrowPercent 50 and HeadWidth 20 give 5, a
  // shaft 10 wide.
  const double w = HeadWidth * 0.005 * ArrowPercent;
  const double xFrom = FromPoint.X * cosine - FromPoint.Y * sine;
  // The outline starts at the two tail corners, runs along one shaft edge to the head base, out to
  // Head1, the tip and Head2, and back along the other edge.
  Result.Outline = {back(xFrom, yTo + w), back(xFrom, yTo - w), back(xTo - length, yTo - w), Result.Head1,
                    ToPoint,              Result.Head2,         back(xTo - length, yTo + w)};
  return true;
}

namespace {

// Quicksort with the middle element as splitter, keys and points exchanged together;
// the order of equal keys follows this exact procedure.
void SortByKey(std::vector<float>& Keys, TPointArray& Points, int L, int R) {
  while (L < R) {
    int i = L, j = R;
    const float x = Keys[static_cast<std::size_t>((L + R) / 2)];
    do {
      while (Keys[static_cast<std::size_t>(i)] < x) ++i;
      while (x < Keys[static_cast<std::size_t>(j)]) --j;
      if (i <= j) {
        std::swap(Keys[static_cast<std::size_t>(i)], Keys[static_cast<std::size_t>(j)]);
        std::swap(Points[static_cast<std::size_t>(i)], Points[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (L < j) SortByKey(Keys, Points, L, j);
    L = i;
  }
}

}  // namespace

bool ConvexHull(TPointArray& Points) {
  if (Points.size() < 3) return false;
  if (Points.size() == 3) return true;

  std::size_t pivotIndex = 0;
  // The pivot has the smallest Y, the largest X breaking ties; the first point always seeds it, so
  // the starting value is never compared.
  TPoint pivot{10000000, 10000000};
  bool first = true;
  for (std::size_t i = 0; i < Points.size(); ++i) {
    const TPoint& p = Points[i];
    if (first || p.Y < pivot.Y || (p.Y == pivot.Y && p.X > pivot.X)) {
      pivot = p;
      pivotIndex = i;
      first = false;
    }
  }
  Points[pivotIndex] = Points.back();
  Points.pop_back();

  std::vector<float> keys(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) {
    const double dx = pivot.X - Points[i].X;
    const double dy = pivot.Y - Points[i].Y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The key is the cosine of the angle to the pivot; a point equal to the pivot gets 0. Example:
    // pivot (0,0) and point (3,4) give dx -3, distance 5, key -0.6.
    keys[i] = distance == 0 ? 0.0f : static_cast<float>(dx / distance);
  }
  SortByKey(keys, Points, 0, static_cast<int>(Points.size()) - 1);

  std::size_t i = 1;
  // Each point after the first must turn strictly one way with its neighbours, the pivot closing
  // the chain; a failing or collinear point is erased and the scan steps back one, because the
  // previous point may now fail.
  while (i < Points.size()) {
    const TPoint& p = Points[i];
    const TPoint& previous = Points[i - 1];
    const TPoint& next = i + 1 < Points.size() ? Points[i + 1] : pivot;
    const std::int64_t ax = previous.X - p.X, ay = previous.Y - p.Y;
    const std::int64_t bx = next.X - p.X, by = next.Y - p.Y;
    if (ax * by - ay * bx < 0) {
      ++i;
    } else {
      Points.erase(Points.begin() + static_cast<std::ptrdiff_t>(i));
      i = i > 1 ? i - 1 : 1;
    }
  }
  Points.push_back(pivot);
  return true;
}

}  // namespace lt
