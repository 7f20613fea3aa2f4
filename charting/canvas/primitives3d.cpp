// The solid and flat 3D shapes of the concrete canvas, built from the projection and
// the 2D operations.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/core/rounding.h"

namespace lt {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// z of the cross product of the edges p0->p1 and p1->p2: positive when the corners turn
// toward the viewer (screen Y downward).
std::int64_t Turn(const TPoint& P0, const TPoint& P1, const TPoint& P2) {
  // Coordinates are widened before multiplying so large differences cannot overflow int. For
  // (0,0), (1,0), (1,1), clockwise on screen, the result is 1.
  return static_cast<std::int64_t>(P1.X - P0.X) * (P2.Y - P1.Y) -
         static_cast<std::int64_t>(P1.Y - P0.Y) * (P2.X - P1.X);
}

}  // namespace

TColor TVodCanvas3D::BaseColor() {
  // The colour darkened sides are shaded from: the brush colour when the brush is solid, otherwise
  // the background.
  return CanvasBrush->Style() == bsSolid ? CanvasBrush->Color() : GetBackColor();
}

// FourPoints is a shared scratch array; each caller fills it with projected corners right before
// this call.
void TVodCanvas3D::PolygonFour() { Polygon(FourPoints); }

// --- Lines ---

void TVodCanvas3D::HorizLine3D(int Left, int Right, int Y, int Z) {
  MoveTo3D(Left, Y, Z);
  LineTo3D(Right, Y, Z);
}

void TVodCanvas3D::VertLine3D(int X, int Top, int Bottom, int Z) {
  MoveTo3D(X, Top, Z);
  LineTo3D(X, Bottom, Z);
}

void TVodCanvas3D::ZLine3D(int X, int Y, int Z0, int Z1) {
  MoveTo3D(X, Y, Z0);
  LineTo3D(X, Y, Z1);
}

void TVodCanvas3D::LineWithZ(int X0, int Y0, int X1, int Y1, int Z) {
  MoveTo3D(X0, Y0, Z);
  LineTo3D(X1, Y1, Z);
}

// --- Planes and polygons ---

void TVodCanvas3D::Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) {
  // A strip standing on the segment A to B, swept from Z0 to Z1; the corner order walks the
  // outline so the polygon does not cross itself.
  Calc3DPoint(FourPoints[0], A.X, A.Y, Z0);
  Calc3DPoint(FourPoints[1], B.X, B.Y, Z0);
  Calc3DPoint(FourPoints[2], B.X, B.Y, Z1);
  Calc3DPoint(FourPoints[3], A.X, A.Y, Z1);
  PolygonFour();
}

void TVodCanvas3D::PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) {
  Calc3DPoint(FourPoints[0], P1.X, P1.Y, Z);
  Calc3DPoint(FourPoints[1], P2.X, P2.Y, Z);
  Calc3DPoint(FourPoints[2], P3.X, P3.Y, Z);
  Calc3DPoint(FourPoints[3], P4.X, P4.Y, Z);
  PolygonFour();
}

void TVodCanvas3D::PlaneFour3D(TFourPoints& Points, int Z0, int Z1) {
  // The first two points sit at Z0 and the last two at Z1; Points must hold four corners.
  for (int i = 0; i < 4; ++i)
    Calc3DPoint(FourPoints[i], static_cast<double>(Points[i].X), static_cast<double>(Points[i].Y), i < 2 ? Z0 : Z1);
  PolygonFour();
}

void TVodCanvas3D::Polygon3D(std::span<const TPoint3D> Points) {
  // Each point carries its own depth, unlike the WithZ variants where one Z serves every point.
  TPointArray projected(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) projected[i] = Calc3DTPoint3D(Points[i]);
  Polygon(projected);
}

void TVodCanvas3D::PolygonWithZ(std::span<const TPoint> Points, int Z) {
  TPointArray projected;
  Calc3DPoints(Points, Z, projected);
  Polygon(projected);
}

void TVodCanvas3D::Polyline(std::span<const TPoint> Points, int Z) {
  TPointArray projected;
  Calc3DPoints(Points, Z, projected);
  // Calls the two-dimensional overload with the projected points.
  Polyline(projected);
}

