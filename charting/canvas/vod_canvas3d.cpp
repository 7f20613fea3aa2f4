/*
 * Implements the chart canvas over one platform canvas. It adds a projection from chart
 * coordinates with depth to screen points, and an optional offscreen bitmap. For each paint,
 * InitWindow reads the 3D options, chooses orthogonal, rotated or flat mode, fills the
 * trigonometric values and picks either the bitmap or the destination as target. Projection then
 * sets the centre, offsets, zoom and perspective that every Calc3D method reads. With UseBuffer
 * set, drawing lands in FBitmap, and ShowImage copies it out and retargets the default canvas.
 * Dirty records that the bitmap must be redrawn rather than copied.
 */
#include "charting/canvas/vod_canvas3d.h"

#include <algorithm>
#include <cmath>

#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/view3d_options.h"
#include "charting/core/rounding.h"

namespace lt {

TVodCanvas3D::TVodCanvas3D() { FontZoom = 100; }

TVodCanvas3D::~TVodCanvas3D() {
  // The bitmap goes first: its canvas may be the target.
  if (TargetCanvas && FBitmap && TargetCanvas == &FBitmap->Canvas()) SetCanvas(nullptr);
  FBitmap.reset();
}

// --- Projection ---

TRect TVodCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor, bool AIs3D,
                               const TRect& UserRect) {
  Bounds = UserRect;
  View3DOptions = A3DOptions;
  if (View3DOptions) FontZoom = View3DOptions->FontZoom();
  Is3D = AIs3D;
  IsOrthogonal = false;
  ZoomFactor = 1.0;
  if (Is3D && View3DOptions) {
    IsOrthogonal = View3DOptions->Orthogonal();
    if (IsOrthogonal) {
      double a = View3DOptions->OrthoAngle();
      // Angles from 90 up mirror the depth direction to the left and fold the angle: 135 gives
      // OrthoFactorX -1 and a = 45, so OrthoTan is 1.
      if (a >= 90) {
        OrthoFactorX = -1;
        a = 180 - a;
      } else {
        OrthoFactorX = 1;
      }
      const double s = std::sin(a * VodPiStep);
      const double c = std::cos(a * VodPiStep);
      // Near 90 degrees the cosine falls towards 0 and the tangent grows without bound, so a
      // cosine of 0.01 or less uses a slope of 1 instead.
      OrthoTan = c > 0.01 ? s / c : 1.0;
    }
  }
  // Without options the view angles count as 0: a straight view, not a stale one.
  if (Is3D) CalcTrigValues();
  if (UseBuffer) {
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    // The bitmap takes the size of UserRect, and the returned rectangle starts at 0, 0 because
    // drawing coordinates are then local to the bitmap.
    VodSetBitmapSize(*FBitmap, UserRect.Right - UserRect.Left, UserRect.Bottom - UserRect.Top);
    SetCanvas(&FBitmap->Canvas());
    return {0, 0, FBitmap->Width(), FBitmap->Height()};
  }
  SetCanvas(DestCanvas);
  return UserRect;
}

void TVodCanvas3D::CalcTrigValues() {
  // In orthogonal mode the rotation values are not read by the projection, so they are left as
  // they were.
  if (IsOrthogonal) return;
  double e = 0, r = 0, t = 0;
  if (View3DOptions) {
    e = -View3DOptions->ElevationValue();
    r = -View3DOptions->RotationValue();
    t = View3DOptions->Tilt();
  }
  IsPerspective = false;
  PerspectiveFactor = 0;
  SinElevation = std::sin(e * VodPiStep);
  CosElevation = std::cos(e * VodPiStep);
  SinRotation = std::sin(r * VodPiStep);
  CosRotation = std::cos(r * VodPiStep);
  SinTilt = std::sin(t * VodPiStep);
  CosTilt = std::cos(t * VodPiStep);
  IsTilted = t != 0;
  auto& c = ProjectionCoefficients;
  c[0] = CosRotation * SinTilt;
  // The two divisors used by Calculate2DPosition are kept at 0.00001 or more, so the inverse does
  // not divide by zero.
  c[1] = std::max(CosRotation * CosTilt, 0.00001);
  c[2] = std::max(SinElevation * SinRotation * SinTilt + CosElevation * CosTilt, 0.00001);
  c[3] = CosTilt * SinElevation * SinRotation - CosElevation * SinTilt;
  c[4] = CosElevation * SinRotation * SinTilt - CosTilt * SinElevation;
  c[5] = CosElevation * CosTilt * SinRotation + SinElevation * SinTilt;
}

