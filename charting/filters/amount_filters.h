#pragma once
// Filters driven by one amount, in percent or in channel steps: mosaic, brightness,
// contrast and gamma correction.

#include "charting/filters/vod_filter.h"

namespace lt {

class TAmountFilter : public TVodFilter {
public:
  explicit TAmountFilter(TCollection* Collection) : TVodFilter(Collection) {}
  TFilterClass FilterClass() const override { return FilterClassOf<TAmountFilter>(); }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Amount() const { return FAmount; }
  void SetAmount(int Value) { FAmount = Value; }
  bool Percent() const { return FPercent; }
  void SetPercent(bool Value) { FPercent = Value; }

protected:
  int FAmount = 5;
  bool FPercent = true;
  // The editor offers no negative amounts.
  bool FOnlyPositive = false;
  // The default that the stream leaves out.
  int FAmountDefault = 5;
};

// Blocks of Amount x Amount pixels take their average colour.
class TMosaicFilter : public TAmountFilter {
public:
  explicit TMosaicFilter(TCollection* Collection);
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TMosaicFilter>(); }
  static std::string Description() { return "Mosaic"; }
};

class TBrightnessFilter : public TAmountFilter {
public:
  using TAmountFilter::TAmountFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TBrightnessFilter>(); }
  static std::string Description() { return "Brightness"; }
};

class TContrastFilter : public TAmountFilter {
public:
  using TAmountFilter::TAmountFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TContrastFilter>(); }
  static std::string Description() { return "Contrast"; }
};

// Amount is the gamma in percent (default 70).
class TGammaCorrectionFilter : public TAmountFilter {
public:
  explicit TGammaCorrectionFilter(TCollection* Collection);
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TGammaCorrectionFilter>(); }
  static std::string Description() { return "Gamma correction"; }
};

}  // namespace lt
