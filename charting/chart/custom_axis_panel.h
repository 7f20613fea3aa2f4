#pragma once
// The chart control's engine layer: the panel that owns a chart's series, axes, pages
// and tools and runs the one paint sequence of a chart (InternalDraw). Walls, titles and
// the legend belong to the chart control above it, which supplies them through the
// abstract operations.
//
// Paint road, in this order: panel back, tool event cteBeforeDraw, OnBeforeDrawChart,
// the series' DoBeforeDrawChart, titles and legend taking their room, series Z order,
// walls' room, axis visibility, ranges and room, series depths and margins, the 3D
// projection, walls, axes (before the series when AxisBehind, else after them), the
// series in list order (reversed when the back wall lies in front in 3D), marks drawn on
// top, titles and legend, the zoom rectangle, tool event cteAfterDraw and OnAfterDraw.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/chart/chart_axes.h"
#include "charting/chart/chart_events.h"
#include "charting/chart/chart_page.h"
#include "charting/chart/chart_tools.h"
#include "charting/chart/series_groups.h"
#include "charting/chart/series_list.h"
#include "charting/engine/axis.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/canvas_text_metrics.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel_extended.h"

namespace lt {

using TSeriesNotifyEvent = std::function<void(TCustomChartSeries* Sender)>;

class TCustomAxisPanel : public TCustomVodPanelExtended, public IAxisPanel {
public:
  explicit TCustomAxisPanel(TComponent* AOwner);
  ~TCustomAxisPanel() override;

  // ---- published properties ----
  bool AxisBehind() const override { return FAxisBehind; }
  void SetAxisBehind(bool Value) { SetBooleanProperty(FAxisBehind, Value); }
  bool AxisVisible() const { return FAxisVisible; }
  void SetAxisVisible(bool Value) { SetBooleanProperty(FAxisVisible, Value); }
  TChartAxis* BottomAxis() const override { return FBottomAxis; }
  TChartAxis* TopAxis() const override { return FTopAxis; }
  TChartAxis* LeftAxis() const override { return FLeftAxis; }
  TChartAxis* RightAxis() const override { return FRightAxis; }
  TChartAxis* DepthAxis() const override { return FDepthAxis; }
  TChartAxis* DepthTopAxis() const override { return FDepthTopAxis; }
  // The setters copy into the owned axes.
  void SetBottomAxis(const TChartAxis* Value) { FBottomAxis->Assign(Value); }
  void SetTopAxis(const TChartAxis* Value) { FTopAxis->Assign(Value); }
  void SetLeftAxis(const TChartAxis* Value) { FLeftAxis->Assign(Value); }
  void SetRightAxis(const TChartAxis* Value) { FRightAxis->Assign(Value); }
  void SetDepthAxis(const TChartAxis* Value) { FDepthAxis->Assign(Value); }
  void SetDepthTopAxis(const TChartAxis* Value) { FDepthTopAxis->Assign(Value); }
  TChartCustomAxes* CustomAxes() override { return FCustomAxes.get(); }
  void SetCustomAxes(const TChartCustomAxes* Value) { FCustomAxes->Assign(Value); }
  bool IsCustomAxesStored() const { return FCustomAxes->Count() > 0; }
  int Chart3DPercent() const { return FChart3DPercent; }
  // A value outside 1..100 raises ChartException and is not kept.
  void Set3DPercent(int Value);
  bool ClipPoints() const { return FClipPoints; }
  void SetClipPoints(bool Value) { SetBooleanProperty(FClipPoints, Value); }
  bool View3DWalls() const { return FView3DWalls; }
  void SetView3DWalls(bool Value) { SetBooleanProperty(FView3DWalls, Value); }
  TChartPage& Pages() { return *FPage; }
  const TChartPage& Pages() const { return *FPage; }
  void SetPages(const TChartPage* Value) { FPage->Assign(Value); }
  TChartSeriesList& SeriesList() { return *FSeriesList; }
  const TChartSeriesList& SeriesList() const { return *FSeriesList; }
  TSeriesGroups& SeriesGroups() { return FSeriesList->Groups(); }
  void SetSeriesGroups(const TSeriesGroups* Value) { FSeriesList->SetGroups(Value); }
  bool IsSeriesGroupsStored() const { return FSeriesList->Groups().Count() > 0; }
  TChartTools& Tools() { return *FTools; }

