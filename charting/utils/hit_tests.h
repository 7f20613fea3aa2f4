#pragma once
// Hit tests of a point against lines, polygons, triangles and ellipses, in integer
// pixels; used by the click tests of series, axes and marks.

#include "platform/graphics/types.h"

namespace lt {

// True when P is an end point or lies within Tolerance + 1 pixels of the segment.
bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1, int Tolerance);
bool PointInLine(const TPoint& P, int X0, int Y0, int X1, int Y1);
bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint);
bool PointInLine(const TPoint& P, const TPoint& FromPoint, const TPoint& ToPoint, int Tolerance);
bool PointInLineTolerance(const TPoint& P, int X0, int Y0, int X1, int Y1, int Tolerance);

// P inside the polygon of Points[0..HighIndex] by the even-odd rule; false when
// HighIndex is below 0.
bool PointInPolygon(const TPoint& P, const TPoint* Points, int HighIndex);
// The triangle P0, P1, P2.
bool PointInTriangle(const TPoint& P, const TPoint& P0, const TPoint& P1, const TPoint& P2);
// The triangle (X0, Y0), ((X0 + X1) div 2, Y1), (X1, Y0): an upright arrow head.
bool PointInTriangle(const TPoint& P, int X0, int X1, int Y0, int Y1);
// The triangle (X0, Y0), (X1, (Y0 + Y1) div 2), (X0, Y1): a sideways arrow head.
bool PointInHorizTriangle(const TPoint& P, int Y0, int Y1, int X0, int X1);

// P inside the ellipse that fills the rectangle; false for a rectangle without width
// or height.
bool PointInEllipse(const TPoint& P, int Left, int Top, int Right, int Bottom);
bool PointInEllipse(const TPoint& P, const TRect& Rect);

// Whether the segments (X1, Y1)-(X2, Y2) and (X3, Y3)-(X4, Y4) cross; X, Y is where
// their lines meet ((X2, Y2) for parallel lines). Vertical segments are handled.
bool CrossingLines(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                   double& X, double& Y);

}  // namespace lt