void TVodCanvas3D::RectangleWithZ(const TRect& Rect, int Z) {
  Calc3DPoint(FourPoints[0], Rect.Left, Rect.Top, Z);
  Calc3DPoint(FourPoints[1], Rect.Right, Rect.Top, Z);
  Calc3DPoint(FourPoints[2], Rect.Right, Rect.Bottom, Z);
  Calc3DPoint(FourPoints[3], Rect.Left, Rect.Bottom, Z);
  PolygonFour();
}

// A face at height Top spanning X from Left to Right and depth from Z0 to Z1.
void TVodCanvas3D::RectangleY(int Left, int Top, int Right, int Z0, int Z1) {
  Calc3DPoint(FourPoints[0], Left, Top, Z0);
  Calc3DPoint(FourPoints[1], Right, Top, Z0);
  Calc3DPoint(FourPoints[2], Right, Top, Z1);
  Calc3DPoint(FourPoints[3], Left, Top, Z1);
  PolygonFour();
}

// A face at X spanning Y from Top to Bottom and depth from Z0 to Z1.
void TVodCanvas3D::RectangleZ(int X, int Top, int Bottom, int Z0, int Z1) {
  Calc3DPoint(FourPoints[0], X, Top, Z0);
  Calc3DPoint(FourPoints[1], X, Top, Z1);
  Calc3DPoint(FourPoints[2], X, Bottom, Z1);
  Calc3DPoint(FourPoints[3], X, Bottom, Z0);
  PolygonFour();
}

void TVodCanvas3D::TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) {
  TPoint points[3];
  Calc3DPoint(points[0], P1.X, P1.Y, Z);
  Calc3DPoint(points[1], P2.X, P2.Y, Z);
  Calc3DPoint(points[2], P3.X, P3.Y, Z);
  Polygon(points);
}

void TVodCanvas3D::Triangle3D(std::span<const TPoint3D, 3> Points, std::span<const TColor> Colors) {
  const TPoint points[3] = {Calc3DTPoint3D(Points[0]), Calc3DTPoint3D(Points[1]), Calc3DTPoint3D(Points[2])};
  // Only the first colour is used, and only when the brush fills; the brush keeps it afterwards.
  if (CanvasBrush->Style() != bsClear && !Colors.empty()) CanvasBrush->SetColor(Colors[0]);
  Polygon(points);
}

// --- Cube ---

void TVodCanvas3D::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) {
  // The shade base is read once, before any side darkens the brush.
  const TColor base = BaseColor();
  const bool clear = CanvasBrush->Style() == bsClear;
  // Corners listed so that a face turned toward the viewer turns positively.
  auto face = [&](const TPoint3D (&c)[4]) {
    for (int i = 0; i < 4; ++i) Calc3DPoint(FourPoints[i], c[i].X, c[i].Y, c[i].Z);
    // With a clear brush every face is outlined, since hidden edges show through; otherwise only
    // faces turning positively are drawn.
    return clear || Turn(FourPoints[0], FourPoints[1], FourPoints[2]) > 0;
  };
  const TPoint3D front[4] = {{Left, Top, Z0}, {Right, Top, Z0}, {Right, Bottom, Z0}, {Left, Bottom, Z0}};
  const TPoint3D back[4] = {{Left, Top, Z1}, {Right, Top, Z1}, {Right, Bottom, Z1}, {Left, Bottom, Z1}};
  // Exactly one of front and back is drawn: the back when the front turns away.
  if (face(front)) {
    PolygonFour();
  } else {
    face(back);
    PolygonFour();
  }
  struct Side {
    TPoint3D corners[4];
    int quantity;
  };
  // Right and left take DarkerColorQuantity, top and bottom DarkColorQuantity.
  const Side sides[] = {
      {{{Right, Top, Z0}, {Right, Top, Z1}, {Right, Bottom, Z1}, {Right, Bottom, Z0}}, DarkerColorQuantity},
      {{{Left, Top, Z1}, {Left, Top, Z0}, {Left, Bottom, Z0}, {Left, Bottom, Z1}}, DarkerColorQuantity},
      {{{Left, Top, Z0}, {Left, Top, Z1}, {Right, Top, Z1}, {Right, Top, Z0}}, DarkColorQuantity},
      {{{Left, Bottom, Z1}, {Left, Bottom, Z0}, {Right, Bottom, Z0}, {Right, Bottom, Z1}}, DarkColorQuantity},
  };
  bool darkened = false;
  for (const Side& side : sides) {
    if (!face(side.corners)) continue;
    if (DarkSides) {
      InternalDark(base, side.quantity);
      darkened = true;
    }
    PolygonFour();
  }
  // The caller's colour comes back for what it draws next.
  if (darkened) InternalDark(base, 0);
}

