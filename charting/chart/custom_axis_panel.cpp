/*
 * Holds the axis panel's housekeeping: it builds and tears down the series list, axes, tools and
 * pages it owns, and adds, removes and swaps series while keeping series groups in step and
 * telling listeners. It also picks series colours from a palette and prints a range of pages.
 * Series join through AddSeries, which sets the series' parent chart; InternalAddSeries then does
 * the adding. Tools hear chart events through BroadcastToolEvent, and series-bound tools through
 * BroadcastSeriesToolEvent.
 */
#include "charting/chart/custom_axis_panel.h"

#include <algorithm>

#include "charting/engine/chart_exceptions.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/color_palette.h"
#include "charting/utils/load_bitmap.h"
#include "charting/utils/text_format.h"
#include "platform/graphics/bitmap.h"
#include "platform/printing/printer.h"

namespace lt {

// ---- life ----

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner) : TCustomVodPanelExtended(AOwner) {
  // AutoRepaint stays off until every owned object exists; it is switched back on at the end of
  // the constructor.
  AutoRepaint = false;
  FChart3DPercent = 15;
  FTools = std::make_unique<TChartTools>(this);
  FAxisBehind = FAxisVisible = true;
  FSeriesList = std::make_unique<TChartSeriesList>(this);
  FView3DWalls = true;
  FClipPoints = true;
  // FAxes must exist before the six axes below are created, because each of them appends itself to
  // it.
  FAxes = std::make_unique<TChartAxes>(this);
  FCustomAxes = std::make_unique<TChartCustomAxes>(this);

  // Each axis appends itself to the axes list and chooses its value-to-pixel routine.
  FBottomAxis = new TChartAxis(this, nullptr);
  FBottomAxis->SetHorizontal(true);
  FTopAxis = new TChartAxis(this, nullptr);
  FTopAxis->SetHorizontal(true);
  FTopAxis->SetOtherSide(true);
  // The top and right axes and their grids sit at depth 100, on the far side.
  FTopAxis->SetZPosition(100);
  FTopAxis->Grid().SetDefaultZ(100);
  FTopAxis->Grid().SetZPosition(100);
  FLeftAxis = new TChartAxis(this, nullptr);
  FLeftAxis->Title().SetDefaultAngle(90);
  FLeftAxis->Title().SetAngle(90);
  FRightAxis = new TChartAxis(this, nullptr);
  FRightAxis->Title().SetDefaultAngle(270);
  FRightAxis->Title().SetAngle(270);
  FRightAxis->SetOtherSide(true);
  FRightAxis->SetZPosition(100);
  FRightAxis->Grid().SetDefaultZ(100);
  FRightAxis->Grid().SetZPosition(100);
  FDepthAxis = new TChartDepthAxis(this, nullptr);
  FDepthAxis->SetVisible(false);
  FDepthAxis->IsDepthAxis = true;
  FDepthAxis->SetOtherSide(true);
  FDepthTopAxis = new TChartDepthAxis(this, nullptr);
  FDepthTopAxis->SetVisible(false);
  FDepthTopAxis->IsDepthAxis = true;
  // This runs after all the Horizontal and OtherSide switches above are set, so each axis picks
  // its routine from its final orientation.
  for (int i = 0; i < FAxes->Count(); ++i) FAxes->Get(i)->SetCalcPosValue();

  FPage = std::make_unique<TChartPage>(this);
  AutoRepaint = true;
}

TCustomAxisPanel::~TCustomAxisPanel() {
  Destroying();
  AutoRepaint = false;
  // Series are freed while FSeriesList still exists, because FreeAllSeries walks that list.
  FreeAllSeries();
  FPage.reset();
  FAxes.reset();
  FCustomAxes.reset();
  FSeriesList.reset();
  FDesigner.reset();
  // The axes list is already gone here, so axis tools drop their axis pointer before the tools are
  // freed.
  for (int i = 0; i < FTools->Count(); ++i)
    if (auto* tool = dynamic_cast<TVodCustomToolAxis*>(FTools->Get(i))) tool->SetAxis(nullptr);
  FTools.reset();
}

