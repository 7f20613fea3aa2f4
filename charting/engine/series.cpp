/*
 * Implements chart elements and series. Elements share brush and pen callbacks and a repaint
 * through the parent chart. A series keeps parallel stores per point: the X and Y lists, extra
 * value lists from index 2 of FValuesList, optional colours, labels and marks. Every add, delete,
 * swap and sort keeps these at matching indexes. FMandatory and FNotMandatory choose which list
 * holds the plotted value (Y, or X after SetHorizontal). Changes reach the chart as repaints and
 * series events, and reach linked series, which copy or recompute points according to their recalc
 * options. BeginUpdate and EndUpdate suppress per-point notifications until the outermost bracket
 * ends.
 */
#include "charting/engine/series.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/store_changed.h"
#include "charting/engine/vod_function.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/color_palette.h"
#include "charting/utils/date_time_steps.h"
#include "charting/utils/number_format.h"
#include "charting/utils/text_format.h"
#include "charting/utils/vod_sort.h"
#include "platform/classes/string_list.h"

namespace lt {

// ---- TCustomChartElement ----

TCustomChartElement::TCustomChartElement(TComponent* AOwner)
    : TComponent(AOwner),
      FBrush(std::make_unique<TChartBrush>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FPen(CreateChartPen()) {}

TCustomChartElement::~TCustomChartElement() = default;

// A pen change repaints the element, the same as a brush change.
std::unique_ptr<TChartPen> TCustomChartElement::CreateChartPen() {
  return std::make_unique<TChartPen>([this](TObject* Sender) { CanvasChanged(Sender); });
}

void TCustomChartElement::CanvasChanged(TObject*) { Repaint(); }

void TCustomChartElement::SetActive(bool Value) { SetBooleanProperty(FActive, Value); }

void TCustomChartElement::Repaint() {
  if (FParentChart) FParentChart->Invalidate();
}

// These setters repaint only when StoreChanged reports that the stored value differed.
void TCustomChartElement::SetBooleanProperty(bool& Variable, bool Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetIntegerProperty(int& Variable, int Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetColorProperty(TColor& Variable, TColor Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetDoubleProperty(double& Variable, double Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetStringProperty(std::string& Variable, const std::string& Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

// A source that is no chart element is left to TComponent::Assign.
void TCustomChartElement::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TCustomChartElement*>(Source)) {
    FActive = other->FActive;
    FBrush->Assign(other->FBrush.get());
    FPen->Assign(other->FPen.get());
    Tag = other->Tag;
  } else {
    TComponent::Assign(Source);
  }
}

// ---- TCustomChartSeries ----

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}

void TCustomChartSeries::BroadcastEvent(TChartSeriesEvent Event) {
  if (FParentChart) FParentChart->BroadcastSeriesEvent(this, Event);
}

// The title event is broadcast even when the title did not change, though the repaint happens only
// on a change.
void TCustomChartSeries::SetTitle(const std::string& Value) {
  SetStringProperty(FTitle, Value);
  BroadcastEvent(seChangeTitle);
}

// Overridden so that activation also broadcasts seChangeActive to the chart.
void TCustomChartSeries::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  Repaint();
  BroadcastEvent(seChangeActive);
}

void TCustomChartSeries::Assign(const TPersistent* Source) {
  TCustomChartElement::Assign(Source);
  if (auto* other = dynamic_cast<const TCustomChartSeries*>(Source)) {
    FShowInLegend = other->FShowInLegend;
    FTitle = other->FTitle;
    FStyle = other->FStyle;
    FIdentifier = other->FIdentifier;
  }
}

// ---- TChartSeries: life ----

TChartSeries::TChartSeries(TComponent* AOwner)
    : TCustomChartSeries(AOwner), FMarks(this), FPercentFormat(VodMsg_DefPercentFormat),
      FValueFormat(VodMsg_DefValueFormat), FLabels(this),
      FDataSources(std::make_unique<TDataSourcesList>(this)) {
  // X starts ordered ascending and Y is the plotted (mandatory) list until SetHorizontal swaps the
  // roles.
  FX = new TChartValueList(this, VodMsg_ValuesX);
  FX->SetOrder(loAscending);
  FY = new TChartValueList(this, VodMsg_ValuesY);
  FMandatory = FY;
  FNotMandatory = FX;
}

TChartSeries::~TChartSeries() {
  Destroying();
  SetFunction(nullptr);
  // A copy is walked, because removing an owned source inside the loop alters the list itself.
  const std::vector<TComponent*> sources = FDataSources->Items();
  for (TComponent* source : sources) {
    if (auto* series = dynamic_cast<TChartSeries*>(source)) series->RemoveLinkedSeries(this);
    // A series source this series owns goes with it.
    if (auto* seriesSource = dynamic_cast<TVodSeriesSource*>(source); seriesSource && source->Owner() == this) {
      FDataSources->Remove(source);
      delete seriesSource;
    }
  }
  // The list is gone before linked series are handled, so no source notification reaches it.
  FDataSources.reset();
  for (TChartSeries* linked : std::vector<TChartSeries*>(FLinkedSeries))
    if (linked->FDataSources) linked->FDataSources->Remove(this);
  RemoveAllLinkedSeries();
  Clear();
  if (FParentChart) FParentChart->RemoveSeries(this);
  FValuesList.Clear();
}

void TChartSeries::SetParentChart(IAxisPanel* Value) {
  if (FParentChart == Value) return;
  // The series leaves the old chart before joining the new one, and the marks follow the panel.
  if (FParentChart) FParentChart->RemoveSeries(this);
  FParentChart = Value;
  FMarks.SetParent(FParentChart ? FParentChart->Panel() : nullptr);
  if (FParentChart) FParentChart->InternalAddSeries(this);
}

void TChartSeries::Added() {
  // An automatic colour takes a free series colour. The event is sent here because
  // ChangeInternalColor returns early while the colour is automatic.
  if (FColor == clAutoColor && FParentChart) {
    ChangeInternalColor(FParentChart->GetFreeSeriesColor(true, nullptr));
    NotifyColorChanged();
  }
  RecalcGetAxis();
  CheckDataSource();
}

void TChartSeries::Removed() {
  FParentChart = nullptr;
  FMarks.SetParent(nullptr);
  RecalcGetAxis();
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomChartSeries::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  // Whatever is going is dropped from the linked series, the function and the data sources, so
  // none is touched later.
  FLinkedSeries.erase(std::remove(FLinkedSeries.begin(), FLinkedSeries.end(), AComponent), FLinkedSeries.end());
  if (AComponent == FFunction)
    FFunction = nullptr;
  else if (FDataSources && FDataSources->IndexOf(AComponent) != -1)
    InternalRemoveDataSource(AComponent);
}

// ---- adding points ----

int TChartSeries::AddXY(double AX, double AY, const std::string& ALabel, TColor AColor) {
  // Values are staged in TempValue for OnBeforeAdd. The stored Y and extra values are read back
  // from TempValue, so the handler may change them. A false answer cancels the add and returns -1.
  FX->TempValue = AX;
  FY->TempValue = AY;
  if (OnBeforeAdd && !OnBeforeAdd(this)) return -1;
  // X is stored first, and the index it returns is where Y, the extra lists, the colour and the
  // label go.
  const int index = FX->AddChartValue();
  FY->InsertChartValue(index, FY->TempValue);
  for (int t = 2; t < FValuesList.Count(); ++t) FValuesList[t]->InsertChartValue(index, FValuesList[t]->TempValue);
  if (FColors) {
    // The colour list may be shorter than the points, so the insert position is clamped to its
    // size.
    FColors->insert(FColors->begin() + std::min<int>(index, static_cast<int>(FColors->size())), AColor);
  } else if (AColor != clAutoColor) {
    // The new point is already stored: GrowColors gives it an entry too.
    GrowColors();
    (*FColors)[index] = AColor;
  }
  // Labels are kept only once some point has one. From then on every add inserts an entry, empty
  // or not, to stay aligned.
  if (!ALabel.empty() || FLabels.Count() > 0) FLabels.InsertLabel(index, ALabel);
  if (FUpdateCount == 0) NotifyNewValue(this, index);
  return index;
}

int TChartSeries::Add(double AValue, const std::string& ALabel, TColor AColor) {
  // The missing coordinate is the running count. With 3 points and Y plotted, Add(7) calls
  // AddXY(3, 7).
  return FYMandatory ? AddXY(FX->Count(), AValue, ALabel, AColor) : AddXY(AValue, FY->Count(), ALabel, AColor);
}

int TChartSeries::AddX(double AXValue, const std::string& ALabel, TColor AColor) {
  return AddXY(AXValue, FX->Count(), ALabel, AColor);
}

int TChartSeries::AddY(double AYValue, const std::string& ALabel, TColor AColor) {
  return AddXY(FX->Count(), AYValue, ALabel, AColor);
}

// Null points are added with colour clNone.
int TChartSeries::AddNull(double Value) { return Add(Value, {}, clNone); }

int TChartSeries::AddNull(const std::string& ALabel) { return Add(FDefaultNullValue, ALabel, clNone); }

int TChartSeries::AddNullXY(double X, double Y, const std::string& ALabel) { return AddXY(X, Y, ALabel, clNone); }

// High is the last index, not a count: High 2 adds three values. The bracket gives one refresh at
// the end.
int TChartSeries::AddArray(const double* Values, int High) {
  BeginUpdate();
  for (int i = 0; i <= High; ++i) Add(Values[i]);
  EndUpdate();
  return High + 1;
}

int TChartSeries::AddArray(const double* XValues, int XHigh, const double* YValues, int YHigh) {
  // Pairs exist only as far as both arrays reach.
  const int high = std::min(XHigh, YHigh);
  BeginUpdate();
  for (int i = 0; i <= high; ++i) AddXY(XValues[i], YValues[i]);
  EndUpdate();
  return high + 1;
}

// The order is the OnAfterAdd handler, then the linked series, then a repaint if the series is
// active.
void TChartSeries::NotifyNewValue(TChartSeries*, int ValueIndex) {
  if (OnAfterAdd) OnAfterAdd(this, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  if (FActive) Repaint();
}

void TChartSeries::GrowColors() {
  if (!FColors) FColors = std::make_unique<std::vector<TColor>>();
  // Entries are never dropped; new entries up to Count() are clAutoColor.
  FColors->resize(std::max<std::size_t>(FColors->size(), Count()), clAutoColor);
}

// ---- removing points ----

void TChartSeries::Delete(int ValueIndex) {
  // With Count 3, Delete(5) raises a message formatted with 5 and 2, the last valid index.
  if (ValueIndex < 0 || ValueIndex >= Count())
    throw ChartException(VodFormat(VodMsg_SeriesDelete, {std::to_string(ValueIndex), std::to_string(Count() - 1)}));
  for (int t = 0; t < FValuesList.Count(); ++t) FValuesList[t]->Delete(ValueIndex);
  // Colours and labels are trimmed only when their stores reach this index.
  if (FColors && ValueIndex < static_cast<int>(FColors->size())) FColors->erase(FColors->begin() + ValueIndex);
  if (ValueIndex < FLabels.Count()) FLabels.DeleteLabel(ValueIndex);
  FMarks.Positions().Delete(ValueIndex);
  FMarks.Items().Delete(ValueIndex);
  NotifyValue(veDelete, ValueIndex);
  if (FActive) Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap) {
  // Each assertion is checked before anything changes. The long long sum keeps Start plus Quantity
  // from overflowing. With Count 5 and Start 3, Quantity 2 passes and Quantity 3 fails.
  VodAssert(Quantity >= 1, "Quantity of data points to delete must be greater than zero.");
  VodAssert(static_cast<long long>(Start) + Quantity - 1 < Count(), "Quantity of data to delete must be less than Count.");
  if (Start < 0)
    throw ChartException(VodFormat(VodMsg_SeriesDelete, {std::to_string(Start), std::to_string(Count() - 1)}));
  for (int t = 0; t < FValuesList.Count(); ++t) FValuesList[t]->Delete(Start, Quantity);
  if (FColors) {
    const int size = static_cast<int>(FColors->size());
    if (Start < size) FColors->erase(FColors->begin() + Start, FColors->begin() + std::min(size, Start + Quantity));
    // An emptied colour list is freed, so GetValueColor falls back to the defaults.
    if (FColors->empty()) FColors.reset();
  }
  FLabels.Delete(Start, Quantity);
  FMarks.Positions().Delete(Start, Quantity);
  // Index -1 makes linked series copy all remaining points again (see DeletedValue).
  NotifyValue(veDelete, -1);
  if (FActive) Repaint();
  // With RemoveGap set, FillSequence runs on the non-mandatory list after the deletion.
  if (RemoveGap) FNotMandatory->FillSequence();
}

void TChartSeries::Clear() {
  // Resetting the visible range makes VisibleCount return 0 until the chart sets it again.
  FirstValueIndex = LastValueIndex = -1;
  ClearLists();
  if (OnClearValues) OnClearValues(this);
  NotifyValue(veClear, 0);
  if (FFunction) FFunction->Clear();
  // No repaint is asked of a chart that is being destroyed.
  if (FActive && FParentChart && !FParentChart->IsDestroying()) Repaint();
}

void TChartSeries::ClearLists() {
  for (int t = 0; t < FValuesList.Count(); ++t) FValuesList[t]->ClearValues();
  FColors.reset();
  FLabels.Clear();
  FMarks.Clear();
}

void TChartSeries::DeletedValue(TChartSeries* Source, int ValueIndex) {
  // A range left the source (-1 names no point): take the points that remain.
  if (ValueIndex < 0) AddValues(Source);
  else Delete(ValueIndex);
}

// ---- reading points ----

int TChartSeries::VisibleCount() const {
  // The count follows from the visible range: FirstValueIndex 2 and LastValueIndex 5 give 4.
  if (FirstValueIndex == -1 || LastValueIndex == -1) return 0;
  return LastValueIndex - FirstValueIndex + 1;
}

void TChartSeries::SetXValue(int Index, double Value) {
  FX->Values()[Index] = Value;
  FX->MarkStatsStale();
  Repaint();
}

void TChartSeries::SetYValue(int Index, double Value) {
  FY->Values()[Index] = Value;
  FY->MarkStatsStale();
  Repaint();
}

// Names match case-insensitively among the extra lists only. An unknown name yields the plotted
// list, never null.
TChartValueList* TChartSeries::GetYValueList(const std::string& AName) const {
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = upper(AName);
  for (int t = 2; t < FValuesList.Count(); ++t)
    if (upper(FValuesList[t]->Name()) == wanted) return FValuesList[t];
  return FMandatory;
}

// ---- notification ----

void TChartSeries::EndUpdate() {
  // Only the outermost EndUpdate refreshes. An EndUpdate with no open bracket does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) {
    RefreshSeries();
    // The points added in between asked for no repaint of their own.
    Repaint();
  }
}

void TChartSeries::RefreshSeries() {
  // Linked series rebuild first, then the chart hears of the data change.
  NotifyValue(veRefresh, 0);
  BroadcastEvent(seDataChanged);
}

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex) {
  // Inside an update nothing is passed on; EndUpdate sends veRefresh instead.
  if (FUpdateCount > 0) return;
  // A linked series may unlink itself while it reacts: walk a copy.
  const std::vector<TChartSeries*> linked = FLinkedSeries;
  for (TChartSeries* l : linked) {
    switch (ValueEvent) {
      case veClear:
        if (l->FRecalcOptions & rOnClear) l->Clear();
        break;
      // A series computed by a function is refilled as a whole, not point by point.
      case veAdd:
        if ((l->FRecalcOptions & rOnInsert) && !l->FFunction) l->AddedValue(this, ValueIndex);
        break;
      case veDelete:
        if ((l->FRecalcOptions & rOnDelete) && !l->FFunction) l->DeletedValue(this, ValueIndex);
        break;
      // A refresh always makes linked series copy everything, whatever their recalc options.
      case veRefresh: l->AddValues(this); break;
      case veModify:
        if (l->FRecalcOptions & rOnModify) l->AddValues(this);
        break;
    }
  }
}

void TChartSeries::CheckDataSource() {
  if (FUpdateCount == 0 && FParentChart) FParentChart->CheckDatasource(this);
}

// ---- copying points ----

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex) {
  double x = Source->FX->Value(ValueIndex);
  double y = Source->FY->Value(ValueIndex);
  // When the orientations differ the pair is swapped so the plotted value stays plotted. A source
  // point (2, 5) in a vertical series becomes X 5, Y 2 here.
  if (FYMandatory != Source->FYMandatory) std::swap(x, y);
  const int index = FX->AddChartValue(x);
  FY->InsertChartValue(index, y);
  for (int t = 2; t < FValuesList.Count(); ++t) {
    // Extra lists the source lacks contribute 0.
    const double v = t < Source->FValuesList.Count() ? Source->FValuesList[t]->Value(ValueIndex) : 0.0;
    FValuesList[t]->InsertChartValue(index, v);
  }
  return index;
}

void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex) {
  const int index = AddChartValue(Source, ValueIndex);
  // An automatic entry keeps the colour list aligned. A colour the source gave this point replaces
  // it, after GrowColors.
  if (FColors) FColors->insert(FColors->begin() + std::min<int>(index, static_cast<int>(FColors->size())), clAutoColor);
  if (Source->FColors && ValueIndex < static_cast<int>(Source->FColors->size())) {
    GrowColors();
    (*FColors)[index] = (*Source->FColors)[ValueIndex];
  }
  // The label is copied when the source has one, and otherwise an empty entry keeps existing
  // labels aligned.
  if (ValueIndex < Source->FLabels.Count()) FLabels.InsertLabel(index, Source->FLabels.GetLabel(ValueIndex));
  else if (FLabels.Count() > 0) FLabels.InsertLabel(index, {});
  if (FUpdateCount == 0) NotifyNewValue(this, index);
}

