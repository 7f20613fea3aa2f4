/*
 * Computes the points of a function series from its source series and adds them to the parent
 * series (FParent). AddPoints takes one of two paths: with one source it calls DoCalculation, and
 * with several it calls CalculateMany for each index of the longest source. DoCalculation computes
 * one value over all points when Period is 0, or one value per period otherwise; every result
 * reaches the parent through AddFunctionXY, which swaps X and Y for sources whose Y is not
 * mandatory. The setters of Period, PeriodStyle and PeriodAlign call ReCalculate, which asks the
 * parent to check its data source unless FUpdating is set; EndUpdate clears FUpdating and
 * recalculates once. TVodMovingFunction slides a window of Period points instead.
 */
#include "charting/engine/vod_function.h"

#include <cmath>
#include <utility>

#include "charting/engine/axis.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/date_time_steps.h"
#include "platform/classes/properties.h"

namespace lt {

TVodFunction::TVodFunction(TComponent* AOwner) : TComponent(AOwner) {}

// The parent is told to forget this function so it keeps no pointer to it.
TVodFunction::~TVodFunction() {
  Destroying();
  if (FParent) FParent->ForgetFunction();
}

void TVodFunction::SetPeriod(double Value) {
  // A negative period is rejected before the equality check, even when it equals the current one.
  if (Value < 0) throw ChartException(VodMsg_FunctionPeriod);
  if (FPeriod == Value) return;
  FPeriod = Value;
  ReCalculate();
}

void TVodFunction::SetPeriodStyle(TFunctionPeriodStyle Value) {
  if (FPeriodStyle == Value) return;
  FPeriodStyle = Value;
  ReCalculate();
}

void TVodFunction::SetPeriodAlign(TFunctionPeriodAlign Value) {
  if (FPeriodAlign == Value) return;
  FPeriodAlign = Value;
  ReCalculate();
}

// The old parent forgets this function and FParent is cleared; this method itself does not assign
// AParent to FParent.
void TVodFunction::SetParentSeries(TChartSeries* AParent) {
  if (AParent == FParent) return;
  if (FParent) FParent->ForgetFunction();
  FParent = nullptr;
  if (AParent) AParent->SetFunction(this);
}

void TVodFunction::EndUpdate() {
  if (!FUpdating) return;
  FUpdating = false;
  ReCalculate();
}

void TVodFunction::ReCalculate() {
  if (!FUpdating && FParent) FParent->CheckDataSource();
}

void TVodFunction::AddFunctionXY(bool YMandatorySource, double tmpX, double tmpY) {
  if (YMandatorySource)
    FParent->AddXY(tmpX, tmpY);
  else
    FParent->AddXY(tmpY, tmpX);
}

TChartValueList* TVodFunction::ValueList(TChartSeries* ASeries) const {
  // When the parent's mandatory list names a ValueSource, the source's Y list of that name is
  // used; otherwise the source's mandatory list is used.
  const std::string& source = FParent ? FParent->MandatoryValueList()->ValueSource() : std::string();
  return source.empty() ? ASeries->MandatoryValueList() : ASeries->GetYValueList(source);
}

double TVodFunction::Calculate(TChartSeries*, int, int) { return 0; }

double TVodFunction::CalculateMany(const std::vector<TChartSeries*>&, int) { return 0; }

void TVodFunction::AddPoints(TChartSeries* Source) {
  if (FUpdating || !Source || !FParent) return;
  const TDataSourcesList& sources = FParent->DataSources();
  // Fewer than two data sources means the single-source path; an empty source adds nothing.
  if (sources.Count() < 2) {
    if (Source->Count() > 0) DoCalculation(Source, Source->NotMandatoryValueList());
    return;
  }
  TChartSeries* reference = Source;
  std::vector<TChartSeries*> series;
  for (TComponent* component : sources.Items())
    if (auto* s = dynamic_cast<TChartSeries*>(component)) {
      series.push_back(s);
      // The longest series sets how many points are added; it starts as Source, which need not be
      // one of the data sources.
      if (s->Count() > reference->Count()) reference = s;
    }
  for (int i = 0; i < reference->Count(); ++i) {
    double x = reference->NotMandatoryValueList()->Value(i);
    double y = CalculateMany(series, i);
    // For a horizontal reference the computed value becomes X.
    if (!reference->YMandatory()) std::swap(x, y);
    FParent->AddXY(x, y, reference->GetXLabel(i));
  }
}

void TVodFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) {
  if (FPeriod != 0)
    CalculateByPeriod(Source, NotMandatorySource);
  else
    CalculateAllPoints(Source, NotMandatorySource);
}

void TVodFunction::CalculatePeriod(TChartSeries* Source, double tmpX, int FirstIndex, int LastIndex) {
  AddFunctionXY(Source->YMandatory(), tmpX, Calculate(Source, FirstIndex, LastIndex));
}

// Indexes -1, -1 ask Calculate for a value over the whole series.
void TVodFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource) {
  const double y = Calculate(Source, -1, -1);
  const double minimum = NotMandatorySource->MinValue();
  const double maximum = NotMandatorySource->MaxValue();
  // Lines get two points, at the smallest and largest X, with the same value; otherwise one point
  // sits midway, for example X from 2 to 10 gives X 6.
  if (FParent->FunctionDrawsLines()) {
    AddFunctionXY(Source->YMandatory(), minimum, y);
    AddFunctionXY(Source->YMandatory(), maximum, y);
    return;
  }
  const double middle = minimum + (maximum - minimum) * 0.5;
  if (FParent->YMandatory())
    FParent->AddXY(middle, y);
  else
    FParent->AddXY(y, middle);
}

