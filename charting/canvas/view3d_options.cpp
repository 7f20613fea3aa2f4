/*
 * Stores the 3D view settings of a chart and turns each effective change into a repaint of the
 * owner through the callback given at construction. Every setter goes through StoreIfChanged, so
 * storing the value already held neither repaints nor notifies. The offsets also fire OnScrolled,
 * and zoom fires OnZoomed. Elevation, rotation and zoom keep fractional values, while their Get
 * methods round them for callers that want whole numbers. Assign copies the values silently and
 * leaves the repaint to the caller.
 */
#include "charting/canvas/view3d_options.h"

#include <cmath>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/store.h"

namespace lt {

TView3DOptions::TView3DOptions(std::function<void()> OwnerInvalidate)
    : FOwnerInvalidate(std::move(OwnerInvalidate)) {}

// With no callback supplied, changes are still stored but nothing is repainted.
void TView3DOptions::Repaint() const {
  if (FOwnerInvalidate) FOwnerInvalidate();
}

int TView3DOptions::GetElevation() const { return Round(FElevation); }
int TView3DOptions::GetRotation() const { return Round(FRotation); }
int TView3DOptions::GetZoom() const { return Round(FZoom); }

void TView3DOptions::SetElevation(double Value) {
  if (StoreIfChanged(FElevation, Value)) Repaint();
}

void TView3DOptions::SetRotation(double Value) {
  if (StoreIfChanged(FRotation, Value)) Repaint();
}

void TView3DOptions::SetFontZoom(int Value) {
  if (StoreIfChanged(FFontZoom, Value)) Repaint();
}

void TView3DOptions::SetOrthogonal(bool Value) {
  if (StoreIfChanged(FOrthogonal, Value)) Repaint();
}

void TView3DOptions::SetOrthoAngle(int Value) {
  if (StoreIfChanged(FOrthoAngle, Value)) Repaint();
}

void TView3DOptions::SetPerspective(int Value) {
  // The clamp happens before the comparison, so setting 150 while 100 is stored counts as no
  // change and does not repaint.
  if (StoreIfChanged(FPerspective, Value > 100 ? 100 : Value)) Repaint();
}

void TView3DOptions::SetTilt(int Value) {
  if (StoreIfChanged(FTilt, Value)) Repaint();
}

void TView3DOptions::SetZoomText(bool Value) {
  if (StoreIfChanged(FZoomText, Value)) Repaint();
}

void TView3DOptions::SetHorizOffset(int Value) {
  if (!StoreIfChanged(FHorizOffset, Value)) return;
  Repaint();
  // The listener sees the new offset already stored and the repaint already requested.
  if (OnScrolled) OnScrolled(true);
}

void TView3DOptions::SetVertOffset(int Value) {
  if (!StoreIfChanged(FVertOffset, Value)) return;
  Repaint();
  if (OnScrolled) OnScrolled(false);
}

void TView3DOptions::SetZoom(double Value) {
  // The exact double is compared, so 100.4 after 100 counts as a change even though GetZoom still
  // reports 100, and OnZoomed then receives 100.
  if (FZoom == Value) return;
  if (OnZoomed) OnZoomed(Round(Value));
  FZoom = Value;
  Repaint();
}

double TView3DOptions::CalcOrthoRatio() const {
  if (!FOrthogonal) return 1.0;
  int angle = FOrthoAngle;
  if (angle > 90) angle = 180 - angle;
  const double a = angle * VodPiStep;
  return std::sin(a) / std::cos(a);
}

void TView3DOptions::Assign(const TPersistent* Source) {
  const auto* options = dynamic_cast<const TView3DOptions*>(Source);
  if (!options) return;  // other sources are ignored
  FElevation = options->FElevation;
  FFontZoom = options->FFontZoom;
  FHorizOffset = options->FHorizOffset;
  FOrthoAngle = options->FOrthoAngle;
  FOrthogonal = options->FOrthogonal;
  FPerspective = options->FPerspective;
  FRotation = options->FRotation;
  FTilt = options->FTilt;
  FVertOffset = options->FVertOffset;
  FZoom = options->FZoom;
  FZoomText = options->FZoomText;
}

}  // namespace lt