void TChartSeries::AddValues(TChartSeries* Source) {
  // The series is rebuilt from scratch inside one update bracket, so linked series and the chart
  // hear of it once, at EndUpdate.
  BeginUpdate();
  Clear();
  if (FFunction) {
    FX->SetDateTime(Source->FX->DateTime());
    FY->SetDateTime(Source->FY->DateTime());
    // The function adds its results while the update bracket holds the notifications.
    FFunction->AddPoints(Source);
  } else if (IsValidSourceOf(Source)) {
    // Without a function, points are copied only when IsValidSourceOf accepts the source.
    for (int i = 0; i < Source->Count(); ++i) AddedValue(Source, i);
  }
  EndUpdate();
}

void TChartSeries::AddLinkedSeries(TChartSeries* ASeries) {
  // Null and duplicate entries are ignored. FreeNotification makes Notification drop the series
  // when it is destroyed.
  if (!ASeries || std::find(FLinkedSeries.begin(), FLinkedSeries.end(), ASeries) != FLinkedSeries.end()) return;
  FLinkedSeries.push_back(ASeries);
  FreeNotification(ASeries);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* ASeries) {
  FLinkedSeries.erase(std::remove(FLinkedSeries.begin(), FLinkedSeries.end(), ASeries), FLinkedSeries.end());
}

