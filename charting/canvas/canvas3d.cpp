/*
 * Non-virtual TCanvas3D helpers built on the derived canvas's Calculate3DPosition projection, so
 * their results follow the current view. The file also holds front-plane nesting and the pie angle
 * arithmetic.
 */
#include "charting/canvas/canvas3d.h"

#include <cmath>
#include <numbers>

#include "charting/canvas/vod_geometry.h"

namespace lt {

void TCanvas3D::Assign(TCanvas3D* Source) {
  SetMonochrome(Source->GetMonochrome());
  View3DOptions = Source->View3DOptions;
}

void TCanvas3D::FrontPlaneBegin() {
  // Calls nest: only the outermost FrontPlaneBegin disables rotation, and only the matching
  // outermost FrontPlaneEnd enables it again, so the calls must be paired.
  if (FrontPlaneDepth == 0) DisableRotation();
  ++FrontPlaneDepth;
}

void TCanvas3D::FrontPlaneEnd() {
  --FrontPlaneDepth;
  if (FrontPlaneDepth == 0) EnableRotation();
}

void TCanvas3D::Calc3DPoints(std::span<const TPoint> Points, int Z, TPointArray& Result) {
  Result.resize(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) Result[i] = Calculate3DPosition(Points[i], Z);
}

TRect TCanvas3D::CalcRect3D(const TRect& R, int Z) {
  const TPoint a = Calculate3DPosition(R.Left, R.Top, Z);
  const TPoint b = Calculate3DPosition(R.Right, R.Bottom, Z);
  // Only two corners are projected here; RectFromRectZ projects all four when the face may be
  // rotated.
  return {a.X, a.Y, b.X, b.Y};
}

void TCanvas3D::FourPointsFromRect(const TRect& R, int Z, TFourPoints& P) {
  P[0] = Calculate3DPosition(R.Left, R.Top, Z);
  P[1] = Calculate3DPosition(R.Right, R.Top, Z);
  P[2] = Calculate3DPosition(R.Right, R.Bottom, Z);
  P[3] = Calculate3DPosition(R.Left, R.Bottom, Z);
}

TRect TCanvas3D::RectFromRectZ(const TRect& R, int Z) {
  TFourPoints p;
  FourPointsFromRect(R, Z, p);
  return RectFromPolygon(p, 4);
}

void TCanvas3D::CalcPieAngles(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4, double& StartAngle,
                              double& EndAngle) {
  const int cx = X1 + (X2 - X1) / 2;
  const int cy = Y1 + (Y2 - Y1) / 2;
  auto angle = [&](int X, int Y) {
    // The Y difference is cy - Y because screen Y grows downward. For example, centre (50, 50) and
    // point (50, 0) give atan2(50, 0) = pi/2, which is 90 degrees.
    double a = std::atan2(static_cast<double>(cy - Y), static_cast<double>(X - cx));
    if (a < 0) a += 2 * std::numbers::pi;
    return a * 180.0 / std::numbers::pi;
  };
  StartAngle = angle(X3, Y3);
  EndAngle = angle(X4, Y4);
  // For example, a start of 90 and an end of 0 become 90 to 360.
  if (EndAngle == 0) EndAngle = 360;
}

}  // namespace lt