void TVodCanvas3D::Projection(int MaxDepth, const TRect& ABounds) {
  // The centre is the middle of ABounds moved by RotationCenter, and the depth centre is half of
  // MaxDepth: MaxDepth 100 with RotationCenter.Z 0 gives ZCenter 50.
  RectCenter(ABounds, XCenter, YCenter);
  XCenter += Round(RotationCenter.X);
  YCenter += Round(RotationCenter.Y);
  ZCenter = Round(MaxDepth * 0.5 + RotationCenter.Z);
  // Points rotate about XCenter and YCenter but land around the offset centre, so the offsets pan
  // the picture without changing its shape.
  XCenterOffset = XCenter;
  YCenterOffset = YCenter;
  // Without options, no offsets, zoom or perspective are applied, and ZoomFactor keeps the 1.0 set
  // by InitWindow.
  if (!View3DOptions) return;
  XCenterOffset += View3DOptions->HorizOffset();
  YCenterOffset += View3DOptions->VertOffset();
  if (Is3D) {
    // Zoom is read rounded, so 100 becomes a factor of 1.0 and 150 a factor of 1.5.
    ZoomFactor = View3DOptions->GetZoom() * 0.01;
    ZoomText = View3DOptions->ZoomText();
  }
  CalcPerspective(ABounds);
}

void TVodCanvas3D::CalcPerspective(const TRect& Rect) {
  IsPerspective = View3DOptions && View3DOptions->Perspective() > 0;
  if (!IsPerspective) return;
  const int w = std::max(Rect.Right - Rect.Left, 1);
  // More perspective and zoom enlarge the factor, and a wider rectangle shrinks it. Perspective
  // 15, zoom factor 1 and width 600 give 15 / 90000, about 0.00017.
  PerspectiveFactor = View3DOptions->Perspective() * ZoomFactor / (150.0 * w);
}

void TVodCanvas3D::Calc3DPos(int& X, int& Y, int Z) const {
  // Flat views leave the point as it is; an orthogonal view still projects after DisableRotation
  // clears Is3D.
  if (!IsOrthogonal && !Is3D) return;
  TPoint p;
  Calc3DPoint(p, static_cast<double>(X), static_cast<double>(Y), Z);
  X = p.X;
  Y = p.Y;
}

void TVodCanvas3D::Calc3DPoint(TPoint& P, int X, int Y, int Z) const {
  P = {X, Y};
  Calc3DPos(P.X, P.Y, Z);
}

void TVodCanvas3D::Calc3DPoint(TPoint& P, double X, double Y, int Z) const {
  if (IsOrthogonal) {
    // Depth shifts a point sideways by OrthoFactorX and upward by OrthoTan. With zoom 1, tangent 1
    // and factor 1, a point 10 right of the centre at depth 20 lands 30 right of and 20 above the
    // offset centre.
    P.X = XCenterOffset + Round((X - XCenter + Z * OrthoFactorX) * ZoomFactor);
    P.Y = YCenterOffset + Round((Y - YCenter - Z * OrthoTan) * ZoomFactor);
    return;
  }
  if (!Is3D) {
    P = {Round(X), Round(Y)};
    return;
  }
  const double x = X - XCenter;
  const double y = Y - YCenter;
  const double z = Z - ZCenter;
  // Rotation turns the point about the vertical axis, mixing x with depth; elevation below then
  // mixes y with the rotated depth.
  const double zr = z * CosRotation - x * SinRotation;
  const double xr = x * CosRotation + z * SinRotation;
  double f = ZoomFactor;
  // With perspective, the scale depends on the point's depth after rotation and elevation: f =
  // ZoomFactor / (depth * PerspectiveFactor + 1).
  if (IsPerspective) f = ZoomFactor / ((CosElevation * zr + y * SinElevation) * PerspectiveFactor + 1);
  const double ye = y * CosElevation - SinElevation * zr;
  if (IsTilted) {
    P.X = XCenterOffset + Round((CosTilt * xr - SinTilt * ye) * f);
    P.Y = YCenterOffset + Round((CosTilt * ye + SinTilt * xr) * f);
  } else {
    P.X = XCenterOffset + Round(xr * f);
    P.Y = YCenterOffset + Round(ye * f);
  }
}