void TChartSeries::RemoveAllLinkedSeries() { FLinkedSeries.clear(); }

// ---- colours ----

TColor TChartSeries::GetSeriesColor() const { return FColor == clAutoColor ? FInternalColor : FColor; }

void TChartSeries::SetSeriesColor(TColor AColor) {
  // While the colour is automatic, setting the current internal colour changes nothing. This is
  // how ChangeInternalColor updates only FInternalColor and leaves FColor automatic.
  if (FColor == clAutoColor && AColor == FInternalColor) return;
  SetColorProperty(FColor, AColor);
  FInternalColor = AColor;
  NotifyColorChanged();
}

void TChartSeries::ChangeInternalColor(TColor Value) {
  FInternalColor = Value;
  SetSeriesColor(Value);
}

void TChartSeries::NotifyColorChanged() { BroadcastEvent(seChangeColor); }

// A point's own colour wins. Next comes a per-point default when ColorEachPoint is set (the
// chart's, or the series' own without a chart), then the series colour.
TColor TChartSeries::GetValueColor(int ValueIndex) const {
  TColor color = clAutoColor;
  if (FColors && ValueIndex >= 0 && ValueIndex < static_cast<int>(FColors->size())) color = (*FColors)[ValueIndex];
  if (color != clAutoColor) return color;
  if (FColorEachPoint) return FParentChart ? FParentChart->GetDefaultColor(ValueIndex) : GetDefaultColor(ValueIndex);
  return GetSeriesColor();
}

