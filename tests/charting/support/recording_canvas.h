#pragma once
// A chart canvas that logs every drawing operation with its integer arguments and the
// pen and brush in force (real arguments times 100, rounded), then draws it as the real canvas does (into its own bitmap,
// so pixels can be checked as well). Operations that other operations are built from
// are logged too, one level deeper. Text is measured with fixed metrics.
//
//   RecordingCanvas canvas;                 // 400 x 300, unbuffered, 2D
//   canvas.Cube(10, 50, 20, 80, 0, 10, false);
//   canvas.Calls("Polygon")                 // every Polygon drawn, with its points
//   canvas.Ops()                            // "Cube(10,50,20,80,0,10,0)", "Polygon(...)", ...

#include <string>
#include <string_view>
#include <vector>

#include "charting/canvas/vod_canvas3d.h"
#include "fixed_font_metrics.h"
#include "platform/graphics/bitmap.h"

namespace lt::test {

struct CanvasCall {
  std::string Op;
  std::vector<int> Args;
  std::string Text;
  int Depth = 0;  // 0: called from outside; 1: inside another logged operation, ...
  TColor PenColor = clBlack;
  TPenStyle PenStyle = psSolid;
  int PenWidth = 1;
  TPenMode PenMode = pmCopy;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = bsSolid;
  // "Op(a,b,c)" or "Op(a,b,"text")".
  std::string ToString() const;
  // The arguments as points (pairs of integers).
  std::vector<TPoint> Points() const;
};

class RecordingCanvas : public TVodCanvas3D {
public:
  explicit RecordingCanvas(int Width = 400, int Height = 300);
  ~RecordingCanvas() override;

  TBitmap& Surface() { return FSurface; }
  std::vector<CanvasCall> Log;
  // The calls of one operation, in order.
  std::vector<CanvasCall> Calls(std::string_view Op) const;
  // ToString of every call, or of the calls at one depth.
  std::vector<std::string> Ops() const;
  std::vector<std::string> Ops(int Depth) const;
  void Clear() { Log.clear(); }

  // 3D switched on with the given options, on the whole surface (Projection done).
  void Start3D(TView3DOptions* Options, int MaxDepth = 100);

  using TVodCanvas3D::Arc;
  using TVodCanvas3D::ClipRectangle;
  using TVodCanvas3D::Cube;
  using TVodCanvas3D::Ellipse;
  using TVodCanvas3D::EllipseWithZ;
  using TVodCanvas3D::LineTo;
  using TVodCanvas3D::LineTo3D;
  using TVodCanvas3D::LineWithZ;
  using TVodCanvas3D::MoveTo;
  using TVodCanvas3D::MoveTo3D;
  using TVodCanvas3D::PlaneWithZ;
  using TVodCanvas3D::Polyline;
  using TVodCanvas3D::Rectangle;
  using TVodCanvas3D::RoundRect;
  using TVodCanvas3D::StretchDraw;
  using TVodCanvas3D::TextOut;
  using TVodCanvas3D::Arrow;

  // 2D
  std::unique_ptr<TVodBlend> BeginBlending(const TRect& R, TVodTransparency Transparency) override;
  void EndBlending(std::unique_ptr<TVodBlend> Blend) override;
  void SetPixel(int X, int Y, TColor Color) override;
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
             double HolePercent) override;
  void Draw(int X, int Y, const TGraphic* Graphic) override;
  void Ellipse(int X1, int Y1, int X2, int Y2) override;
  void FillRect(const TRect& Rect) override;
  void Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) override;
  void LineTo(int X, int Y) override;
  // The log shows every line a series draws, as it draws it.
  bool JoinsColumnLines() override { return false; }
  void MoveTo(int X, int Y) override;
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void Rectangle(int X0, int Y0, int X1, int Y1) override;
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override;
  void StretchDraw(const TRect& Rect, const TGraphic* Graphic) override;
  void TextOut(int X, int Y, const std::string& Text) override;
  void ClipRectangle(const TRect& Rect) override;
  void ClipRectangle(const TRect& Rect, int RoundSize) override;
  void ClipEllipse(const TRect& Rect, bool Inverted) override;
  void ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted) override;
  void DoHorizLine(int X0, int X1, int Y) override;
  void DoVertLine(int X, int Y0, int Y1) override;
  void EraseBackground(const TRect& Rect) override;
  void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                    int Balance, int RadialX, int RadialY) override;
  void Line(int X0, int Y0, int X1, int Y1) override;
  void Polyline(std::span<const TPoint> Points) override;
  void Polygon(std::span<const TPoint> Points) override;
  void PolygonGradient(std::span<const TPoint> Points, TCustomVodGradient* Gradient) override;
  void RotateLabel(int X, int Y, const std::string& Text, double RotDegree) override;
  void UnClipRectangle() override;
  // 3D
  void BeginEntity(const std::string& Name) override;
  void EndEntity() override;
  void SetPixel3D(int X, int Y, int Z, TColor Color) override;
  void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth, int HeadHeight, int Z,
             double ArrowPercent) override;
  void ClipCube(const TRect& Rect, int MinZ, int MaxZ) override;
  void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
            int ConePercent) override;
  void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) override;
  void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) override;
  void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) override;
  void HorizLine3D(int Left, int Right, int Y, int Z) override;
  void VertLine3D(int X, int Top, int Bottom, int Z) override;
  void ZLine3D(int X, int Y, int Z0, int Z1) override;
  void LineWithZ(int X0, int Y0, int X1, int Y1, int Z) override;
  void MoveTo3D(int X, int Y, int Z) override;
  void LineTo3D(int X, int Y, int Z) override;
  void Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle,
             double EndAngle, bool DarkSides, bool DrawSides, int DonutPercent,
             TCustomVodGradient* Gradient) override;
  void Plane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) override;
  void PlaneWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, const TPoint& P4, int Z) override;
  void PlaneFour3D(TFourPoints& Points, int Z0, int Z1) override;
  void Polygon3D(std::span<const TPoint3D> Points) override;
  void PolygonWithZ(std::span<const TPoint> Points, int Z) override;
  void Polyline(std::span<const TPoint> Points, int Z) override;
  void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool DarkSides) override;
  void PyramidTrunc(const TRect& R, int StartZ, int EndZ, int TruncX, int TruncZ) override;
  void RectangleWithZ(const TRect& Rect, int Z) override;
  void RectangleY(int Left, int Top, int Right, int Z0, int Z1) override;
  void RectangleZ(int X, int Top, int Bottom, int Z0, int Z1) override;
  void RotateLabel3D(int X, int Y, int Z, const std::string& Text, double RotDegree) override;
  void Sphere(int X, int Y, int Z, double Radius) override;
  void TextOut3D(int X, int Y, int Z, const std::string& Text) override;
  void Triangle3D(std::span<const TPoint3D, 3> Points, std::span<const TColor> Colors) override;
  void TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) override;

private:
  class Nest;
  Nest Record(std::string Op, std::vector<int> Args, std::string Text = {});

  ScopedFixedFontMetrics FMetrics;
  TBitmap FSurface;
  int FDepth = 0;
};

class RecordingCanvas::Nest {
public:
  explicit Nest(int& Depth) : FDepth(Depth) { ++FDepth; }
  ~Nest() { --FDepth; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;

private:
  int& FDepth;
};

}  // namespace lt::test
