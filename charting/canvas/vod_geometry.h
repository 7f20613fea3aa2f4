#pragma once
// Geometry and colour helpers every part of the chart library draws with.

#include <array>
#include <span>

#include "charting/core/vod_types.h"

namespace lt {

constexpr double VodPiStep = 0.017453292519943295;  // pi / 180: degrees to radians
constexpr TRect VodZeroRect{0, 0, 0, 0};

inline TPoint VodPoint(int X, int Y) { return {X, Y}; }
inline TRect VodRect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TPoint3D Point3D(int X, int Y, int Z) { return {X, Y, Z}; }

// All four edges count as inside.
bool PointInRect(const TRect& R, int X, int Y);
bool PointInRect(const TRect& R, const TPoint& P);
bool RectangleInRectangle(const TRect& Small, const TRect& Big);
void RectSize(const TRect& R, int& Width, int& Height);
// Midpoint with the division truncating toward zero.
void RectCenter(const TRect& R, int& X, int& Y);
// R with Left <= Right and Top <= Bottom.
TRect OrientRectangle(const TRect& R);
// Smallest and largest X and Y; VodZeroRect for no points.
TRect PolygonBounds(std::span<const TPoint> Points);
// Bounds of the first NumPoints points with Right and Bottom one beyond the largest values.
TRect RectFromPolygon(std::span<const TPoint> Points, int NumPoints);
TRect RectFromTriangle(std::span<const TPoint, 3> Points);
// Every point of A inside polygon B (even-odd rule); true for no points.
bool PolygonInPolygon(std::span<const TPoint> A, std::span<const TPoint> B);
// True when P0, P1, P2 turn away from the viewer (negative cross product).
bool VodCull(const TPoint& P0, const TPoint& P1, const TPoint& P2);
bool VodCull(std::span<const TPoint, 3> P);
double VodDistance(double X, double Y);
// The point ADist pixels back from ATo toward AFrom.
TPoint PointAtDistance(const TPoint& AFrom, const TPoint& ATo, int ADist);
// Each of red, green and blue lowered by Quantity, not below 0.
TColor ApplyDark(TColor Color, int Quantity);
// Each of red, green and blue raised by Quantity, not above 255.
TColor ApplyBright(TColor Color, int Quantity);
TRGB RGBValue(TColor Color);
void SwapDouble(double& A, double& B);
void SwapInteger(int& A, int& B);
// The corners of an arrow from FromPoint to ToPoint: the two head corners and the seven
// points of the filled outline; false when the two points coincide.
struct TArrowPoints {
  TPoint Head1, Head2;
  std::array<TPoint, 7> Outline;
};
bool ArrowGeometry(double ArrowPercent, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth,
                   int HeadHeight, TArrowPoints& Result);
// Reduces Points to their convex hull (pivot last); false for fewer than 3 points.
bool ConvexHull(TPointArray& Points);

}  // namespace lt