// Start 4 and End 8 give 4 for paFirst, 8 for paLast and 6 for the centre.
double TVodFunction::AlignedPosition(double Start, double End) const {
  switch (FPeriodAlign) {
    case paFirst: return Start;
    case paLast: return End;
    default: return (Start + End) * 0.5;
  }
}

void TVodFunction::CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource) {
  const TChartValueList& x = *NotMandatorySource;
  const int n = Source->Count();
  if (n == 0) return;
  const TDateTimeStep step = FindDateTimeStep(FPeriod);
  TChartAxis* axis = FParent->GetHorizAxis();
  // Periods of no points would never move on.
  if (FPeriodStyle == psNumPoints && std::nearbyint(FPeriod) < 1) return;
  int first = 0;
  double t = x[0];
  while (first <= n - 1) {
    int last = first;
    double start = 0;
    double end = 0;
    bool hasPoints = true;
    if (FPeriodStyle == psNumPoints) {
      // With a period of 3 and 7 points, the periods are 0-2 and 3-5; the next one would end at 8,
      // past the last index, so the loop breaks and point 6 is dropped.
      last = static_cast<int>(std::nearbyint(FPeriod)) + first - 1;
      start = x[first];
      if (last < n) end = x[last];
    } else {
      start = t;
      const double before = t;
      // With an axis, date-time periods advance by calendar steps found from Period; without one,
      // t advances by Period.
      if (axis)
        axis->IncDecDateTime(true, t, FPeriod, step);
      else
        t += FPeriod;
      // A period that does not move would never end.
      if (!(t > before)) return;
      // The end sits just before the next period's start: Period 2 and t 4 give 3.998.
      end = t - 0.001 * FPeriod;
      while (last < n - 1 && x[last + 1] < t) ++last;
      // A range with no X below its end gets a point with value 0, and first stays put so the next
      // range is tried.
      hasPoints = x[first] < t;
    }
    if (last >= n) break;
    const double position = AlignedPosition(start, end);
    if (hasPoints)
      CalculatePeriod(Source, position, first, last);
    else
      AddFunctionXY(Source->YMandatory(), position, 0);
    // Worked example for psRange, Period 2, X 0,1,5: range 0-2 takes points 0 and 1, range 2-4
    // adds a 0, and range 4-6 takes point 5.
    if (hasPoints) first = last + 1;
  }
}

void TVodFunction::PrepareForGallery(IAxisPanel* Chart) {
  // Every series of the panel is prepared, not only the parent.
  for (int i = 0; i < Chart->SeriesCount(); ++i) Chart->GetSeries(i)->PrepareForGallery(true);
}

void TVodFunction::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TVodFunction*>(Source)) {
    // The three settings are copied into the fields directly, so no recalculation happens here.
    FPeriod = other->FPeriod;
    FPeriodStyle = other->FPeriodStyle;
    FPeriodAlign = other->FPeriodAlign;
  }
}

void TVodFunction::GetProperties(TPropList& List) {
  // Defaults are 0, paCenter and psNumPoints.
  List.Float("Period", [this] { return FPeriod; }, [this](double v) { SetPeriod(v); }, 0);
  List.Enumeration<TFunctionPeriodAlign>("PeriodAlign", {"paFirst", "paCenter", "paLast"},
                                         [this] { return FPeriodAlign; },
                                         [this](TFunctionPeriodAlign v) { SetPeriodAlign(v); }, paCenter);
  List.Enumeration<TFunctionPeriodStyle>("PeriodStyle", {"psNumPoints", "psRange"}, [this] { return FPeriodStyle; },
                                         [this](TFunctionPeriodStyle v) { SetPeriodStyle(v); }, psNumPoints);
}

TComponent* TVodFunction::GetParentComponent() const { return FParent; }

void TVodFunction::SetParentComponent(TComponent* Value) {
  // Only a series can become the parent; any other component is ignored.
  if (auto* series = dynamic_cast<TChartSeries*>(Value)) SetParentSeries(series);
}

// ---- TVodMovingFunction ----

TVodMovingFunction::TVodMovingFunction(TComponent* AOwner) : TVodFunction(AOwner) {
  FPeriod = 1;
  // A moving function starts with a window of one point, placed at the window's last X.
  FPeriodAlign = paLast;
}

void TVodMovingFunction::GetProperties(TPropList& List) {
  TVodFunction::GetProperties(List);
  // PeriodAlign is registered again with paLast as its default, matching the constructor.
  List.Enumeration<TFunctionPeriodAlign>("PeriodAlign", {"paFirst", "paCenter", "paLast"},
                                         [this] { return FPeriodAlign; },
                                         [this](TFunctionPeriodAlign v) { SetPeriodAlign(v); }, paLast);
}

void TVodMovingFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) {
  const TChartValueList& x = *NotMandatorySource;
  const int p = static_cast<int>(std::nearbyint(FPeriod));
  // A window of no points holds nothing to compute.
  if (p < 1) return;
  // Each point uses the window ending at t: with p 3 and 5 points, the windows are 0-2, 1-3 and
  // 2-4, each placed by AlignedPosition between its first and last X.
  for (int t = p - 1; t < Source->Count(); ++t)
    AddFunctionXY(Source->YMandatory(), AlignedPosition(x[t - p + 1], x[t]), Calculate(Source, t - p + 1, t));
}

}  // namespace lt