void TChartSeries::SetValueColor(int ValueIndex, TColor AColor) {
  // An automatic colour needs no list, so none is created for it.
  if (!FColors && AColor == clAutoColor) return;
  if (ValueIndex < 0) return;
  GrowColors();
  // The list grows past Count() when ValueIndex lies beyond the points.
  if (ValueIndex >= static_cast<int>(FColors->size())) FColors->resize(ValueIndex + 1, clAutoColor);
  (*FColors)[ValueIndex] = AColor;
  Repaint();
}

void TChartSeries::ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor) {
  for (int i = 0; i < AValueList->Count(); ++i) {
    const double v = AValueList->Value(i);
    // The range is inclusive at both ends, and null points keep their colour.
    if (!IsNull(i) && v >= FromValue && v <= ToValue) SetValueColor(i, AColor);
  }
  Repaint();
}

// ---- mark and legend texts ----

bool TChartSeries::IsValueFormatStored() const { return FValueFormat != VodMsg_DefValueFormat; }

bool TChartSeries::IsPercentFormatStored() const { return FPercentFormat != VodMsg_DefPercentFormat; }

std::string TChartSeries::ValueText(int ValueIndex) const { return FormatFloat(FValueFormat, GetMarkValue(ValueIndex)); }

std::string TChartSeries::XText(double Value) const {
  // With a horizontal axis, X values use its label format, which may be date-time; without one
  // they use the value format.
  return FGetHorizAxis ? FGetHorizAxis->LabelValue(Value) : FormatFloat(FValueFormat, Value);
}

