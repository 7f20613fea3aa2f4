#pragma once
// Filters that work on whole-bitmap copies: resizing, cropping and zooming into the
// middle of the image.

#include "charting/filters/vod_filter.h"

namespace lt {

// The bitmap smoothly resampled to Width x Height (both at least 1).
class TResizeFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TResizeFilter>(); }
  static std::string Description() { return "Resize"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }

protected:
  int FWidth = 0;
  int FHeight = 0;
};

// The Width x Height pixels at (Left, Top) stretched over the whole bitmap, which keeps
// its size.
class TCropFilter : public TResizeFilter {
public:
  using TResizeFilter::TResizeFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TCropFilter>(); }
  static std::string Description() { return "Crop"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  int Top() const { return FTop; }
  void SetTop(int Value) { FTop = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }

private:
  int FLeft = 0;
  int FTop = 0;
  bool FSmooth = false;
};

// Crops Percent / 2 of the rectangle's size from each side and stretches the rest back.
class TZoomFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TZoomFilter>(); }
  static std::string Description() { return "Zoom"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  double Percent() const { return FPercent; }
  void SetPercent(double Value) { FPercent = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }

private:
  double FPercent = 10;
  bool FSmooth = false;
};

}  // namespace lt