void TCustomAxisPanel::Set3DPercent(int Value) {
  constexpr int MinPercent = 1;
  constexpr int MaxPercent = 100;
  // For example, 0 or 101 throws with a message built from 1 and 100, and FChart3DPercent keeps
  // its old value.
  if (Value < MinPercent || Value > MaxPercent)
    throw ChartException(
        VodFormat(VodMsg_3dPercent, {std::to_string(MinPercent), std::to_string(MaxPercent)}));
  SetIntegerProperty(FChart3DPercent, Value);
}

void TCustomAxisPanel::RepaintDesigner() {
  if (FDesigner) FDesigner->Repaint();
}

void TCustomAxisPanel::Assign(const TPersistent* Source) {
  // Panel fields are copied only from another axis panel; the base Assign at the end runs for any
  // Source.
  if (const auto* panel = dynamic_cast<const TCustomAxisPanel*>(Source)) {
    FChart3DPercent = panel->FChart3DPercent;
    FAxisBehind = panel->FAxisBehind;
    FAxisVisible = panel->FAxisVisible;
    FBottomAxis->Assign(panel->FBottomAxis);
    FLeftAxis->Assign(panel->FLeftAxis);
    FRightAxis->Assign(panel->FRightAxis);
    FTopAxis->Assign(panel->FTopAxis);
    FClipPoints = panel->FClipPoints;
    ColorPalette = panel->ColorPalette;
    FCustomAxes->Assign(panel->FCustomAxes.get());
    FDepthAxis->Assign(panel->FDepthAxis);
    FDepthTopAxis->Assign(panel->FDepthTopAxis);
    FPage->Assign(panel->FPage.get());
    FView3DWalls = panel->FView3DWalls;
  }
  TCustomVodPanelExtended::Assign(Source);
}

void TCustomAxisPanel::CMMouseLeave() {
  TCustomVodPanelExtended::CMMouseLeave();
  BroadcastToolEvent(cteMouseLeave);
}

ITextMetrics& TCustomAxisPanel::TextMetrics() {
  // The canvas may be replaced (printing, metafiles): measure with the one in force.
  if (!FTextMetrics || FMetricsCanvas != &Canvas()) {
    FMetricsCanvas = &Canvas();
    FTextMetrics = std::make_unique<TCanvasTextMetrics>(Canvas());
  }
  return *FTextMetrics;
}

// ---- series ----

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* Series) {
  Series->SetParentChart(this);
  return Series;
}

void TCustomAxisPanel::InternalAddSeries(TChartSeries* Series) {
  // Adding a series that is already in the list does nothing, so it is never listed twice.
  if (FSeriesList->IndexOf(Series) >= 0) return;
  // The series stores its chart first, and comes back here.
  if (Series->ParentChart() != this) {
    Series->SetParentChart(this);
    return;
  }
  // The series is listed before the broadcast and OnAddSeries, so listeners already find it
  // through GetSeries.
  Series->Added();
  FSeriesList->Add(Series);
  BroadcastSeriesEvent(Series, seAdd);
  if (OnAddSeries) OnAddSeries(Series);
  Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TChartSeries* Series) { RemoveSeries(FSeriesList->IndexOf(Series)); }

void TCustomAxisPanel::RemoveSeries(int Index) {
  // An unknown series reaches here as IndexOf's -1 and is ignored, as is any other index out of
  // range.
  if (Index < 0 || Index >= SeriesCount()) return;
  TChartSeries* series = GetSeries(Index);
  // Listeners hear seRemove while the series is still in the list.
  BroadcastSeriesEvent(series, seRemove);
  series->Removed();
  FSeriesList->Delete(Index);
  // A series off the chart is no longer in the chart's groups, which could outlive it.
  FSeriesList->Groups().RemoveSeries(series);
  if (OnRemoveSeries) OnRemoveSeries(series);
  Invalidate();
}