std::string TChartSeries::LabelOrValue(int ValueIndex) const {
  std::string label = FLabels.GetLabel(ValueIndex);
  return label.empty() ? ValueText(ValueIndex) : label;
}

std::string TChartSeries::MarkPercent(int ValueIndex, bool AddTotal) {
  // Percentages are of the sum of absolute values. For values 2, -3 and 5 the total is 10, so the
  // point at -3 shows 30. A zero total shows 100.
  const double total = FMandatory->TotalABS();
  const double p = total != 0 ? std::fabs(GetMarkValue(ValueIndex)) * 100 / total : 100;
  std::string text = FormatFloat(FPercentFormat, p);
  if (AddTotal) {
    // Multi-line marks pick the second template, which VodFormat fills with the percentage and the
    // total.
    const std::string& fmt = FMarks.MultiLine() ? VodMsg_DefaultPercentOf2 : VodMsg_DefaultPercentOf;
    text = VodFormat(fmt, {text, FormatFloat(FValueFormat, total)});
  }
  return text;
}

std::string TChartSeries::GetMarkText(int ValueIndex) {
  std::string text;
  const TMarksItem* item = FMarks.Items().Get(ValueIndex);
  if (item && item->HasOwnText()) {
    // Own text lines are joined with VodLineSeparator and the trailing separator is removed.
    for (const std::string& line : item->Text()) text += line + VodLineSeparator;
    if (!text.empty()) text.pop_back();
  } else {
    const char s = FMarks.Separator();
    switch (FMarks.Style()) {
      case smsValue: text = ValueText(ValueIndex); break;
      case smsPercent: text = MarkPercent(ValueIndex); break;
      case smsLabel: text = LabelOrValue(ValueIndex); break;
      case smsLabelPercent: text = LabelOrValue(ValueIndex) + s + MarkPercent(ValueIndex); break;
      case smsLabelValue: text = LabelOrValue(ValueIndex) + s + ValueText(ValueIndex); break;
      case smsLegend:
        if (FParentChart) {
          text = FParentChart->FormattedValueLegend(this, ValueIndex);
          // On single-line marks the legend's columns are joined with spaces.
          if (!FMarks.MultiLine()) std::replace(text.begin(), text.end(), VodColumnSeparator, ' ');
        }
        break;
      case smsPercentTotal: text = MarkPercent(ValueIndex, true); break;
      case smsLabelPercentTotal: text = LabelOrValue(ValueIndex) + s + MarkPercent(ValueIndex, true); break;
      case smsXValue: text = XText(FNotMandatory->Value(ValueIndex)); break;
      case smsXY: text = XText(FNotMandatory->Value(ValueIndex)) + s + ValueText(ValueIndex); break;
      case smsSeriesTitle: text = SeriesTitleOrName(this); break;
      case smsPointIndex: text = std::to_string(ValueIndex); break;
      case smsPercentRelative:
        if (ValueIndex == 0) {
          text = FormatFloat(FPercentFormat, 100);
        } else {
          // Relative to a first value of 0 there is no percentage to show.
          const double first = GetMarkValue(0);
          // With a first value of 4, a value of 6 shows 150. A first value of 0 leaves the text
          // empty.
          if (first != 0) text = FormatFloat(FPercentFormat, GetMarkValue(ValueIndex) * 100 / first);
        }
        break;
    }
  }
  // The handler sees the finished text last and may replace it.
  if (OnGetMarkText) OnGetMarkText(this, ValueIndex, text);
  return text;
}