// --- Ellipses and spheres ---

void TVodCanvas3D::EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) {
  // With an orthogonal projection the corners are projected in place and a plain ellipse is drawn
  // between them.
  if (IsOrthogonal) {
    Calc3DPos(X1, Y1, Z);
    Calc3DPos(X2, Y2, Z);
    Ellipse(X1, Y1, X2, Y2);
    return;
  }
  if (!Is3D) {
    // Without 3D the right and bottom edges are extended by one pixel.
    Ellipse(X1, Y1, X2 + 1, Y2 + 1);
    return;
  }
  const int cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const int rx = (X2 - X1) / 2, ry = (Y2 - Y1) / 2;
  // 64 ring points at steps of 2π/63, so the last repeats the angle of the first; points[0] is set
  // directly to (cx, Y2).
  const double step = kTwoPi / 63;
  TPoint points[64];
  Calc3DPoint(points[0], cx, Y2, Z);
  for (int i = 1; i < 64; ++i) Calc3DPoint(points[i], cx + rx * std::sin(i * step), cy + ry * std::cos(i * step), Z);
  if (CanvasBrush->Style() != bsClear) {
    TPoint centre;
    Calc3DPoint(centre, cx, cy, Z);
    const TPenStyle style = CanvasPen->Style();
    // The fill is a fan of 63 triangles around the centre, drawn with the pen cleared so no seams
    // show; the outline follows as one polyline.
    CanvasPen->SetStyle(psClear);
    for (int i = 0; i < 63; ++i) {
      const TPoint triangle[3] = {centre, points[i], points[i + 1]};
      Polygon(triangle);
    }
    CanvasPen->SetStyle(style);
  }
  if (CanvasPen->Style() != psClear) Polyline(points);
}

void TCanvas3D::RotatedEllipse(int Left, int Top, int Right, int Bottom, int Z, double Angle) {
  const double cx = (Left + Right) * 0.5, cy = (Top + Bottom) * 0.5;
  const double a = cx - Left, b = cy - Top;
  // Each ring point (u, v) is rotated by Angle converted with VodPiStep, then moved to the centre.
  const double sinA = std::sin(Angle * VodPiStep), cosA = std::cos(Angle * VodPiStep);
  const double step = kTwoPi / 63;
  TPoint points[64];
  for (int i = 0; i < 64; ++i) {
    const double u = a * std::sin(i * step), v = b * std::cos(i * step);
    points[i] = {Round(cosA * u + sinA * v + cx), Round(-u * sinA + cosA * v + cy)};
  }
  if (CanvasBrush->Style() != bsClear) {
    const TPoint centre{Round(cx), Round(cy)};
    const TPenStyle style = CanvasPen->Style();
    CanvasPen->SetStyle(psClear);
    for (int i = 0; i < 63; ++i) {
      const TPoint triangle[3] = {centre, points[i], points[i + 1]};
      // Each triangle is projected at depth Z as it is drawn.
      PolygonWithZ(triangle, Z);
    }
    CanvasPen->SetStyle(style);
  }
  if (CanvasPen->Style() != psClear) Polyline(points, Z);
}

void TVodCanvas3D::Sphere(int X, int Y, int Z, double Radius) {
  // A sphere is drawn as a flat disc of the rounded radius at depth Z.
  const int r = Round(Radius);
  EllipseWithZ(X - r, Y - r, X + r, Y + r, Z);
}

// --- Cylinders and cones ---

void TVodCanvas3D::Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) {
  InternalCylinder(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, 100);
}

void TVodCanvas3D::Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                        int ConePercent) {
  InternalCylinder(Vertical, Left, Top, Right, Bottom, Z0, Z1, Dark3D, ConePercent);
}