void TVodCanvas3D::Calc3DTPoint(TPoint& P, int Z) const { Calc3DPos(P.X, P.Y, Z); }

TPoint TVodCanvas3D::Calc3DTPoint3D(const TPoint3D& P) const {
  TPoint result{P.X, P.Y};
  Calc3DPos(result.X, result.Y, P.Z);
  return result;
}

TPoint TVodCanvas3D::Calculate3DPosition(int X, int Y, int Z) {
  Calc3DPos(X, Y, Z);
  return {X, Y};
}

void TVodCanvas3D::Calculate2DPosition(int& X, int& Y, int Z) {
  // A zero zoom cannot be inverted, so X and Y are left unchanged.
  if (ZoomFactor == 0) return;
  const double k = 1.0 / ZoomFactor;
  if (IsOrthogonal) {
    X = Round((X - XCenterOffset) * k - Z * OrthoFactorX) + XCenter;
    Y = Round((Y - YCenterOffset) * k + Z * OrthoTan) + YCenter;
    return;
  }
  const auto& c = ProjectionCoefficients;
  if (!Is3D || c[1] == 0 || c[2] == 0) return;
  const double z = Z - ZCenter;
  // The original X is kept because the Y formula needs it after X has been overwritten.
  const int xIn = X;
  X = Round(((X - XCenterOffset) * k - z * c[4] - (Y - YCenter) * c[0]) / c[2]) + XCenter;
  Y = Round(((Y - YCenterOffset) * k - z * c[5] - (xIn - XCenter) * c[3]) / c[1]) + YCenter;
}

void TVodCanvas3D::DisableRotation() {
  // The previous mode is kept in SavedIs3D, and orthogonal projection stays on.
  SavedIs3D = Is3D;
  Is3D = false;
}

// --- Buffer ---

bool TVodCanvas3D::ReDrawBitmap() {
  // A dirty bitmap is stale, so false tells the caller to draw again instead of copying.
  if (Dirty) return false;
  TransferBitmap(0, 0, TargetCanvas);
  return true;
}

void TVodCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) {
  // The bitmap is copied to UserRect's top-left corner and counts as up to date; the target
  // returns to DefaultCanvas even without a buffer.
  if (UseBuffer && FBitmap) {
    TransferBitmap(UserRect.Left, UserRect.Top, DestCanvas);
    Dirty = false;
  }
  SetCanvas(DefaultCanvas);
}

void TVodCanvas3D::TransferBitmap(int ALeft, int ATop, TCanvas* ACanvas) {
  if (!FBitmap || !ACanvas) return;
  ACanvas->BitBlt(ALeft, ATop, FBitmap->Width(), FBitmap->Height(), FBitmap->Image(), 0, 0, SRCCOPY);
}

void TVodCanvas3D::SetBitmap(std::unique_ptr<TBitmap> ABitmap) {
  // When drawing currently goes to the old bitmap, the target moves to the new one first, so it
  // does not refer to a bitmap being destroyed.
  if (TargetCanvas && FBitmap && TargetCanvas == &FBitmap->Canvas()) SetCanvas(ABitmap ? &ABitmap->Canvas() : nullptr);
  FBitmap = std::move(ABitmap);
}

void TVodCanvas3D::DeleteBitmap() { SetBitmap(nullptr); }

void TVodCanvas3D::SetUseBuffer(bool Value) {
  if (UseBuffer == Value) return;
  // Switching the buffer off frees the bitmap unless KeepBitmap is set, and marks it dirty so
  // ReDrawBitmap asks for a redraw. Switching on with a bitmap present retargets to it; otherwise
  // InitWindow creates one.
  if (!Value && FBitmap && !KeepBitmap) {
    DeleteBitmap();
    Dirty = true;
  } else if (Value && FBitmap) {
    SetCanvas(&FBitmap->Canvas());
  }
  UseBuffer = Value;
}