void TCustomAxisPanel::FreeAllSeries(const std::function<bool(const TChartSeries*)>& IsOfClass) {
  // The loop walks backwards so that a deletion does not shift entries not yet visited.
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    // The count is checked again at each step, since the list may shrink by more than one entry
    // during a deletion.
    if (i >= SeriesCount()) continue;
    TChartSeries* series = GetSeries(i);
    if (IsOfClass && !IsOfClass(series)) continue;
    // The series is detached from this chart before it is deleted.
    series->SetParentChart(nullptr);
    delete series;
  }
}

void TCustomAxisPanel::ExchangeSeries(int A, int B) {
  // A and B must be valid indexes; this overload does no range check.
  TChartSeries* first = GetSeries(A);
  TChartSeries* second = GetSeries(B);
  FSeriesList->Exchange(A, B);
  // The group lookup uses only the first series. Its members are swapped only when the second
  // series is in the same group; otherwise the groups stay as they are.
  const int group = FSeriesList->Groups().Contains(first);
  if (group >= 0) {
    TCustomSeriesList& members = FSeriesList->Groups().Items(group)->Series();
    const int a = members.IndexOf(first);
    const int b = members.IndexOf(second);
    if (b >= 0) members.Exchange(a, b);
  }
  // seSwap is sent with no series attached.
  BroadcastSeriesEvent(nullptr, seSwap);
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(TChartSeries* A, TChartSeries* B) {
  const int a = FSeriesList->IndexOf(A);
  const int b = FSeriesList->IndexOf(B);
  // If either series is not on this chart, nothing happens.
  if (a >= 0 && b >= 0) ExchangeSeries(a, b);
}

int TCustomAxisPanel::CountActiveSeries() const {
  const auto& items = FSeriesList->Items();
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const TChartSeries* s) { return s->Active(); }));
}

int TCustomAxisPanel::GetMaxValuesCount() const {
  int most = 0;
  for (const TChartSeries* series : FSeriesList->Items())
    if (series->Active()) most = std::max(most, series->Count());
  return most;
}

TChartSeries* TCustomAxisPanel::SeriesLegend(int Index, bool OnlyActive) const {
  int n = 0;
  for (TChartSeries* series : FSeriesList->Items()) {
    if (!series->ShowInLegend() || (OnlyActive && !series->Active())) continue;
    // For example, with legend series A, B and C where B is inactive, Index 1 with OnlyActive
    // returns C; without OnlyActive it returns B.
    if (n++ == Index) return series;
  }
  return nullptr;
}

std::string TCustomAxisPanel::SeriesTitleLegend(int Index, bool OnlyActive) const {
  const TChartSeries* series = SeriesLegend(Index, OnlyActive);
  return series ? SeriesTitleOrName(series) : std::string{};
}

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) {
  TVodSeriesEvent event;
  event.Event = Event;
  event.Series = Series;
  BroadcastVodEvent(event);
}

void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent Event) {
  for (int i = 0; i < FTools->Count(); ++i)
    if (TVodCustomTool* tool = FTools->Get(i); tool->Active()) tool->ChartEvent(Event);
}

void TCustomAxisPanel::BroadcastSeriesToolEvent(TChartSeries* Series, TChartToolEvent Event) {
  for (int i = 0; i < FTools->Count(); ++i) {
    auto* tool = dynamic_cast<TVodCustomToolSeries*>(FTools->Get(i));
    if (tool && tool->Active() && tool->Series() == Series) tool->ChartEvent(Event);
  }
}

bool TCustomAxisPanel::CheckMouseSeries(int X, int Y) {
  bool over = false;
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    TChartSeries* series = GetSeries(i);
    // The loop does not stop at the first hit: every active series gets its CheckMouse call.
    if (series->Active() && series->CheckMouse(X, Y)) over = true;
  }
  return over;
}

void TCustomAxisPanel::CheckOtherSeries(TChartSeries* Dest, TChartSeries* Source) { Dest->CheckOtherSeries(Source); }