// The round cross-section lies across the axis (vertical: X and Z; horizontal: Y and
// Z). The end at Top (vertical) or at Right (horizontal) narrows to ConePercent.
void TVodCanvas3D::InternalCylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                                    bool Dark3D, int ConePercent) {
  // ConePercent 0 means the default percentage; 100 gives a cylinder.
  if (ConePercent == 0) ConePercent = VodDefaultConePercent;
  // At least three sides, whatever VodNumCylinderSides holds.
  const int sides = std::max(VodNumCylinderSides, 3);
  const double step = kTwoPi / sides;
  const double across = Vertical ? (Right - Left) / 2.0 : (Bottom - Top) / 2.0;
  const double centre = Vertical ? (Left + Right) / 2.0 : (Top + Bottom) / 2.0;
  const double depth = (Z1 - Z0) / 2.0;
  const double zCentre = (Z0 + Z1) / 2.0;
  const double narrow = ConePercent * 0.01;
  // Rim point k of the wide end (Wide) or of the narrowing end.
  auto rim = [&](int k, bool Wide) {
    const double scale = Wide ? 1.0 : narrow;
    const double a = k * step;
    // Radii are rounded before the trigonometry, so the cross-section corners sit on an
    // integer-sized ellipse.
    const double u = centre + Round(across * scale) * std::cos(a);
    const int z = Round(zCentre + Round(depth * scale) * std::sin(a));
    TPoint p;
    if (Vertical)
      Calc3DPoint(p, u, static_cast<double>(Wide ? Bottom : Top), z);
    else
      Calc3DPoint(p, static_cast<double>(Wide ? Left : Right), u, z);
    return p;
  };
  std::vector<TPoint> wide(static_cast<std::size_t>(sides)), narrowEnd(static_cast<std::size_t>(sides));
  for (int k = 0; k < sides; ++k) {
    wide[static_cast<std::size_t>(k)] = rim(k, true);
    narrowEnd[static_cast<std::size_t>(k)] = rim(k, false);
  }
  const TColor base = BaseColor();
  // Side k is darkened by darkStep * k: with 16 sides darkStep is 8, so shades run from 0 to 120.
  const int darkStep = 256 / (2 * sides);
  for (int k = 0; k < sides; ++k) {
    const std::size_t a = static_cast<std::size_t>(k), b = static_cast<std::size_t>((k + 1) % sides);
    const TPoint face[4] = {wide[a], wide[b], narrowEnd[b], narrowEnd[a]};
    if (VodCull(face[0], face[1], face[2])) continue;
    if (Dark3D) InternalDark(base, darkStep * k);
    Polygon(face);
  }
  // The cap the viewer faces: judged on three rim points of the wide end, which lies
  // parallel to the narrow one.
  const std::size_t quarter = static_cast<std::size_t>(sides / 4), half = static_cast<std::size_t>(sides / 2);
  const bool narrowVisible = !VodCull(wide[0], wide[quarter], wide[half]);
  if (Dark3D) InternalDark(base, DarkColorQuantity);
  Polygon(narrowVisible ? narrowEnd : wide);
  if (Dark3D) InternalDark(base, 0);
}

// --- Pie slices ---