void TVodCanvas3D::SetMonochrome(bool Value) {
  if (Monochrome == Value) return;
  Monochrome = Value;
  // Every colour changes, so the bitmap is marked stale and the owner is repainted through the
  // options.
  Dirty = true;
  if (View3DOptions) View3DOptions->Repaint();
}

// --- 2D operations over the platform canvas ---

TColor TVodCanvas3D::GetBackColor() { return TargetCanvas->GetBkColor(); }
TCanvasBackMode TVodCanvas3D::GetBackMode() { return static_cast<TCanvasBackMode>(TargetCanvas->GetBkMode()); }
TColor TVodCanvas3D::GetPixel(int X, int Y) { return TargetCanvas->GetPixel(X, Y); }
int TVodCanvas3D::GetTextAlign() { return TargetCanvas->GetTextAlign(); }
void TVodCanvas3D::SetBackColor(TColor Color) { TargetCanvas->SetBkColor(ColorToRGB(Color)); }
void TVodCanvas3D::SetBackMode(TCanvasBackMode Mode) { TargetCanvas->SetBkMode(Mode); }
void TVodCanvas3D::SetPixel(int X, int Y, TColor Color) { TargetCanvas->SetPixel(X, Y, ColorToRGB(Color)); }
void TVodCanvas3D::SetTextAlign(int Align) { TargetCanvas->SetTextAlign(Align); }

void TVodCanvas3D::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  TargetCanvas->Arc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TVodCanvas3D::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  TargetCanvas->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TVodCanvas3D::Draw(int X, int Y, const TGraphic* Graphic) {
  if (Graphic && !Graphic->Empty()) TargetCanvas->Draw(X, Y, *Graphic);
}

void TVodCanvas3D::StretchDraw(const TRect& Rect, const TGraphic* Graphic) {
  if (Graphic) TargetCanvas->StretchDraw(Rect, *Graphic);
}

void TVodCanvas3D::Ellipse(int X1, int Y1, int X2, int Y2) { TargetCanvas->Ellipse(X1, Y1, X2, Y2); }
void TVodCanvas3D::FillRect(const TRect& Rect) { TargetCanvas->FillRect(Rect); }
void TVodCanvas3D::LineTo(int X, int Y) { TargetCanvas->LineTo(X, Y); }
void TVodCanvas3D::MoveTo(int X, int Y) { TargetCanvas->MoveTo(X, Y); }
void TVodCanvas3D::Rectangle(int X0, int Y0, int X1, int Y1) { TargetCanvas->Rectangle(X0, Y0, X1, Y1); }

void TVodCanvas3D::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  TargetCanvas->RoundRect(X1, Y1, X2, Y2, X3, Y3);
}

void TVodCanvas3D::ClipRectangle(const TRect& Rect) { ClipCanvas(*TargetCanvas, Rect); }
void TVodCanvas3D::UnClipRectangle() { UnClipCanvas(*TargetCanvas); }
void TVodCanvas3D::Polyline(std::span<const TPoint> Points) { TargetCanvas->Polyline(Points); }
void TVodCanvas3D::Polygon(std::span<const TPoint> Points) { TargetCanvas->Polygon(Points); }

// --- 3D points ---

TColor TVodCanvas3D::GetPixel3D(int X, int Y, int Z) {
  Calc3DPos(X, Y, Z);
  return GetPixel(X, Y);
}

void TVodCanvas3D::SetPixel3D(int X, int Y, int Z, TColor Color) {
  Calc3DPos(X, Y, Z);
  // A wider pen draws a zero-length line, so the point takes the pen's width.
  if (CanvasPen->Width() == 1) {
    SetPixel(X, Y, Color);
  } else {
    TargetCanvas->MoveTo(X, Y);
    TargetCanvas->LineTo(X, Y);
  }
}

void TVodCanvas3D::MoveTo3D(int X, int Y, int Z) {
  Calc3DPos(X, Y, Z);
  MoveTo(X, Y);
}

void TVodCanvas3D::LineTo3D(int X, int Y, int Z) {
  Calc3DPos(X, Y, Z);
  LineTo(X, Y);
}

}  // namespace lt
