#pragma once
// The viewing parameters of a chart drawn in 3D. Every change repaints the owner.

#include <functional>

#include "platform/classes/persistent.h"

namespace lt {

class TView3DOptions : public TPersistent {
public:
  // OwnerInvalidate repaints the owning control; it runs on every change.
  explicit TView3DOptions(std::function<void()> OwnerInvalidate);

  int Elevation() const { return GetElevation(); }
  int GetElevation() const;
  void SetElevation(double Value);
  void SetElevationInteger(int Value) { SetElevation(Value); }
  double ElevationValue() const { return FElevation; }

  int FontZoom() const { return FFontZoom; }
  void SetFontZoom(int Value);
  int HorizOffset() const { return FHorizOffset; }
  void SetHorizOffset(int Value);
  bool Orthogonal() const { return FOrthogonal; }
  void SetOrthogonal(bool Value);
  int OrthoAngle() const { return FOrthoAngle; }
  void SetOrthoAngle(int Value);
  // Values above 100 are kept as 100.
  int Perspective() const { return FPerspective; }
  void SetPerspective(int Value);

  int Rotation() const { return GetRotation(); }
  int GetRotation() const;
  void SetRotation(double Value);
  void SetRotationInteger(int Value) { SetRotation(Value); }
  double RotationValue() const { return FRotation; }

  int Tilt() const { return FTilt; }
  void SetTilt(int Value);
  int VertOffset() const { return FVertOffset; }
  void SetVertOffset(int Value);

  int Zoom() const { return GetZoom(); }
  int GetZoom() const;
  void SetZoom(double Value);
  void SetZoomInteger(int Value) { SetZoom(Value); }
  double ZoomValue() const { return FZoom; }

  bool ZoomText() const { return FZoomText; }
  void SetZoomText(bool Value);

  // Fired after an offset changed: true for the horizontal one.
  std::function<void(bool IsHorizontal)> OnScrolled;
  // Fired with the rounded new zoom before a zoom change is stored.
  std::function<void(int NewZoom)> OnZoomed;

  void GetProperties(TPropList& List) override;

  // Slope of depth in the orthogonal projection: 1.0 when not orthogonal, else the
  // tangent of the oblique angle folded into 0..90 degrees.
  double CalcOrthoRatio() const;

  // Repaints the owner.
  void Repaint() const;

  // Copies every view value, not the owner nor the notifications, without repainting.
  void Assign(const TPersistent* Source) override;

private:
  double FElevation = 345;
  int FFontZoom = 100;
  int FHorizOffset = 0;
  bool FOrthogonal = true;
  int FOrthoAngle = 45;
  int FPerspective = 15;
  double FRotation = 345;
  int FTilt = 0;
  int FVertOffset = 0;
  double FZoom = 100;
  bool FZoomText = true;
  std::function<void()> FOwnerInvalidate;
};

}  // namespace lt