  TSeriesNotifyEvent OnAddSeries;
  TSeriesNotifyEvent OnRemoveSeries;
  TNotifyEvent OnBeforeDrawChart;
  TNotifyEvent OnBeforeDrawAxes;
  TNotifyEvent OnBeforeDrawSeries;
  TNotifyEvent OnPageChange;
  TAxisOnGetLabel& OnGetAxisLabel() override { return FOnGetAxisLabel; }
  TAxisOnGetNextLabel& OnGetNextAxisLabel() { return FOnGetNextAxisLabel; }
  const TAxisOnGetNextLabel& OnGetNextAxisLabel() const override { return FOnGetNextAxisLabel; }

  // ---- state of the paint ----
  TChartAxes& Axes() { return *FAxes; }
  const TChartAxes& Axes() const { return *FAxes; }
  int SeriesWidth3D() const override { return FSeriesWidth3D; }
  int SeriesHeight3D() const override { return FSeriesHeight3D; }
  int MaxZOrder() const override { return FMaxZOrder; }
  void SetMaxZOrder(int Value) override { FMaxZOrder = Value; }
  bool InvertedRotation() const override { return FInvertedRotation; }
  // The legend's back colour while the legend draws (the legend records it).
  TColor LegendColor = clNone;
  // The chart's own palette; empty: the program-wide default palette.
  std::vector<TColor> ColorPalette;
  // An editor attached to the chart (none in this program).
  TVodCustomDesigner* Designer() const { return FDesigner.get(); }
  void SetDesigner(std::unique_ptr<TVodCustomDesigner> Value) { FDesigner = std::move(Value); }
  void RepaintDesigner();

  // ---- series ----
  // Places Series on this chart; returns it.
  TChartSeries* AddSeries(TChartSeries* Series);
  // A new series of type T, owned by the panel's owner, on this chart.
  template <class T>
  T* AddSeries();
  void InternalAddSeries(TChartSeries* Series) override;
  void RemoveSeries(TChartSeries* Series) override;
  void RemoveSeries(int Index);
  // Frees every series, or only those IsOfClass accepts.
  void FreeAllSeries(const std::function<bool(const TChartSeries*)>& IsOfClass = {});
  void ExchangeSeries(int A, int B);
  void ExchangeSeries(TChartSeries* A, TChartSeries* B);
  int SeriesCount() const override { return FSeriesList->Count(); }
  TChartSeries* GetSeries(int Index) const override { return FSeriesList->Get(Index); }
  int CountActiveSeries() const override;
  // The most points any active series holds; 0 without active series.
  int GetMaxValuesCount() const;
  // The Index-th series (from 0) shown in the legend, counting only active ones when
  // OnlyActive; none when there is none.
  TChartSeries* SeriesLegend(int Index, bool OnlyActive) const;
  TChartSeries* ActiveSeriesLegend(int Index) const { return SeriesLegend(Index, true); }
  std::string SeriesTitleLegend(int Index, bool OnlyActive) const override;
  void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) override;
  // Tells the listeners of a fresh event of type E.
  template <class E>
  void BroadcastVodEventClass();
  // Every active tool hears of Event, in list order.
  void BroadcastToolEvent(TChartToolEvent Event);
  void BroadcastSeriesToolEvent(TChartSeries* Series, TChartToolEvent Event) override;
  // Asks every active series, last first, whether the mouse is over one of its points;
  // true when any is.
  bool CheckMouseSeries(int X, int Y);
  // Circular data-source chains are refused: ChartException when Source already takes
  // its data from Dest, directly or through other series.
  void CheckOtherSeries(TChartSeries* Dest, TChartSeries* Source);
  // Draws the editor's picture of Element (VodGetBitmapEditor) with its top-left corner
  // at (Left, Top); nothing when there is none.
  void VodDrawBitmapEditor(TCanvas* ACanvas, TCustomChartElement* Element, int Left, int Top);