std::string TChartSeries::LegendString(int LegendIndex, TLegendTextStyle Style) {
  const int i = LegendToValueIndex(LegendIndex);
  const std::string label = FLabels.GetLabel(i);
  if (Style == ltsPlain) return label;
  const double v = GetMarkValue(i);
  const char c = VodColumnSeparator;
  auto value = [&] {
    return FMandatory->DateTime() ? FormatDateTime(DateTimeDefaultFormat(v), v) : FormatFloat(FValueFormat, v);
  };
  auto percent = [&] {
    // Unlike MarkPercent, the signed value is used, so -3 of a total of 10 shows -30.
    const double total = FMandatory->TotalABS();
    return FormatFloat(FPercentFormat, total != 0 ? 100 * v / total : 100);
  };
  auto xText = [&] { return XText(FX->Value(i)); };
  switch (Style) {
    // Without a label, the value or percent stands alone, with no separator.
    case ltsLeftValue: return label.empty() ? value() : value() + c + label;
    case ltsRightValue: return label.empty() ? value() : label + c + value();
    case ltsLeftPercent: return label.empty() ? percent() : percent() + c + label;
    case ltsRightPercent: return label.empty() ? percent() : label + c + percent();
    case ltsXValue: return xText();
    case ltsValue: return value();
    case ltsPercent: return percent();
    case ltsXAndValue: return xText() + c + value();
    case ltsXAndPercent: return xText() + c + percent();
    default: return label;
  }
}

