#pragma once
// Filters that move pixels: flips, rotation, mirrored doubling and tiling.

#include "charting/filters/vod_filter.h"

namespace lt {

// Top to bottom.
class TFlipFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TFlipFilter>(); }
  static std::string Description() { return "Flip"; }
};

// Left to right.
class TReverseFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TReverseFilter>(); }
  static std::string Description() { return "Reverse"; }
};

// The whole bitmap turned by Angle degrees (nearest pixel); with AutoSize the bitmap
// grows to hold all of it, the corners in BackColor.
class TRotateFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TRotateFilter>(); }
  static std::string Description() { return "Rotate"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  double Angle() const { return FAngle; }
  void SetAngle(double Value) { FAngle = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor Value) { FBackColor = Value; }

private:
  double FAngle = 0;
  bool FAutoSize = true;
  TColor FBackColor = clWhite;
};

enum TMirrorDirection { mdDown, mdUp, mdRight, mdLeft };

// The bitmap doubles with a mirrored copy below, above, right or left of it.
class TMirrorFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TMirrorFilter>(); }
  static std::string Description() { return "Mirror"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  TMirrorDirection Direction() const { return FDirection; }
  void SetDirection(TMirrorDirection Value) { FDirection = Value; }

private:
  TMirrorDirection FDirection = mdDown;
};

// NumCols x NumRows smoothly shrunk copies of the whole bitmap.
class TTileFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TTileFilter>(); }
  static std::string Description() { return "Tile"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int NumCols() const { return FNumCols; }
  void SetNumCols(int Value) { FNumCols = Value; }
  int NumRows() const { return FNumRows; }
  void SetNumRows(int Value) { FNumRows = Value; }

private:
  int FNumCols = 3;
  int FNumRows = 3;
};

}  // namespace lt