  // ---- axes ----
  // The axis' visibility as the last paint found it.
  bool IsAxisVisible(TChartAxis* Axis) const override;
  bool CalcIsAxisVisible(TChartAxis* Axis) const;
  bool HasActiveSeries(TChartAxis* Axis, bool Default) const;
  bool NoActiveSeries(TChartAxis* Axis) const;
  TChartSeries* GetAxisSeries(TChartAxis* Axis) const;
  TChartSeries* GetAxisSeriesMaxPoints(TChartAxis* Axis) const;
  double MaxXValue(TChartAxis* Axis) { return InternalMinMax(Axis, false, true); }
  double MaxYValue(TChartAxis* Axis) { return InternalMinMax(Axis, false, false); }
  double MinXValue(TChartAxis* Axis) { return InternalMinMax(Axis, true, true); }
  double MinYValue(TChartAxis* Axis) { return InternalMinMax(Axis, true, false); }
  double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) override;
  int MaxTextWidth() override;
  int MaxMarkWidth() override;
  // The widest line of Text measured with the canvas; NumLines gets the line count.
  int MultiLineTextWidth(const std::string& Text, int& NumLines);
  int AxisCount() const override { return FAxes->Count(); }
  TChartAxis* GetAxis(int Index) const override { return FAxes->Get(Index); }
  void AddAxis(TChartAxis* Axis) override { FAxes->Add(Axis); }
  void RemoveAxis(TChartAxis* Axis) override;
  bool FastCalc() const override { return FAxes->FastCalc(); }
  void ResetScales(TChartAxis* Axis) override { FCustomAxes->ResetScales(Axis); }
  ITextMetrics& TextMetrics() override;
  const TAxisLabelsSizeHook& LabelsSizeHook() const override { return FAxes->LabelsSizeHook; }

  // ---- colours ----
  TColor GetDefaultColor(int Index) const override;
  // The first palette colour no other series uses; the palette's last colour when none
  // before it is free.
  TColor GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) override;
  // Series on automatic colours take free colours of the palette again.
  void ColorPaletteChanged();

  // ---- pages ----
  void SetPage(int Value) { FPage->SetCurrent(Value); }
  int GetPage() const override { return FPage->Current(); }
  void SetPointsPerPage(int Value) { FPage->SetMaxPointsPerPage(Value); }
  int GetPointsPerPage() const override { return FPage->MaxPointsPerPage(); }
  void SetScaleLastPage(bool Value) { FPage->SetScaleLastPage(Value); }
  bool GetScaleLastPage() const { return FPage->ScaleLastPage(); }
  int NumPages() const { return FPage->Count(); }
  // Prints pages FromPage..ToPage (0: first, 0: last), one printer page each; the
  // current page is the same afterwards.
  void PrintPages(int FromPage = 0, int ToPage = 0);

  // ---- paint ----
  void InternalDraw(const TRect& UserRectangle) override;
  // Shrinks the chart rectangle for the walls.
  virtual void CalcWallsRect() = 0;
  // Wall thickness in pixels beside Axis.
  int CalcWallSize(TChartAxis* Axis) override = 0;
  virtual void DoOnAfterDraw();
  virtual void DoOnBeforeDrawAxes();
  virtual void DoOnBeforeDrawChart();
  virtual void DoOnBeforeDrawSeries();
  // Titles and legend: their room and drawing before the series (true), the rest after.
  virtual void DrawTitlesAndLegend(bool BeforeSeries) = 0;
  // Whether the back wall at depth Z faces the viewer and so is drawn after the series.
  virtual bool DrawBackWallAfter(int Z);
  // The default legend symbol: a rectangle that stays visible on the legend's back.
  void DrawLegendShape(const TRect& Rect) override;
  virtual void DrawWalls() = 0;
  // Refills Series from its data source, or (design time) with sample values.
  void CheckDatasource(TChartSeries* Series) override;
  // A series source lets go of the series; a series source decides itself whether it may
  // feed Series, anything else is asked of the series.
  void RemovedDataSource(TChartSeries* Series, TComponent* Source) override;
  bool IsValidDataSource(TChartSeries* Series, TComponent* Source) override;
  // Each series (but those for internal use) is streamed inside the chart.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  std::string FormattedValueLegend(TChartSeries*, int) override { return {}; }
  virtual bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) = 0;
  // The 3D sizes of one series and of the whole chart for the current chart rectangle.
  void CalcSize3DWalls();

  // ---- the rest of the seam ----
  TCustomVodPanel* Panel() override { return this; }
  void Invalidate() override { TCustomVodPanelExtended::Invalidate(); }
  bool IsLoading() const override { return HasState(csLoading); }
  bool IsDestroying() const override { return HasState(csDestroying); }

  // Copies 3D percent, axis switches, the axes, ClipPoints, the palette, the custom axes,
  // the pages and View3DWalls of another axis panel, then the panel's own settings.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;
  // Links the series groups to the series read with the chart.
  void Loaded() override;
  // "MaxPointsPerPage", "Page" and "ScaleLastPage" of older streams, handed to Pages.
  void DefineProperties(TFiler& Filer) override;
  // Old stored properties, handed to Pages.
  void ReadMaxPointsPerPage(int Value) { FPage->SetMaxPointsPerPage(Value); }
  void ReadPage(int Value) { FPage->SetCurrent(Value); }
  void ReadScaleLastPage(bool Value) { FPage->SetScaleLastPage(Value); }