void TVodCanvas3D::Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                         double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
                         TCustomVodGradient* Gradient) {
  // One point per two degrees of arc, at most 94, plus two for both ends: a quarter turn (π/2)
  // gives round(45) + 2 = 47 points.
  const int n = std::min(Round(std::abs(EndAngle - StartAngle) * 180 / std::numbers::pi / 2), 94) + 2;
  const double step = (EndAngle - StartAngle) / (n - 1);
  std::vector<TPoint> back(static_cast<std::size_t>(n)), front(static_cast<std::size_t>(n));
  std::vector<TPoint> innerBack, innerFront;
  // DonutPercent scales both radii of the hole; zero or below means a plain pie drawn to a centre
  // point.
  const bool donut = DonutPercent > 0;
  const double ix = DonutPercent * XRadius * 0.01, iy = DonutPercent * YRadius * 0.01;
  if (donut) {
    innerBack.resize(static_cast<std::size_t>(n));
    innerFront.resize(static_cast<std::size_t>(n));
  }
  for (int i = 0; i < n; ++i) {
    const double a = StartAngle + i * step;
    const std::size_t k = static_cast<std::size_t>(i);
    const double x = XCenter + XRadius * std::cos(a), y = YCenter - YRadius * std::sin(a);
    // Each outer point is projected twice, at the back depth Z1 and the front depth Z0.
    Calc3DPoint(back[k], x, y, Z1);
    Calc3DPoint(front[k], x, y, Z0);
    if (donut) {
      const double xi = XCenter + ix * std::cos(a), yi = YCenter - iy * std::sin(a);
      Calc3DPoint(innerBack[k], xi, yi, Z1);
      Calc3DPoint(innerFront[k], xi, yi, Z0);
    }
  }
  TPoint centreBack, centreFront;
  Calc3DPoint(centreBack, XCenter, YCenter, Z1);
  Calc3DPoint(centreFront, XCenter, YCenter, Z0);

  const bool bitmapBrush = CanvasBrush->Bitmap() != nullptr;
  const TColor base = BaseColor();
  auto dark = [&](int Quantity) {
    // Shading applies only when DarkSides is set and the brush has no bitmap.
    if (DarkSides && !bitmapBrush) InternalDark(base, Quantity);
  };

  if (donut) {
    // The inner wall runs along the back ring and returns along the front ring reversed, closing
    // one polygon.
    std::vector<TPoint> inner(innerBack);
    inner.insert(inner.end(), innerFront.rbegin(), innerFront.rend());
    dark(DarkColorQuantity);
    Polygon(inner);
  }
  if (DrawSides) {
    auto flat = [&](std::size_t k) {
      // An end face joins the centre, or the inner ring in a donut, to the outer rim at both
      // depths.
      const TPoint face[4] = {donut ? innerFront[k] : centreFront, front[k], back[k],
                              donut ? innerBack[k] : centreBack};
      dark(DarkColorQuantity);
      Polygon(face);
    };
    const std::size_t last = static_cast<std::size_t>(n - 1);
    // The last end face is drawn when its back rim point lies left of XCenterOffset, the first
    // when it lies right of it.
    if (back[last].X < XCenterOffset) flat(last);
    if (back[0].X > XCenterOffset) flat(0);
  }
  // Without a bitmap brush the brush returns to the base colour before the cover is drawn.
  if (!bitmapBrush) InternalDark(base, 0);

  std::vector<TPoint> cover;
  // The cover lies at depth Z1: the outer arc and the reversed inner arc for a donut, or the
  // centre followed by the arc.
  if (donut) {
    cover = back;
    cover.insert(cover.end(), innerBack.rbegin(), innerBack.rend());
  } else {
    cover.push_back(centreBack);
    cover.insert(cover.end(), back.begin(), back.end());
  }
  if (Gradient)
    PolygonGradient(cover, Gradient);
  else
    Polygon(cover);

  // The outer curved side shows where the arc runs to the right on the screen.
  auto side = [&](int First, int Last) {
    // A side strip runs along the back rim from First to Last and back along the front rim.
    std::vector<TPoint> face(back.begin() + First, back.begin() + Last + 1);
    face.insert(face.end(), std::make_reverse_iterator(front.begin() + Last + 1),
                std::make_reverse_iterator(front.begin() + First));
    dark(32);
    if (Gradient)
      PolygonGradient(face, Gradient);
    else
      Polygon(face);
  };
  // Rising means the front rim moves right from point i to i + 1. The first rising run is drawn,
  // then a trailing run ending at the last point if it starts after the first. Example: rising at
  // 0..9 and 40..45 with n = 47 draws strips 0 to 10 and 40 to 46.
  auto rising = [&](int i) { return front[static_cast<std::size_t>(i + 1)].X > front[static_cast<std::size_t>(i)].X; };
  int firstStart = 0;
  while (firstStart < n - 1 && !rising(firstStart)) ++firstStart;
  int firstEnd = firstStart;
  while (firstEnd < n - 1 && rising(firstEnd)) ++firstEnd;
  if (firstEnd > firstStart) side(firstStart, firstEnd);
  int lastStart = n - 1;
  while (lastStart > 0 && rising(lastStart - 1)) --lastStart;
  if (lastStart < n - 1 && lastStart > firstStart) side(lastStart, n - 1);
  if (DarkSides && !bitmapBrush) InternalDark(base, 0);
}

// --- Pyramids ---

