#pragma once
// A chart for engine tests: series and axes in lists, fixed-width text metrics (each
// character 6 pixels, lines 10 pixels high) and a record of what the engine asked for.
// Axes draw on the recording canvas (400 x 300) of a test panel, which is also the
// parent of their framed titles and labels; with MeasureWithCanvas text is measured
// with that canvas's font too, as on a real chart.

#include <string>
#include <vector>

#include "charting/engine/axis.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/canvas_text_metrics.h"
#include "charting/engine/series.h"
#include "charting/engine/text_metrics.h"
#include "charting/panel/test_panel.h"
#include "charting/support/recording_canvas.h"
#include "platform/classes/collection.h"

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
  bool IsValidDataSource(TChartSeries* Series, TComponent* Source) override;
  void RemovedDataSource(TChartSeries*, TComponent*) override {}
  TColor GetDefaultColor(int Index) const override { return 0x100 + Index; }
  TColor GetFreeSeriesColor(bool, TChartSeries*) override { return clRed; }
  std::string FormattedValueLegend(TChartSeries*, int ValueIndex) override {
    return "L" + std::to_string(ValueIndex) + VodColumnSeparator + "V";
  }
  TChartAxis* TopAxis() const override { return Axes[1]; }
  TChartAxis* BottomAxis() const override { return Axes[0]; }
  TChartAxis* LeftAxis() const override { return Axes[2]; }
  TChartAxis* RightAxis() const override { return Axes[3]; }
  TChartAxis* DepthAxis() const override { return Axes[4]; }
  TChartAxis* DepthTopAxis() const override { return Axes[5]; }
  int AxisCount() const override { return static_cast<int>(Axes.size()); }
  TChartAxis* GetAxis(int Index) const override { return Axes[Index]; }
  void AddAxis(TChartAxis* Axis) override { Axes.push_back(Axis); }
  void RemoveAxis(TChartAxis* Axis) override;
  bool FastCalc() const override { return false; }
  void ResetScales(TChartAxis*) override { ++ResetScalesCalls; }
  // The smallest or largest value of the active series along the axis.
  double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) override;
  TAxisOnGetLabel& OnGetAxisLabel() override { return GetAxisLabel; }
  ITextMetrics& TextMetrics() override {
    return MeasureWithCanvas ? static_cast<ITextMetrics&>(CanvasMetrics) : Metrics;
  }
  int MaxMarkWidth() override { return 77; }
  int MaxTextWidth() override { return 88; }

  TCustomVodPanel* Panel() override { return &ChartPanel; }
  bool AxisBehind() const override { return Behind; }
  int CalcWallSize(TChartAxis* Axis) override;
  bool IsAxisVisible(TChartAxis* Axis) const override { return Axis->Visible(); }
  TCollection* CustomAxes() override { return &CustomAxesList; }
  const TAxisLabelsSizeHook& LabelsSizeHook() const override { return SizeHook; }
  const TAxisOnGetNextLabel& OnGetNextAxisLabel() const override { return GetNextAxisLabel; }
  int CountActiveSeries() const override;
  std::string SeriesTitleLegend(int Index, bool OnlyActive) const override;

  // The chart rectangle (40, 20, 360, 260) at first.
  void SetRect(const TRect& R);
  // Every axis's positions from the chart rectangle, as the paint does before drawing.
  void PlaceAxes();

  std::vector<TChartSeries*> Series;
  std::vector<TChartAxis*> Axes;  // bottom, top, left, right, depth, depth top, custom ...
  TCollection CustomAxesList{[this](TCollection* c) { return new TChartAxis(this, c); }};
  TestPanel ChartPanel;
  RecordingCanvas& Canvas3D = ChartPanel.Record();
  TCanvasTextMetrics CanvasMetrics{Canvas3D};
  bool MeasureWithCanvas = false;
  bool Behind = true;
  // Wall thickness beside the bottom, left and right axes (CalcWallSize).
  int WallBottom = 0;
  int WallLeft = 0;
  int WallRight = 0;
  TAxisLabelsSizeHook SizeHook;
  TAxisOnGetNextLabel GetNextAxisLabel;
  TAxisOnGetLabel GetAxisLabel;
  FixedTextMetrics Metrics;
  std::vector<TChartSeriesEvent> Events;
  int Invalidations = 0;
  int ResetScalesCalls = 0;
  bool Loading = false;
};

// The axis spans Start..End pixels and shows Min..Max.
void SetScale(TChartAxis& Axis, int Start, int End, double Min, double Max);

}  // namespace lt::test