protected:
  void CMMouseLeave() override;

private:
  void CalcInvertedRotation();
  void CalcSeriesZOrder();
  void CalcAxisRect();
  void CalcSeriesMargins();
  void DrawAxes();
  void DrawAllSeries();
  void DrawSeries(TChartSeries* Series);
  void DrawSharedDepthSeries(TChartSeries* Series);
  // The marks of a series with points and visible marks, clipped when they ask for it.
  void DrawSeriesMarks(TChartSeries* Series);
  void ClipSeries(bool& Active);
  void UnClipSeries(bool& Active);

  std::unique_ptr<TChartTools> FTools;
  bool FAxisBehind = true;
  bool FAxisVisible = true;
  std::unique_ptr<TChartSeriesList> FSeriesList;
  bool FView3DWalls = true;
  bool FClipPoints = true;
  int FChart3DPercent = 15;
  std::unique_ptr<TChartAxes> FAxes;
  std::unique_ptr<TChartCustomAxes> FCustomAxes;
  TChartAxis* FBottomAxis = nullptr;
  TChartAxis* FTopAxis = nullptr;
  TChartAxis* FLeftAxis = nullptr;
  TChartAxis* FRightAxis = nullptr;
  TChartAxis* FDepthAxis = nullptr;
  TChartAxis* FDepthTopAxis = nullptr;
  std::unique_ptr<TChartPage> FPage;
  std::unique_ptr<TVodCustomDesigner> FDesigner;
  TAxisOnGetLabel FOnGetAxisLabel;
  TAxisOnGetNextLabel FOnGetNextAxisLabel;
  int FSeriesWidth3D = 0;
  int FSeriesHeight3D = 0;
  int FMaxZOrder = 0;
  bool FInvertedRotation = false;
  // Axes the last paint found visible.
  std::vector<const TChartAxis*> FVisibleAxes;
  std::unique_ptr<TCanvasTextMetrics> FTextMetrics;
  const TVodCanvas* FMetricsCanvas = nullptr;
};

template <class T>
T* TCustomAxisPanel::AddSeries() {
  T* series = new T(Owner());
  AddSeries(series);
  return series;
}

template <class E>
void TCustomAxisPanel::BroadcastVodEventClass() {
  E event;
  BroadcastVodEvent(event);
}

}  // namespace lt