int TChartSeries::MaxMarkWidth() {
  int widest = 0;
  for (int i = 0; i < Count(); ++i) widest = std::max(widest, FMarks.TextWidth(i));
  return widest;
}

// ---- sorting ----

void TChartSeries::SortByLabels(TChartListOrder Order) {
  if (Order == loNone) return;
  // Labels are compared byte-wise with std::string::compare. Every parallel store is swapped
  // together, and the non-mandatory list is then renumbered.
  VodSort(
      0, Count() - 1,
      [this, Order](int a, int b) {
        const int result = FLabels.GetLabel(a).compare(FLabels.GetLabel(b));
        const int sign = result < 0 ? -1 : (result > 0 ? 1 : 0);
        return Order == loDescending ? -sign : sign;
      },
      [this](int a, int b) { SwapValueIndex(a, b); });
  FNotMandatory->FillSequence();
  Repaint();
}

void TChartSeries::CheckOrder() {
  if (FMandatory->Order() == loNone) return;
  FMandatory->Sort();
  // The non-mandatory list is renumbered only when it has no ValueSource.
  if (FNotMandatory->ValueSource().empty()) FNotMandatory->FillSequence();
  Repaint();
}

void TChartSeries::SwapValueIndex(int a, int b) {
  for (int t = 0; t < FValuesList.Count(); ++t) FValuesList[t]->Exchange(a, b);
  if (FColors) {
    const int needed = std::max(a, b) + 1;
    // Colours are extended to cover both indexes, and labels are swapped only if any exist.
    if (static_cast<int>(FColors->size()) < needed) FColors->resize(needed, clAutoColor);
    std::swap((*FColors)[a], (*FColors)[b]);
  }
  if (FLabels.Count() > 0) FLabels.Exchange(a, b);
}

// ---- axes ----

void TChartSeries::SetHorizAxis(THorizAxis Value) {
  if (FHorizAxis == Value) return;
  FHorizAxis = Value;
  // Leaving the custom choice forgets the custom axis, except while loading, when the stored
  // reference is kept.
  if (Value != aCustomHorizAxis && !HasState(csLoading)) FCustomHorizAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value) {
  if (FVertAxis == Value) return;
  FVertAxis = Value;
  if (Value != aCustomVertAxis && !HasState(csLoading)) FCustomVertAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value) {
  FCustomHorizAxis = Value;
  // A null axis falls back to the bottom axis, and SetCustomVertAxis falls back to the left axis.
  FHorizAxis = Value ? aCustomHorizAxis : aBottomAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value) {
  FCustomVertAxis = Value;
  FVertAxis = Value ? aCustomVertAxis : aLeftAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::RecalcGetAxis() {
  if (!FParentChart) {
    FGetHorizAxis = FGetVertAxis = nullptr;
    return;
  }
  // A custom choice without a custom axis, and the both-axes choices, resolve to the bottom and
  // left axes.
  if (FHorizAxis == aTopAxis) FGetHorizAxis = FParentChart->TopAxis();
  else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis) FGetHorizAxis = FCustomHorizAxis;
  else FGetHorizAxis = FParentChart->BottomAxis();
  if (FVertAxis == aRightAxis) FGetVertAxis = FParentChart->RightAxis();
  else if (FVertAxis == aCustomVertAxis && FCustomVertAxis) FGetVertAxis = FCustomVertAxis;
  else FGetVertAxis = FParentChart->LeftAxis();
}

