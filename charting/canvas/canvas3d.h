/*
 * Declares TCanvas3D, the abstract 3D canvas. Most drawing operations are pure virtual and take an
 * integer depth Z. Non-virtual overloads unpack points and rectangles and forward to those
 * operations. Derived canvases supply the projection and the primitives, and the helpers in
 * canvas3d.cpp build on that projection. Drawing that must not rotate goes between paired
 * FrontPlaneBegin and FrontPlaneEnd calls.
 */
#pragma once
// The 3D drawing vocabulary: every element is drawn at integer (X, Y, Z) positions, Z
// being depth in pixels from the front. TVodCanvas3D implements the projection.

#include <array>
#include <functional>
#include <span>
#include <string>

#include "charting/canvas/vod_canvas.h"

namespace lt {

class TView3DOptions;
class TCustomVodGradient;

// Surface callback of Surface3D (not drawn by the canvases of this library).
using TVodCanvasCalcPoints = std::function<bool(int X, int Z, TPoint3D& P0, TPoint3D& P1, TColor& Color0,
                                                TColor& Color1)>;

struct TFloatPoint3D {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

class TCanvas3D : public TVodCanvas {
public:
  TView3DOptions* View3DOptions = nullptr;  // not owned
  // Counts FrontPlaneBegin calls not yet ended; only the transitions to and from 0 touch rotation.
  int FrontPlaneDepth = 0;
  bool IsOrthogonal = false;
  int XCenter = 0;
  int YCenter = 0;
  int ZCenter = 0;
  TFloatPoint3D RotationCenter;

  using TVodCanvas::Arrow;
  using TVodCanvas::Polyline;
  using TVodCanvas::Rectangle;
  using TVodCanvas::StretchDraw;

