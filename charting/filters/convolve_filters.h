#pragma once
// 3 x 3 convolution filters: the weighted sum of each pixel's neighbourhood, scaled by
// the inverse of the weights' sum. The outermost row and column of the rectangle keep
// their pixels.

#include <array>

#include "charting/filters/vod_filter.h"

namespace lt {

class TConvolveFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TConvolveFilter>(); }

  // Previous row (left, centre, right), current row, next row.
  std::array<float, 9> Weights{};
  float Normaliser = 1.0f / 9;
};

// Weights 1 around a centre of Amount, applied Steps times.
class TBlurFilter : public TConvolveFilter {
public:
  using TConvolveFilter::TConvolveFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TBlurFilter>(); }
  static std::string Description();

  int Amount() const { return FAmount; }
  void SetAmount(int Value) { FAmount = Value; }
  int Steps() const { return FSteps; }
  void SetSteps(int Value) { FSteps = Value; }

  void GetProperties(TPropList& List) override;

private:
  int FAmount = 1;
  int FSteps = 1;
};

class TSharpenFilter : public TConvolveFilter {
public:
  explicit TSharpenFilter(TCollection* Collection);
  TFilterClass FilterClass() const override { return FilterClassOf<TSharpenFilter>(); }
  static std::string Description() { return "Sharpen"; }
};

class TEmbossFilter : public TConvolveFilter {
public:
  explicit TEmbossFilter(TCollection* Collection);
  TFilterClass FilterClass() const override { return FilterClassOf<TEmbossFilter>(); }
  static std::string Description() { return "Emboss"; }
};

class TSoftenFilter : public TConvolveFilter {
public:
  explicit TSoftenFilter(TCollection* Collection);
  TFilterClass FilterClass() const override { return FilterClassOf<TSoftenFilter>(); }
  static std::string Description() { return "Antialias"; }
};

}  // namespace lt