bool TChartSeries::AssociatedToAxis(TChartAxis* Axis) const {
  if (!UseAxis() || !Axis) return false;
  // The both-axes choices match any axis of that orientation, not only the resolved one.
  if (Axis->Horizontal()) return FHorizAxis == aBothHorizAxis || Axis == FGetHorizAxis;
  return FVertAxis == aBothVertAxis || Axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(TChartAxis* Axis) const {
  if (!AssociatedToAxis(Axis)) return nullptr;
  return Axis->Horizontal() ? FX : FY;
}

// ---- value lists ----

void TChartSeries::SetXValues(const TChartValueList* Value) {
  FX->Assign(Value);
  Repaint();
}

void TChartSeries::SetYValues(const TChartValueList* Value) {
  FY->Assign(Value);
  Repaint();
}

void TChartSeries::SetHorizontal() {
  // Only the roles move: FX and FY stay the same lists.
  FMandatory = FX;
  FNotMandatory = FY;
  FYMandatory = false;
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList) {
  // NewList is removed first so it is not listed twice. It takes OldList's slot, name and role,
  // and OldList is deleted.
  FValuesList.Remove(NewList);
  const int index = FValuesList.IndexOf(OldList);
  if (index < 0) return;
  NewList->SetName(OldList->Name());
  FValuesList.Put(index, NewList);
  if (OldList == FX) {
    FX = NewList;
    FNotMandatory = NewList;
  } else if (OldList == FY) {
    FY = NewList;
    FMandatory = NewList;
  }
  delete OldList;
}

void TChartSeries::SetZOrder(int Value) {
  SetIntegerProperty(FZOrder, Value);
  // ZOrder -1 counts as 0 internally.
  FInternalZOrder = Value == -1 ? 0 : Value;
}

// ---- copying series ----

void TChartSeries::AssignFormat(const TChartSeries* Source) {
  // The target is unhooked from its data source before copying the format.
  SetDataSource(nullptr);
  FXLabelsSource = Source->FXLabelsSource;
  FColorSource = Source->FColorSource;
  const bool cross = FYMandatory != Source->FYMandatory;
  // When the orientations differ, the plotted list is copied into the plotted list.
  FX->Assign(cross ? Source->FY : Source->FX);
  FY->Assign(cross ? Source->FX : Source->FY);
  // Extra lists are copied only as far as both series have them.
  for (int t = 2; t < std::min(FValuesList.Count(), Source->FValuesList.Count()); ++t)
    FValuesList[t]->Assign(Source->FValuesList[t]);
  FMarks.Assign(&Source->FMarks);
  FColor = Source->FColor;
  FInternalColor = Source->FInternalColor;
  FColorEachPoint = Source->FColorEachPoint;
  FValueFormat = Source->FValueFormat;
  FPercentFormat = Source->FPercentFormat;
  FHorizAxis = Source->FHorizAxis;
  FVertAxis = Source->FVertAxis;
  FCustomHorizAxis = Source->FCustomHorizAxis;
  FCustomVertAxis = Source->FCustomVertAxis;
  FRecalcOptions = Source->FRecalcOptions;
  FCursor = Source->FCursor;
  FDepth = Source->FDepth;
  RecalcGetAxis();
}

void TChartSeries::Assign(const TPersistent* Source) {
  auto* other = const_cast<TChartSeries*>(dynamic_cast<const TChartSeries*>(Source));
  TCustomChartSeries::Assign(Source);
  if (!other || other == this) return;
  AssignFormat(other);
  // A function is passed on only when this series has none.
  if (other->FFunction && !FFunction) other->FFunction->SetParentSeries(this);
  HasManualData = other->HasManualData;
  // Sources are shared when the copy has them and no manual data. Otherwise points are copied,
  // except design-time points without manual data.
  if (other->DataSource() && !other->HasManualData) {
    for (TComponent* source : other->FDataSources->Items()) InternalAddDataSource(source);
  } else if (!other->HasManualData && other->HasState(csDesigning)) {
    // Points a design-time series made up are not copied.
  } else {
    AssignValues(other);
  }
  CheckDataSource();
}

// ---- names ----

int SeriesIndexInChart(const TChartSeries* Series) {
  // The result is -1 without a chart or when the chart does not list the series.
  const IAxisPanel* chart = Series->ParentChart();
  if (chart)
    for (int i = 0; i < chart->SeriesCount(); ++i)
      if (chart->GetSeries(i) == Series) return i;
  return -1;
}

std::string SeriesNameOrIndex(const TChartSeries* Series) {
  if (!Series->Name().empty()) return Series->Name();
  const int index = SeriesIndexInChart(Series);
  // An unnamed third series in its chart gets VodMsg_Series followed by 3.
  return index < 0 ? Series->Name() : VodMsg_Series + std::to_string(index + 1);
}

void FillSeriesItems(TStringList& Items, const std::vector<TChartSeries*>& SeriesList, bool UseTitles) {
  Items.BeginUpdate();
  for (TChartSeries* series : SeriesList)
    if (series->ShowInEditor() || (series->HasState(csDesigning) && !series->InternalUse))
      Items.AddObject(UseTitles ? SeriesTitleOrName(series) : series->Name(), reinterpret_cast<std::intptr_t>(series));
  Items.EndUpdate();
}

std::string SeriesTitleOrName(const TChartSeries* Series) {
  if (Series->Title().empty()) return SeriesNameOrIndex(Series);
  std::string title = Series->Title();
  // Column separators in a title become spaces, so it reads as one line.
  std::replace(title.begin(), title.end(), VodColumnSeparator, ' ');
  return title;
}

}  // namespace lt