  // --- Virtual operations (slot order) ---
  virtual void BeginEntity(const std::string&) {}
  virtual void EndEntity() {}
  // Whether BeginEntity and EndEntity record named groups (a screen canvas does not).
  virtual bool RecordsEntities() const { return false; }
  virtual TColor GetPixel3D(int X, int Y, int Z) = 0;
  virtual bool GetSupports3DText() = 0;
  virtual void SetPixel3D(int X, int Y, int Z, TColor Color) = 0;
  // The result is written back into X and Y.
  virtual void Calculate2DPosition(int& X, int& Y, int Z) = 0;
  virtual TPoint Calculate3DPosition(int X, int Y, int Z) = 0;
  virtual TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                           const TRect& UserRect) = 0;
  // The base version copies only the monochrome flag and the View3DOptions pointer, so both
  // canvases then share the same options object.
  virtual void Assign(TCanvas3D* Source);
  virtual void Projection(int MaxDepth, const TRect& Bounds) = 0;
  virtual void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) = 0;
  virtual bool ReDrawBitmap() = 0;
  // The non-virtual overload below calls this with ArrowPercent 50.
  virtual void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth, int HeadHeight,
                     int Z, double ArrowPercent) = 0;
  virtual void ClipCube(const TRect& Rect, int MinZ, int MaxZ) = 0;
  virtual void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                    int ConePercent) = 0;
  // Arguments run Left, Right, Top, Bottom, unlike the Left, Top, Right, Bottom order of the other
  // calls; the TRect overload reorders them.
  virtual void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) = 0;
  virtual void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) = 0;
  // The base version does nothing, while EnableRotation must be implemented by each derived
  // canvas.
  virtual void DisableRotation() {}
  virtual void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) = 0;
  virtual void EnableRotation() = 0;
  virtual void HorizLine3D(int Left, int Right, int Y, int Z) = 0;
  virtual void VertLine3D(int X, int Top, int Bottom, int Z) = 0;
  virtual void ZLine3D(int X, int Y, int Z0, int Z1) = 0;
  // The base versions keep FrontPlaneDepth and toggle rotation only at the outermost level.
  virtual void FrontPlaneBegin();
  virtual void FrontPlaneEnd();
  virtual void LineWithZ(int X0, int Y0, int X1, int Y1, int Z) = 0;
  virtual void MoveTo3D(int X, int Y, int Z) = 0;
  virtual void LineTo3D(int X, int Y, int Z) = 0;
  // Angles in radians.
  virtual void Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
                     double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
                     TCustomVodGradient* Gradient) = 0;
  virtual void Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) = 0;
  virtual void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) = 0;
  virtual void PlaneFour3D(TFourPoints& Points, int Z0, int Z1) = 0;
  virtual void Polygon3D(std::span<const TPoint3D> Points) = 0;
  virtual void PolygonWithZ(std::span<const TPoint> Points, int Z) = 0;
  virtual void Polyline(std::span<const TPoint> Points, int Z) = 0;
  virtual void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool DarkSides) = 0;
  virtual void PyramidTrunc(const TRect& R, int StartZ, int EndZ, int TruncX, int TruncZ) = 0;
  virtual void RectangleWithZ(const TRect& Rect, int Z) = 0;
  virtual void RectangleY(int Left, int Top, int Right, int Z0, int Z1) = 0;
  virtual void RectangleZ(int X, int Top, int Bottom, int Z0, int Z1) = 0;
  virtual void RotateLabel3D(int X, int Y, int Z, const std::string& Text, double RotDegree) = 0;
  virtual void Sphere(int X, int Y, int Z, double Radius) = 0;
  virtual void Surface3D(TVodCanvasSurfaceStyle Style, bool SameBrush, int NumX, int NumZ,
                         const TVodCanvasCalcPoints& CalcPoints) = 0;
  virtual void TextOut3D(int X, int Y, int Z, const std::string& Text) = 0;
  // Takes exactly three points, enforced by the fixed-extent span.
  virtual void Triangle3D(std::span<const TPoint3D, 3> Points, std::span<const TColor> Colors) = 0;
  virtual void TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) = 0;

  // --- Non-virtual operations ---
  TPoint Calculate3DPosition(const TPoint3D& P) { return Calculate3DPosition(P.X, P.Y, P.Z); }
  TPoint Calculate3DPosition(const TPoint& P, int Z) { return Calculate3DPosition(P.X, P.Y, Z); }
  void MoveTo3D(const TPoint3D& P) { MoveTo3D(P.X, P.Y, P.Z); }
  void LineTo3D(const TPoint3D& P) { LineTo3D(P.X, P.Y, P.Z); }
  void LineWithZ(const TPoint& P0, const TPoint& P1, int Z) { LineWithZ(P0.X, P0.Y, P1.X, P1.Y, Z); }
  // Takes exactly four corners, in the order passed to the four-point PlaneWithZ.
  void PlaneWithZ(std::span<const TPoint, 4> P, int Z) { PlaneWithZ(P[0], P[1], P[2], P[3], Z); }
  void Rectangle(const TRect& R, int Z) { RectangleWithZ(R, Z); }
  void Rectangle(int Left, int Top, int Right, int Bottom, int Z) { RectangleWithZ({Left, Top, Right, Bottom}, Z); }
  void Cube(const TRect& R, int Z0, int Z1, bool DarkSides) { Cube(R.Left, R.Right, R.Top, R.Bottom, Z0, Z1, DarkSides); }
  void EllipseWithZ(const TRect& R, int Z) { EllipseWithZ(R.Left, R.Top, R.Right, R.Bottom, Z); }
  // Uses 50 as the arrow percent.
  void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth, int HeadHeight, int Z) {
    Arrow(Filled, FromPoint, ToPoint, HeadWidth, HeadHeight, Z, 50);
  }
  // Resizes Result to the size of Points, so empty input gives an empty Result.
  void Calc3DPoints(std::span<const TPoint> Points, int Z, TPointArray& Result);
  // Projects only the top-left and bottom-right corners.
  TRect CalcRect3D(const TRect& R, int Z);
  void FourPointsFromRect(const TRect& R, int Z, TFourPoints& P);
  // Projects all four corners and returns the rectangle that bounds them.
  TRect RectFromRectZ(const TRect& R, int Z);
  void RotatedEllipse(int Left, int Top, int Right, int Bottom, int Z, double Angle);
  // Paints Graphic as a mesh of pixel cells in the plane Plane at depth Z.
  void StretchDraw(const TRect& R, const TGraphic* Graphic, int Z, TCanvas3DPlane Plane);
  // Start and end angles in degrees of the radials through (X3, Y3) and (X4, Y4) of the
  // ellipse in (X1, Y1, X2, Y2), screen Y downward; an end of exactly 0 becomes 360.
  static void CalcPieAngles(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, double& StartAngle,
                            double& EndAngle);
};

}  // namespace lt
