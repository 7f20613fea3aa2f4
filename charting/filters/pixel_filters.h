/*
 * Per-pixel filters built on TVodFilter. Each overrides Apply(Bitmap, R) for its own pixel work. A
 * using declaration brings the base one-argument Apply back into scope, so a caller can still
 * filter a whole bitmap or region through it. FilterClass returns the record from FilterClassOf,
 * and the static Description supplies the display name that record reports. Filters with settings
 * also override CreateEditor and GetProperties so an editor form and the property list can reach
 * those settings, which are plain fields with unchecked setters.
 */
#pragma once
// Filters that change each pixel on its own: invert, grey scale, colour shifts, hue,
// luminance and saturation shifts, and the lit and shaded edges of a bevel.

#include "charting/filters/vod_filter.h"

namespace lt {

class TInvertFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  // Has no settings, so it keeps the base editor and property list.
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TInvertFilter>(); }
  static std::string Description() { return "Invert"; }
};

// The ways TGrayScaleFilter can derive grey; FMethod starts at gmSimple.
enum TGrayMethod { gmSimple, gmEye, gmEye2 };

class TGrayScaleFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TGrayScaleFilter>(); }
  static std::string Description() { return "Gray scale"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  TGrayMethod Method() const { return FMethod; }
  void SetMethod(TGrayMethod Value) { FMethod = Value; }

private:
  TGrayMethod FMethod = gmSimple;
};

class TColorFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TColorFilter>(); }
  static std::string Description() { return "Color"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Red() const { return FRed; }
  void SetRed(int Value) { FRed = Value; }
  int Green() const { return FGreen; }
  void SetGreen(int Value) { FGreen = Value; }
  int Blue() const { return FBlue; }
  void SetBlue(int Value) { FBlue = Value; }

private:
  // All three start at 0, and the setters store any int without a range check.
  int FRed = 0;
  int FGreen = 0;
  int FBlue = 0;
};

class THueLumSatFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<THueLumSatFilter>(); }
  static std::string Description() { return "Hue,Lum,Sat"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Hue() const { return FHue; }
  void SetHue(int Value) { FHue = Value; }
  int Luminance() const { return FLuminance; }
  void SetLuminance(int Value) { FLuminance = Value; }
  int Saturation() const { return FSaturation; }
  void SetSaturation(int Value) { FSaturation = Value; }

private:
  // Also start at 0 and are stored as given, with no range check.
  int FHue = 0;
  int FLuminance = 0;
  int FSaturation = 0;
};

class TBevelFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  void Apply(TBitmap& Bitmap, const TRect& R) override;
  TFilterClass FilterClass() const override { return FilterClassOf<TBevelFilter>(); }
  static std::string Description() { return "Bevel"; }
  void CreateEditor(IFormCreator& Creator, TNotifyEvent Changed) override;
  void GetProperties(TPropList& List) override;

  int Bright() const { return FBright; }
  void SetBright(int Value) { FBright = Value; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }

private:
  // Default to 64 and 15; like every setting here, a new value is stored without a check.
  int FBright = 64;
  int FSize = 15;
};

}  // namespace lt
