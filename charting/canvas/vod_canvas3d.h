/*
 * Declares the canvas that maps chart points with a depth Z onto screen points and draws on
 * TargetCanvas, which may be the canvas of the owned buffer bitmap FBitmap. The view angles are
 * kept as sines and cosines beside the zoom, orthogonal and perspective factors. The const Calc3D
 * helpers read these fields to project a point in place without changing any of them. Methods that
 * take Z project first and then draw in 2D; TextOut3D, for one, calls Calc3DPos and then the plain
 * TextOut. Rotation is switched off and back on through the Is3D and SavedIs3D pair.
 */
#pragma once
// The concrete canvas of the chart library: projects (X, Y, Z) with the view options,
// draws every 2D operation on the platform canvas, and paints into an off-screen buffer
// bitmap that is copied to the screen in one blit.

#include <memory>

#include "charting/canvas/canvas3d.h"
#include "platform/graphics/bitmap.h"

namespace lt {

class TVodCanvas3D : public TCanvas3D {
public:
  // Sines and, on the next line, cosines of the elevation, rotation and tilt angles, kept as
  // fields so the const projection helpers can read them.
  double SinElevation = 0, SinRotation = 0, SinTilt = 0;
  double CosElevation = 0, CosRotation = 0, CosTilt = 0;
  std::array<double, 6> ProjectionCoefficients{};  // c0..c5 of the inverse projection
  // EnableRotation copies this back into Is3D, so it must hold the 3D state to return to; a canvas
  // that was flat stays flat after rotation is enabled again.
  bool SavedIs3D = false;
  // Invalidate does nothing but raise this flag; no drawing happens at that moment.
  bool Dirty = true;
  bool Monochrome = false;
  bool IsPerspective = false;
  bool IsTilted = false;
  double OrthoFactorX = 0;
  double OrthoTan = 0;
  double PerspectiveFactor = 0;
  double ZoomFactor = 0;
  // When false, or when ZoomFactor is exactly 1, ZoomedFont leaves the font as it is, so 3D and
  // rotated text keep their unzoomed height.
  bool ZoomText = true;
  // Besides what GetUseBuffer reports, the blurred font shadow also needs this set, because the
  // blur works on FBitmap and runs only when TargetCanvas is that bitmap's canvas.
  bool UseBuffer = true;
  bool Is3D = false;
  bool KeepBitmap = false;  // switching the buffer off keeps the bitmap
  bool Metafiling = false;  // drawing into a metafile or printer canvas
  TFourPoints FourPoints{};
  // Zero makes RotateLabel turn each glyph with the text line; any other value turns the glyphs by
  // this angle alone, passed to the font in tenths of a degree.
  double TextOrientation = 0;  // degrees
  int XCenterOffset = 0;
  int YCenterOffset = 0;

  TVodCanvas3D();
  ~TVodCanvas3D() override;

  using TCanvas3D::Arrow;
  using TCanvas3D::Calculate3DPosition;
  using TCanvas3D::Cube;
  using TCanvas3D::EllipseWithZ;
  using TCanvas3D::LineTo3D;
  using TCanvas3D::LineWithZ;
  using TCanvas3D::MoveTo3D;
  using TCanvas3D::PlaneWithZ;
  using TCanvas3D::Polyline;
  using TCanvas3D::Rectangle;
  using TCanvas3D::StretchDraw;
  using TVodCanvas::Arc;
  using TVodCanvas::ClipRectangle;
  using TVodCanvas::Ellipse;
  using TVodCanvas::LineTo;
  using TVodCanvas::MoveTo;
  using TVodCanvas::RoundRect;
  using TVodCanvas::TextOut;

  // A borrowed pointer: FBitmap keeps ownership, so it stays valid only while FBitmap holds the
  // same bitmap; null when there is no buffer.
  TBitmap* Bitmap() const { return FBitmap.get(); }