void TVodCanvas3D::Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool DarkSides) {
  const TColor base = BaseColor();
  const int midZ = (Z0 + Z1) / 2;
  TPoint apex;
  TPoint3D corner[4];
  bool flip;  // the sense of the facing test
  if (Vertical) {
    Calc3DPoint(apex, (Left + Right) / 2, Top, midZ);
    corner[0] = {Left, Bottom, Z0};
    corner[1] = {Right, Bottom, Z0};
    corner[2] = {Right, Bottom, Z1};
    corner[3] = {Left, Bottom, Z1};
    // flip reverses the facing test: vertical pyramids flip when Top < Bottom, horizontal ones
    // when Right < Left.
    flip = Top < Bottom;
  } else {
    Calc3DPoint(apex, Right, (Top + Bottom) / 2, midZ);
    corner[0] = {Left, Bottom, Z0};
    corner[1] = {Left, Top, Z0};
    corner[2] = {Left, Top, Z1};
    corner[3] = {Left, Bottom, Z1};
    flip = Right < Left;
  }
  TPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = Calc3DTPoint3D(corner[i]);
  const int secondPair = Vertical ? DarkerColorQuantity : DarkColorQuantity;
  // The four side triangles join consecutive base corners to the apex; odd ones take secondPair,
  // even ones the base shade.
  for (int i = 0; i < 4; ++i) {
    const TPoint triangle[3] = {p[i], p[(i + 1) % 4], apex};
    if (VodCull(triangle[0], triangle[1], triangle[2]) == flip) continue;
    if (DarkSides) InternalDark(base, i % 2 == 1 ? secondPair : 0);
    Polygon(triangle);
  }
  // The base is drawn under the outcome of the test that hides a side.
  if (VodCull(p[0], p[1], p[2]) == flip) {
    if (DarkSides) InternalDark(base, Vertical ? DarkColorQuantity : DarkerColorQuantity);
    if (Vertical)
      RectangleY(Left, Bottom, Right, Z0, Z1);
    else
      RectangleZ(Left, Top, Bottom, Z0, Z1);
  }
  if (DarkSides) InternalDark(base, 0);
}

void TVodCanvas3D::PyramidTrunc(const TRect& R, int StartZ, int EndZ, int TruncX, int TruncZ) {
  const int midX = (R.Left + R.Right) / 2, midZ = (StartZ + EndZ) / 2;
  // The top is a rectangle of half-width TruncX and half-depth TruncZ centred over the base.
  const int topLeft = midX - TruncX, topRight = midX + TruncX;
  const int topStart = midZ - TruncZ, topEnd = midZ + TruncZ;
  const bool upward = R.Top < R.Bottom;
  // A side shows when its corners turn toward the viewer; a degenerate side never does.
  auto shows = [&] {
    const std::int64_t turn = Turn(FourPoints[0], FourPoints[1], FourPoints[2]);
    // Which sign counts as facing depends on whether Top lies above or below Bottom.
    return upward ? turn < 0 : turn > 0;
  };
  auto baseCap = [&] { RectangleY(R.Left, R.Bottom, R.Right, StartZ, EndZ); };
  auto topCap = [&] {
    // TruncX 0 shrinks the top to a line, so no top cap is drawn.
    if (TruncX != 0) RectangleY(topLeft, R.Top, topRight, topStart, topEnd);
  };
  // One cap goes before the sides and the other after, chosen by whether Bottom exceeds Top, so
  // the later cap is painted over the sides.
  if (R.Bottom > R.Top)
    baseCap();
  else
    topCap();

  auto throughZ = [&](int BottomLeft, int BottomRight, int TopLeft, int TopRight, int Z0, int Z1) {
    TFourPoints points = {TPoint{BottomLeft, R.Bottom}, TPoint{BottomRight, R.Bottom}, TPoint{TopRight, R.Top},
                          TPoint{TopLeft, R.Top}};
    for (int i = 0; i < 4; ++i)
      Calc3DPoint(FourPoints[i], static_cast<double>(points[i].X), static_cast<double>(points[i].Y), i < 2 ? Z0 : Z1);
    // FourPoints is filled here only for the facing test; PlaneFour3D projects the same corners
    // again to draw.
    if (shows()) PlaneFour3D(points, Z0, Z1);
  };
  throughZ(R.Right, R.Left, topRight, topLeft, EndZ, topEnd);       // towards EndZ
  throughZ(R.Left, R.Right, topLeft, topRight, StartZ, topStart);   // towards StartZ
  auto sideAt = [&](int BottomX, int TopX, int ZA, int ZB, int TopZA, int TopZB) {
    // The left and right faces take their depths from the bottom and top rectangles separately.
    Calc3DPoint(FourPoints[0], BottomX, R.Bottom, ZA);
    Calc3DPoint(FourPoints[1], BottomX, R.Bottom, ZB);
    Calc3DPoint(FourPoints[2], TopX, R.Top, TopZB);
    Calc3DPoint(FourPoints[3], TopX, R.Top, TopZA);
    if (shows()) PolygonFour();
  };
  sideAt(R.Left, topLeft, EndZ, StartZ, topEnd, topStart);
  sideAt(R.Right, topRight, StartZ, EndZ, topStart, topEnd);

  if (R.Bottom > R.Top)
    topCap();
  else
    baseCap();
}

