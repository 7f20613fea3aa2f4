#pragma once
// A chart for engine tests: series and axes in lists, fixed-width text metrics (each
// character 6 pixels, lines 10 pixels high) and a record of what the engine asked for.

#include <string>
#include <vector>

#include "charting/engine/axis.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/series.h"
#include "charting/engine/text_metrics.h"

namespace lt::test {

class FixedTextMetrics : public ITextMetrics {
public:
  int CharWidth = 6;
  int FontHeight = 10;
  int TextWidth(const std::string& Text) override { return static_cast<int>(Text.size()) * CharWidth; }
  int GetFontHeight() override { return FontHeight; }
};

class FakeAxisPanel : public IAxisPanel {
public:
  FakeAxisPanel();
  ~FakeAxisPanel() override;

  void Invalidate() override { ++Invalidations; }
  bool IsLoading() const override { return Loading; }
  bool IsDestroying() const override { return false; }
  int SeriesCount() const override { return static_cast<int>(Series.size()); }
  TChartSeries* GetSeries(int Index) const override { return Series[Index]; }
  void InternalAddSeries(TChartSeries* ASeries) override;
  void RemoveSeries(TChartSeries* ASeries) override;
  void BroadcastSeriesEvent(TCustomChartSeries*, TChartSeriesEvent Event) override { Events.push_back(Event); }
  void CheckDatasource(TChartSeries*) override {}
  TColor GetDefaultColor(int Index) const override { return 0x100 + Index; }
  TColor GetFreeSeriesColor(bool, TChartSeries*) override { return clRed; }
  std::string FormattedValueLegend(TChartSeries*, int ValueIndex) override {
    return "L" + std::to_string(ValueIndex) + VodColumnSeparator + "V";
  }
  TChartAxis* TopAxis() const override { return Axes[1]; }
  TChartAxis* BottomAxis() const override { return Axes[3]; }
  TChartAxis* LeftAxis() const override { return Axes[0]; }
  TChartAxis* RightAxis() const override { return Axes[2]; }
  int AxisCount() const override { return static_cast<int>(Axes.size()); }
  TChartAxis* GetAxis(int Index) const override { return Axes[Index]; }
  void AddAxis(TChartAxis* Axis) override { Axes.push_back(Axis); }
  void RemoveAxis(TChartAxis* Axis) override;
  bool FastCalc() const override { return false; }
  void ResetScales(TChartAxis*) override { ++ResetScalesCalls; }
  // The smallest or largest value of the active series along the axis.
  double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) override;
  TAxisOnGetLabel& OnGetAxisLabel() override { return GetAxisLabel; }
  ITextMetrics& TextMetrics() override { return Metrics; }
  int MaxMarkWidth() override { return 77; }
  int MaxTextWidth() override { return 88; }

  std::vector<TChartSeries*> Series;
  std::vector<TChartAxis*> Axes;  // left, top, right, bottom, depth, depth top
  TAxisOnGetLabel GetAxisLabel;
  FixedTextMetrics Metrics;
  std::vector<TChartSeriesEvent> Events;
  int Invalidations = 0;
  int ResetScalesCalls = 0;
  bool Loading = false;
};

}  // namespace lt::test