void TCustomAxisPanel::VodDrawBitmapEditor(TCanvas* ACanvas, TCustomChartElement* Element, int Left, int Top) {
  TBitmap bitmap;
  if (VodGetBitmapEditor(*Element, bitmap)) ACanvas->Draw(Left, Top, bitmap);
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* Series) {
  // A series still loading is left alone, so its stored data is not overwritten.
  if (Series->HasState(csLoading)) return;
  TComponent* source = Series->DataSource();
  if (!source) {
    // Sample values are used only when no function, no manual data and no source feed the series.
    if (!Series->Function() && !Series->HasManualData && Series->CanAddRandomPoints())
      Series->FillSampleValues(Series->NumSampleValues());
  } else if (auto* series = dynamic_cast<TChartSeries*>(source)) {
    Series->AddValues(series);
  } else if (auto* seriesSource = dynamic_cast<TVodSeriesSource*>(source)) {
    seriesSource->Refresh();
  }
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* Series, TComponent* Source) {
  auto* seriesSource = dynamic_cast<TVodSeriesSource*>(Source);
  // The source is detached only when it and the series point at each other.
  if (seriesSource && Series->DataSource() == Source && seriesSource->Series() == Series)
    seriesSource->AttachSeries(nullptr);
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* Series, TComponent* Source) {
  if (auto* seriesSource = dynamic_cast<TVodSeriesSource*>(Source)) return seriesSource->IsValidSource(Series);
  return Series->IsValidDataSource(Source);
}

void TCustomAxisPanel::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  TCustomVodPanelExtended::GetChildren(Proc, Root);
  for (int i = 0; i < SeriesCount(); ++i)
    if (TChartSeries* series = GetSeries(i); !series->InternalUse) Proc(series);
}

// ---- axes ----

void TCustomAxisPanel::RemoveAxis(TChartAxis* Axis) {
  if (FAxes) FAxes->Remove(Axis);
}

// ---- colours ----

TColor TCustomAxisPanel::GetDefaultColor(int Index) const {
  // The index wraps around the palette, so with 4 colours Index 6 picks the colour at 2.
  if (ColorPalette.empty()) return lt::GetDefaultColor(Index);
  return ColorPalette[static_cast<std::size_t>(Index) % ColorPalette.size()];
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) {
  const std::vector<TColor>& palette = ColorPalette.empty() ? lt::ColorPalette : ColorPalette;
  // When both the chart's palette and the default palette are empty, the result is clNone.
  if (palette.empty()) return clNone;
  // The loop stops before the last colour, so that colour is returned even if another series
  // already uses it. For example, with 3 colours and the first two taken, the third is returned.
  for (std::size_t t = 0; t + 1 < palette.size(); ++t)
    if (IsFreeSeriesColor(palette[t], CheckBackground, Series)) return palette[t];
  return palette.back();
}

void TCustomAxisPanel::ColorPaletteChanged() {
  for (TChartSeries* series : FSeriesList->Items())
    if (series->SeriesColor() == clAutoColor) series->ChangeInternalColor(GetFreeSeriesColor(true, series));
}

// ---- printing ----

void TCustomAxisPanel::PrintPages(int FromPage, int ToPage) {
  TPrinter& printer = Printer();
  if (!Name().empty()) printer.Title = Name();
  printer.BeginDoc();
  // With the defaults, ToPage 0 becomes NumPages and FromPage 0 becomes 1.
  if (ToPage == 0) ToPage = NumPages();
  if (FromPage == 0) FromPage = 1;
  // The current page is restored both after success and when an exception occurs.
  const int saved = FPage->Current();
  try {
    const TRect r = ChartPrintRect();
    for (int page = FromPage; page <= ToPage; ++page) {
      FPage->SetCurrent(page);
      PrintPartial(r);
      // A new printer page is started only between chart pages, so no blank sheet follows the last
      // page.
      if (page < ToPage) printer.NewPage();
    }
  } catch (...) {
    FPage->SetCurrent(saved);
    printer.Abort();
    // After Abort, EndDoc is called only if the printer still reports printing; the exception is
    // then rethrown to the caller.
    if (printer.Printing()) printer.EndDoc();
    throw;
  }
  FPage->SetCurrent(saved);
  printer.EndDoc();
}

}  // namespace lt