// --- Arrows and clipping ---

void TVodCanvas3D::Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth, int HeadHeight,
                         int Z, double ArrowPercent) {
  TArrowPoints arrow;
  // Nothing is drawn when ArrowGeometry fails.
  if (!ArrowGeometry(ArrowPercent, FromPoint, ToPoint, HeadWidth, HeadHeight, arrow)) return;
  if (Filled) {
    TPoint points[7];
    // A filled arrow is the seven-point outline, projected at Z.
    for (int i = 0; i < 7; ++i) Calc3DPoint(points[i], arrow.Outline[i].X, arrow.Outline[i].Y, Z);
    Polygon(points);
    return;
  }
  LineWithZ(FromPoint, ToPoint, Z);
  // The shaft leaves the pen at ToPoint, so this line runs from the tip to Head2; the last call
  // adds the tip to Head1.
  LineTo3D(arrow.Head2.X, arrow.Head2.Y, Z);
  LineWithZ(ToPoint, arrow.Head1, Z);
}

void TVodCanvas3D::ClipCube(const TRect& Rect, int MinZ, int MaxZ) {
  if (!Is3D) {
    // Without 3D the clip is inset by one pixel on the left, top and bottom, not on the right.
    ClipRectangle({Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
    return;
  }
  TPointArray corners;
  // All eight box corners are projected and reduced to their convex hull, which becomes the clip
  // polygon.
  for (int z : {MinZ, MaxZ})
    for (int y : {Rect.Top, Rect.Bottom})
      for (int x : {Rect.Left, Rect.Right}) corners.push_back(Calculate3DPosition(x, y, z));
  ConvexHull(corners);
  ClipPolygon(corners, static_cast<int>(corners.size()), false);
}

// --- Pictures on a plane ---

void TCanvas3D::StretchDraw(const TRect& R, const TGraphic* Graphic, int Z, TCanvas3DPlane Plane) {
  if (!Graphic || Graphic->Empty()) return;
  TBitmap pixels;
  // A bitmap is copied as is; any other graphic is rendered into a bitmap of its own size first.
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(Graphic)) {
    pixels.Assign(bitmap);
  } else {
    pixels.SetSize(Graphic->Width(), Graphic->Height());
    Graphic->Draw(pixels.Canvas(), {0, 0, Graphic->Width(), Graphic->Height()});
  }
  const int w = pixels.Width(), h = pixels.Height();
  // Target units per source pixel: a 100-pixel-wide picture over a 200-wide rectangle gives sx =
  // 2, so pixel 3 covers u 6 to 8.
  const double sx = static_cast<double>(R.Right - R.Left) / w;
  const double sy = static_cast<double>(R.Bottom - R.Top) / h;
  const TPenStyle penStyle = CanvasPen->Style();
  const TColor brushColor = CanvasBrush->Color();
  CanvasPen->SetStyle(psClear);
  // cpZ: the cells lie in X and Y at depth Z; cpY: in X and depth at height Z; cpX: in
  // depth and Y at X = Z. The rectangle's horizontal extent maps to the first of the two.
  auto corner = [&](int U, int V) {
    switch (Plane) {
      case cpX: return Calculate3DPosition(Z, V, U);
      case cpY: return Calculate3DPosition(U, Z, V);
      case cpZ: break;
    }
    return Calculate3DPosition(U, V, Z);
  };
  for (int py = 0; py < h; ++py) {
    const std::uint8_t* row = pixels.ScanLine(py);
    const int v0 = R.Top + Round(py * sy), v1 = R.Top + Round((py + 1) * sy);
    for (int px = 0; px < w; ++px) {
      const int u0 = R.Left + Round(px * sx), u1 = R.Left + Round((px + 1) * sx);
      // Each scan-line pixel is read as three bytes, blue then green then red.
      CanvasBrush->SetColor(RGB(row[px * 3 + 2], row[px * 3 + 1], row[px * 3]));
      const TPoint cell[4] = {corner(u0, v0), corner(u1, v0), corner(u1, v1), corner(u0, v1)};
      // Every pixel becomes one projected quadrilateral filled with its colour under a clear pen.
      Polygon(cell);
    }
  }
  // Pen style and brush colour go back to the caller's.
  CanvasPen->SetStyle(penStyle);
  CanvasBrush->SetColor(brushColor);
}

}  // namespace lt