  // --- 2D operations over the platform canvas ---
  TColor GetBackColor() override;
  TCanvasBackMode GetBackMode() override;
  // Returns whatever TargetCanvas currently is, which can be the buffer bitmap's canvas rather
  // than the destination.
  HDC GetHandle() override { return TargetCanvas; }
  bool GetMonochrome() override { return Monochrome; }
  TColor GetPixel(int X, int Y) override;
  bool GetSupportsFullRotation() override { return false; }
  bool GetIsNoBMPGrid() override { return false; }
  int GetTextAlign() override;
  bool GetUseBuffer() override { return UseBuffer; }
  void SetBackColor(TColor Color) override;
  void SetBackMode(TCanvasBackMode Mode) override;
  void SetMonochrome(bool Value) override;
  void SetPixel(int X, int Y, TColor Color) override;
  void SetTextAlign(int Align) override;
  void SetUseBuffer(bool Value) override;
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
             double HolePercent) override;
  void Draw(int X, int Y, const TGraphic* Graphic) override;
  void Ellipse(int X1, int Y1, int X2, int Y2) override;
  void FillRect(const TRect& Rect) override;
  void LineTo(int X, int Y) override;
  void MoveTo(int X, int Y) override;
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
  void Rectangle(int X0, int Y0, int X1, int Y1) override;
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) override;
  void StretchDraw(const TRect& Rect, const TGraphic* Graphic) override;
  void TextOut(int X, int Y, const std::string& Text) override;
  void ClipRectangle(const TRect& Rect) override;
  // Erasing is a FillRect with whichever brush is current; no separate background colour is
  // applied here.
  void EraseBackground(const TRect& Rect) override { FillRect(Rect); }
  void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                    int Balance, int RadialX, int RadialY) override;
  void Invalidate() override { Dirty = true; }
  void Polyline(std::span<const TPoint> Points) override;
  void Polygon(std::span<const TPoint> Points) override;
  void RotateLabel(int X, int Y, const std::string& Text, double RotDegree) override;
  void UnClipRectangle() override;

  // --- 3D ---
  TColor GetPixel3D(int X, int Y, int Z) override;
  bool GetSupports3DText() override { return false; }
  void SetPixel3D(int X, int Y, int Z, TColor Color) override;
  void Calculate2DPosition(int& X, int& Y, int Z) override;
  TPoint Calculate3DPosition(int X, int Y, int Z) override;
  TRect InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool AIs3D,
                   const TRect& UserRect) override;
  void Projection(int MaxDepth, const TRect& ABounds) override;
  void ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) override;
  bool ReDrawBitmap() override;
  void Arrow(bool Filled, const TPoint& FromPoint, const TPoint& ToPoint, int HeadWidth, int HeadHeight, int Z,
             double ArrowPercent) override;
  void ClipCube(const TRect& Rect, int MinZ, int MaxZ) override;
  void Cone(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
            int ConePercent) override;
  void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) override;
  void Cylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D) override;
  void DisableRotation() override;
  void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) override;
  void EnableRotation() override { Is3D = SavedIs3D; }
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
  void Surface3D(TVodCanvasSurfaceStyle, bool, int, int, const TVodCanvasCalcPoints&) override {}
  void TextOut3D(int X, int Y, int Z, const std::string& Text) override;
  void Triangle3D(std::span<const TPoint3D, 3> Points, std::span<const TColor> Colors) override;
  void TriangleWithZ(const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z) override;
  virtual void PolygonFour();
  // Takes ownership of ABitmap through the unique pointer; the caller keeps no handle on it.
  virtual void SetBitmap(std::unique_ptr<TBitmap> ABitmap);
  virtual void DeleteBitmap();
  virtual void TransferBitmap(int ALeft, int ATop, TCanvas* ACanvas);

  // --- Projection helpers ---
  void Calc3DPos(int& X, int& Y, int Z) const;
  void Calc3DPoint(TPoint& P, int X, int Y, int Z) const;
  void Calc3DPoint(TPoint& P, double X, double Y, int Z) const;
  void Calc3DTPoint(TPoint& P, int Z) const;
  TPoint Calc3DTPoint3D(const TPoint3D& P) const;
  void CalcTrigValues();
  void CalcPerspective(const TRect& Rect);

private:
  void InternalCylinder(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1, bool Dark3D,
                        int ConePercent);
  TColor BaseColor();
  // The font of Font scaled by the zoom when zoomed text applies, else none.
  bool ZoomedFont(TLogFont& Font) const;
  void GradientBands(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                     int Balance);

  // Owns the buffer bitmap; null means no buffer, which TextOut checks before it blurs a shadow.
  std::unique_ptr<TBitmap> FBitmap;
};

}  // namespace lt
