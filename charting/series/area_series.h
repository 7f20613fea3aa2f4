#pragma once
// The area types of the line family: the line with the space down to its origin filled,
// stacked on the areas of the same group before it (MultiArea) or raised from an origin
// value of its own (YOrigin); THorizAreaSeries fills toward the left axis.

#include <cstdint>
#include <typeinfo>

#include "charting/series/line_series.h"

namespace lt {

// The stacking of areas, as another view of TCustomSeries::Stacked.
enum TMultiArea : std::uint8_t { maNone, maStacked, maStacked100 };

class TAreaSeries : public TCustomSeries {
public:
  explicit TAreaSeries(TComponent* AOwner);

  TMultiArea MultiArea() const;
  void SetMultiArea(TMultiArea Value);
  // Only areas of the same group stack on each other.
  int StackGroup() const { return FStackGroup; }
  void SetStackGroup(int Value) { SetIntegerProperty(FStackGroup, Value); }
  bool UseYOrigin() const { return FUseYOrigin; }
  void SetUseYOrigin(bool Value) { SetBooleanProperty(FUseYOrigin, Value); }
  double YOrigin() const { return FYOrigin; }
  void SetYOrigin(double Value) { SetDoubleProperty(FYOrigin, Value); }

  // As TCustomSeries, always with line and area; the origin settings come from another
  // area series, and a source of another kind leaves the pointer hidden.
  void Assign(const TPersistent* Source) override;
  std::string GetEditorClass() const override { return "TAreaSeriesEditor"; }
  bool SameClassOrigin(const TChartSeries* Series) const override;
  void GetProperties(TPropList& List) override;
  // ---- gallery ----
  void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart) override;
  void SetSubGallery(int Index) override;
  // The gradient on, in the gallery colours.
  void PrepareForGallery(bool IsEnabled) override;
  int GetOriginPos(int ValueIndex) const override;
  // Stacked areas share the depth of the first area of their group.
  void CalcZOrder() override;
  bool DrawSeriesForward(int ValueIndex) const override;
  void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
  void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) override;

protected:
  bool IsOfClass(const std::type_info& Class) const override {
    return Class == typeid(TAreaSeries) || TCustomSeries::IsOfClass(Class);
  }
  // The extents reach YOrigin when the area grows from it.
  double MandatoryMax() override;
  double MandatoryMin() override;

private:
  double FYOrigin = 0;
  int FStackGroup = 0;
  bool FUseYOrigin = false;
};

class THorizAreaSeries : public TAreaSeries {
public:
  explicit THorizAreaSeries(TComponent* AOwner);
  // Moves the mark from above the point to its right, with a horizontal arrow.
  void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) override;

protected:
  bool IsOfClass(const std::type_info& Class) const override {
    return Class == typeid(THorizAreaSeries) || TAreaSeries::IsOfClass(Class);
  }
};

}  // namespace lt
