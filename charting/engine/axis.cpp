/*
 * Works out a chart axis's range, its label step and the widths of its labels, and holds its
 * settings and its link to the chart. AdjustMaxMin takes the automatic bounds from the chart, lets
 * NextLabelHook adjust the maximum, derives the range and pixels per unit (InternalCalcRange),
 * then rounds the bounds to the label step (CalcRoundScales). CalcIncrement measures sample labels
 * and turns the widest into a label count along AxisLength (CalcXYIncrement). CalcLabelsIncrement
 * then grows a raw step by the 1-2-5 series until that many labels fit. Setters store through
 * StoreChanged and invalidate the chart only on a change. The working fields IMinimum to ZPixel
 * are shared with the positioning and drawing code.
 */
#include "charting/engine/axis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "charting/canvas/canvas3d.h"
#include "charting/core/rounding.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/engine/store_changed.h"
#include "charting/engine/text_metrics.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/number_format.h"

namespace lt {

namespace {

// The built-in axes come first in the chart's list; any further one is a custom axis.
constexpr int BuiltInAxes = 6;
// At or above this ratio of range to step, Round would clamp the label count, so
// CalcLabelsIncrement grows the step without counting.
constexpr double MaxLabelRatio = 2147483647.0;
// A cap on range / step for date-time axes: a tiny step is first raised to IRange / 1e6, so the
// stepping loop starts close to its answer.
constexpr double MaxDateTimeLabels = 1000000.0;
// A cap on the number of value labels MaxLabelsWidth measures, however small the step.
constexpr int MaxMeasuredLabels = 5000;

// Restores the chart's OnGetAxisLabel handler when a measurement ends, also on error.
class DetachedLabelHandler {
public:
  // FHandler binds to the chart's own handler; FSaved moves it out and leaves an empty one there,
  // so LabelValue calls no handler while the guard lives. FHandler is declared before FSaved,
  // which it must be, because FSaved's initializer reads it.
  explicit DetachedLabelHandler(IAxisPanel& Chart)
      : FHandler(Chart.OnGetAxisLabel()), FSaved(std::exchange(FHandler, TAxisOnGetLabel{})) {}
  // Moves the saved handler back, also when measuring throws.
  ~DetachedLabelHandler() { FHandler = std::move(FSaved); }
  DetachedLabelHandler(const DetachedLabelHandler&) = delete;
  DetachedLabelHandler& operator=(const DetachedLabelHandler&) = delete;

private:
  TAxisOnGetLabel& FHandler;
  TAxisOnGetLabel FSaved;
};

}  // namespace

// Brings x to a mantissa y in [1, 10) with a power of ten, then takes the next of 2, 5, 10 above
// y: 3 gives 5, 0.15 (y 1.5, exponent -1) gives 0.2, 2 gives 5, 5 gives 10.
double NextNiceStep(double x) {
  // The negated test also sends NaN to 1.
  if (!(x > 0) || std::isinf(x)) return 1;
  int exponent = 0;
  double y = x;
  while (y >= 10) {
    y *= 0.1;
    ++exponent;
  }
  while (y < 1) {
    y *= 10;
    --exponent;
  }
  // y in [1, 2) picks 2, [2, 5) picks 5, [5, 10) picks 10; equality moves up, so the result
  // exceeds x.
  double digit = y < 2 ? 2 : (y < 5 ? 5 : 10);
  // Dividing by an exact power of ten keeps 0.2, 0.02 ... at their nearest doubles.
  auto value = [&] { return exponent >= 0 ? digit * std::pow(10.0, exponent) : digit / std::pow(10.0, -exponent); };
  double result = value();
  // The scaling above may land a hair below a series value (2e-11 as 1.99...): the
  // result must lie strictly above x, or a search that grows its step never ends.
  while (result <= x) {
    // Walks on along the 2, 5, 10 cycle; after 10 comes 2 of the next decade (exponent + 1), e.g.
    // 10 then 20.
    if (digit == 2) {
      digit = 5;
    } else if (digit == 5) {
      digit = 10;
    } else {
      digit = 2;
      ++exponent;
    }
    result = value();
  }
  return result;
}

// ---- life ----

TChartAxis::TChartAxis(IAxisPanel* Chart, TCollection* Collection)
    : TCollectionItem(Chart && Chart->AxisCount() >= BuiltInAxes ? Collection : nullptr),
      FParentChart(Chart),
      FItems(this),
      FAxisValuesFormat(VodMsg_DefValueFormat) {
  // Chooses the value-to-pixel functions for the default settings before anything can place a
  // value.
  SetCalcPosValue();
  // Any change of a drawing object repaints the chart.
  auto changed = [this](TObject*) { Repaint(); };
  // Without a chart the title gets no panel.
  FTitle = std::make_unique<TChartAxisTitle>(FParentChart ? FParentChart->Panel() : nullptr);
  // Each pen gets the callback that repaints the chart on any change.
  FTicks = std::make_unique<TDarkGrayPen>(changed);
  FMinorTicks = std::make_unique<TDarkGrayPen>(changed);
  FTicksInner = std::make_unique<TDarkGrayPen>(changed);
  FGrid = std::make_unique<TAxisGridPen>(changed);
  FMinorGrid = std::make_unique<TChartHiddenPen>(changed);
  FAxisPen = std::make_unique<TChartAxisPen>(changed);
  // Registering comes last. The AxisCount tested in the initializer was taken before this call, so
  // the first six axes of a chart belong to no collection and the seventh onward become items of
  // Collection.
  if (FParentChart) FParentChart->AddAxis(this);
}

// Without a chart neither a collection nor registration takes place.
TChartAxis::TChartAxis(IAxisPanel* Chart) : TChartAxis(Chart, Chart ? Chart->CustomAxes() : nullptr) {}

// Series that use this axis as a custom axis are first sent back to the built-in bottom or left
// axis, so no series keeps pointing at it. Only after that does the chart drop it from its list.
TChartAxis::~TChartAxis() {
  if (!FParentChart) return;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    TChartSeries* series = FParentChart->GetSeries(i);
    if (series->CustomHorizAxis() == this) {
      series->SetCustomHorizAxis(nullptr);
      series->SetHorizAxis(aBottomAxis);
    }
    if (series->CustomVertAxis() == this) {
      series->SetCustomVertAxis(nullptr);
      series->SetVertAxis(aLeftAxis);
    }
  }
  FParentChart->RemoveAxis(this);
}

// Decided by the axis's place in the chart's list; an axis without a chart, or one not found in
// the list, is not custom.
bool TChartAxis::IsCustom() const {
  if (!FParentChart) return false;
  for (int i = 0; i < FParentChart->AxisCount(); ++i)
    if (FParentChart->GetAxis(i) == this) return i >= BuiltInAxes;
  return false;
}

void TChartAxis::Assign(const TPersistent* Source) {
  auto* a = dynamic_cast<const TChartAxis*>(Source);
  if (!a) {
    // Sources that are not axes go to the base class's Assign.
    TCollectionItem::Assign(Source);
    return;
  }
  FAxisPen->Assign(a->FAxisPen.get());
  FItems.CopyFrom(a->FItems);
  FLabelsAlign = a->FLabelsAlign;
  FLabelsAlternate = a->FLabelsAlternate;
  FLabelsAngle = a->FLabelsAngle;
  FLabelsExponent = a->FLabelsExponent;
  FLabelsMultiLine = a->FLabelsMultiLine;
  FLabelsSeparation = a->FLabelsSeparation;
  FLabelsSize = a->FLabelsSize;
  FLabelStyle = a->FLabelStyle;
  FLabelsOnAxis = a->FLabelsOnAxis;
  FTicks->Assign(a->FTicks.get());
  FTicksInner->Assign(a->FTicksInner.get());
  FTitleSize = a->FTitleSize;
  FGrid->Assign(a->FGrid.get());
  FMinorTicks->Assign(a->FMinorTicks.get());
  FMinorGrid->Assign(a->FMinorGrid.get());
  FTickLength = a->FTickLength;
  FMinorTickLength = a->FMinorTickLength;
  FMinorTickCount = a->FMinorTickCount;
  FTickInnerLength = a->FTickInnerLength;
  FAxisValuesFormat = a->FAxisValuesFormat;
  FDesiredIncrement = a->FDesiredIncrement;
  FMaximum = a->FMaximum;
  FMaximumOffset = a->FMaximumOffset;
  FMaximumRound = a->FMaximumRound;
  FMinimum = a->FMinimum;
  FMinimumOffset = a->FMinimumOffset;
  FMinimumRound = a->FMinimumRound;
  FAutomatic = a->FAutomatic;
  FAutomaticMaximum = a->FAutomaticMaximum;
  FAutomaticMinimum = a->FAutomaticMinimum;
  FTitle->Assign(a->FTitle.get());
  FDateTimeFormat = a->FDateTimeFormat;
  FLogarithmic = a->FLogarithmic;
  FLogarithmicBase = a->FLogarithmicBase;
  FInverted = a->FInverted;
  FExactDateTime = a->FExactDateTime;
  FRoundFirstLabel = a->FRoundFirstLabel;
  FTickOnLabelsOnly = a->FTickOnLabelsOnly;
  IsDepthAxis = a->IsDepthAxis;
  FStartPosition = a->FStartPosition;
  FEndPosition = a->FEndPosition;
  FPositionPercent = a->FPositionPercent;
  FPositionUnits = a->FPositionUnits;
  FVisible = a->FVisible;
  FHorizontal = a->FHorizontal;
  FOtherSide = a->FOtherSide;
  // The value-to-pixel functions follow the copied kind of axis.
  SetCalcPosValue();
}

// ---- setters ----

void TChartAxis::Repaint() {
  // Without a chart nothing is invalidated.
  if (FParentChart) FParentChart->Invalidate();
}

// Each of these four setters repaints only when StoreChanged reports a new value.
void TChartAxis::SetBooleanProperty(bool& Variable, bool Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TChartAxis::SetIntegerProperty(int& Variable, int Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TChartAxis::SetDoubleProperty(double& Variable, double Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

void TChartAxis::SetStringProperty(std::string& Variable, const std::string& Value) {
  if (StoreChanged(Variable, Value)) Repaint();
}

// While the chart is loading, the separately stored AutomaticMinimum and AutomaticMaximum keep
// what was read, whatever order the properties arrive in.
void TChartAxis::SetAutomatic(bool Value) {
  SetBooleanProperty(FAutomatic, Value);
  if (!FParentChart || !FParentChart->IsLoading()) {
    FAutomaticMinimum = Value;
    FAutomaticMaximum = Value;
  }
}

// Keeps FAutomatic as the AND of the two bound flags: cleared as soon as one is off, set once both
// are on. This is written directly, with no repaint of its own.
void TChartAxis::SetAutomaticMaximum(bool Value) {
  SetBooleanProperty(FAutomaticMaximum, Value);
  if (!Value) FAutomatic = false;
  else if (FAutomaticMinimum) FAutomatic = true;
}

void TChartAxis::SetAutomaticMinimum(bool Value) {
  SetBooleanProperty(FAutomaticMinimum, Value);
  if (!Value) FAutomatic = false;
  else if (FAutomaticMaximum) FAutomatic = true;
}

// The format is stored only when it differs from the default.
bool TChartAxis::IsAxisValuesFormatStored() const { return FAxisValuesFormat != VodMsg_DefValueFormat; }

// Throws before storing, so a rejected value leaves the step as it was.
void TChartAxis::SetDesiredIncrement(double Value) {
  if (Value < 0) throw AxisException(VodMsg_AxisIncrementNeg);
  SetDoubleProperty(FDesiredIncrement, Value);
}

void TChartAxis::SetHorizontal(bool Value) {
  SetBooleanProperty(FHorizontal, Value);
  // Whether the axis is horizontal decides which value-to-pixel functions apply.
  SetCalcPosValue();
}

void TChartAxis::SetLabelsAlign(TAxisLabelAlign Value) {
  if (StoreChanged(FLabelsAlign, Value)) Repaint();
}

void TChartAxis::SetLabelsSeparation(int Value) {
  if (Value < 0) throw AxisException(VodMsg_AxisLabelSep);
  SetIntegerProperty(FLabelsSeparation, Value);
}

void TChartAxis::SetLabelStyle(TAxisLabelStyle Value) {
  if (StoreChanged(FLabelStyle, Value)) Repaint();
}

void TChartAxis::SetLogarithmic(bool Value) {
  if (Value) {
    if (IsDateTime()) throw AxisException(VodMsg_AxisLogDateTime);
    // The sign check must see the range as it would be drawn. AdjustMaxMin also writes automatic
    // bounds back into FMinimum and FMaximum. A bound of exactly 0 passes; InternalCalcRange then
    // takes 0 as its logarithm.
    AdjustMaxMin();
    if (IMinimum < 0 || IMaximum < 0) throw AxisException(VodMsg_AxisLogNotPositive);
  }
  // Reached only when no check threw, so a failed switch leaves the axis linear.
  SetBooleanProperty(FLogarithmic, Value);
  SetCalcPosValue();
}

void TChartAxis::SetLogarithmicBase(double Value) {
  // The negated test also rejects NaN.
  if (Value == 1 || !(Value > 0)) throw AxisException(VodMsg_AxisLogBase);
  SetDoubleProperty(FLogarithmicBase, Value);
}

void TChartAxis::SetMaximum(double Value) {
  // The order against the minimum is not checked while loading, where Maximum may be read before
  // Minimum.
  if ((!FParentChart || !FParentChart->IsLoading()) && Value < FMinimum) throw AxisException(VodMsg_AxisMaxMin);
  SetDoubleProperty(FMaximum, Value);
}

void TChartAxis::SetMinimum(double Value) {
  if ((!FParentChart || !FParentChart->IsLoading()) && Value > FMaximum) throw AxisException(VodMsg_AxisMinMax);
  SetDoubleProperty(FMinimum, Value);
}

void TChartAxis::SetPositionUnits(TVodUnits Value) {
  if (StoreChanged(FPositionUnits, Value)) Repaint();
}

void TChartAxis::SetZPosition(double Value) {
  SetDoubleProperty(FZPosition, Value);
  // The replacement follows the comparison, so setting 0 while 0.01 is held still counts as a
  // change and repaints.
  if (FZPosition == 0) FZPosition = 0.01;
}

// ---- range ----

bool TChartAxis::IsDateTime() const {
  // The first active series with a value list on this axis decides; inactive series are skipped;
  // with none the axis is not date-time.
  if (!FParentChart) return false;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    const TChartSeries* series = FParentChart->GetSeries(i);
    if (!series->Active()) continue;
    if (const TChartValueList* list = series->ValueListOfAxis(const_cast<TChartAxis*>(this))) return list->DateTime();
  }
  return false;
}

void TChartAxis::CalcMinMax(double& AMin, double& AMax) {
  if (!FParentChart) return;
  // Only automatic bounds are replaced; manual ones keep what the caller passed in.
  if (FAutomatic || FAutomaticMaximum) AMax = FParentChart->InternalMinMax(this, false, FHorizontal);
  if (FAutomatic || FAutomaticMinimum) AMin = FParentChart->InternalMinMax(this, true, FHorizontal);
}

void TChartAxis::AdjustMaxMin() {
  CalcMinMax(FMinimum, FMaximum);
  IMaximum = FMaximum;
  IMinimum = FMinimum;
  // Whatever the hook leaves in labelValue, called with index -1 and the maximum, is subtracted
  // from IMaximum; its stop flag is ignored.
  if (NextLabelHook) {
    double labelValue = IMaximum;
    bool stop = false;
    NextLabelHook(this, -1, labelValue, stop);
    IMaximum -= labelValue;
  }
  // The range must come first: CalcRoundScales reads IRangeZero, and CalcIncrement measures
  // against IMinimum and IMaximum.
  InternalCalcRange();
  CalcRoundScales();
}

void TChartAxis::InternalCalcRange() {
  // E.g. bounds 0 and 50 on an AxisLength of 200 give 4 pixels per unit; a zero range gives 0 to
  // avoid dividing by zero.
  IRange = IMaximum - IMinimum;
  IRangeZero = IRange == 0;
  IAxisSizeRange = IRangeZero ? 0 : AxisLength / IRange;
  if (FLogarithmic) {
    // Natural logarithms; a bound not above 0 counts as log 0.
    ILogMin = IMinimum > 0 ? std::log(IMinimum) : 0;
    ILogMax = IMaximum > 0 ? std::log(IMaximum) : 0;
    IRangeLog = ILogMax - ILogMin;
    IAxisLogSizeRange = IRangeLog == 0 ? 0 : AxisLength / IRangeLog;
  }
  ZPixel = CalcZPos();
}

void TChartAxis::CalcRoundScales() {
  // Without length or range there is no step to round to.
  if (AxisLength == 0 || IRangeZero) return;
  double step = 0;
  bool rounded = false;
  // Whole steps counted as doubles: bounds far from 0 in units of the step stay exact.
  if (FMaximumRound && (FAutomatic || FAutomaticMaximum)) {
    step = CalcIncrement();
    if (step != 0) {
      // Maximum 47 with step 10 becomes 50; the minimum -3 below becomes -10.
      IMaximum = std::ceil(IMaximum / step) * step;
      rounded = true;
    }
  }
  if (FMinimumRound && (FAutomatic || FAutomaticMinimum)) {
    // One step is computed and shared by both bounds.
    if (step == 0) step = CalcIncrement();
    if (step != 0) {
      IMinimum = std::floor(IMinimum / step) * step;
      rounded = true;
    }
  }
  // The derived fields are rebuilt only when a bound moved.
  if (rounded) InternalCalcRange();
}

// E.g. StartPixel 100, EndPixel 500, margins 20 and 30, range 0 to 350: the inner axis runs 120 to
// 470 at one unit per pixel. Read with that mapping, the old ends 100 and 500 give -20 and 380.
// InternalCalcPositions restores the full pixels, and the bounds become -20 to 380, so the data
// fills the inner part.
void TChartAxis::AdjustMaxMinRect(const TRect& Rect) {
  const int oldStart = StartPixel, oldEnd = EndPixel;
  StartPixel += FHorizontal ? Rect.Left : Rect.Top;
  EndPixel -= FHorizontal ? Rect.Right : Rect.Bottom;
  AxisLength = EndPixel - StartPixel;
  double a = CalcPosPoint(oldStart);
  double b = CalcPosPoint(oldEnd);
  InternalCalcPositions();
  // Inverted or vertical axes read the ends in reverse order.
  if (a > b) std::swap(a, b);
  IMinimum = a;
  IMaximum = b;
  InternalCalcRange();
}

void TChartAxis::SetMinMax(double AMin, double AMax) {
  // The flags are written directly, with no repaint of their own.
  FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
  if (AMin > AMax) std::swap(AMin, AMax);
  SetDoubleProperty(FMinimum, AMin);
  SetDoubleProperty(FMaximum, AMax);
  // Equal bounds are widened: SetMinMax(5, 5) ends with maximum 5 + MinAxisRange.
  if (FMaximum - FMinimum < MinAxisRange) SetDoubleProperty(FMaximum, FMinimum + MinAxisRange);
  if (FParentChart) FParentChart->ResetScales(this);
}

// The inverse of value-to-pixel. E.g. a horizontal axis from pixel 100, 400 long, range 0 to 200:
// pixel 300 gives d 200, t 100 and the value 100.
double TChartAxis::CalcPosPoint(int Value) const {
  const bool startIsMin = FHorizontal != FInverted;  // horizontal not inverted, vertical inverted
  const double d = FInverted ? EndPixel - Value : Value - StartPixel;
  if (FLogarithmic) {
    // The exact ends return the bounds themselves, free of exp and log drift.
    if (Value == StartPixel) return startIsMin ? IMinimum : IMaximum;
    if (Value == EndPixel) return startIsMin ? IMaximum : IMinimum;
    // A zero log range or length gives the minimum.
    if (IRangeLog == 0 || AxisLength == 0) return IMinimum;
    const double t = d * IRangeLog / AxisLength;
    return FHorizontal ? std::exp(ILogMin + t) : std::exp(ILogMax - t);
  }
  if (AxisLength < 1) return 0;
  const double t = d * IRange / AxisLength;
  return FHorizontal ? IMinimum + t : IMaximum - t;
}

// ---- label step ----

double TChartAxis::RoundLogPower(double Value) const {
  // The nearest power of the base: base 10 and 350 give log 2.54, which rounds to 3, so 1000.
  return std::pow(FLogarithmicBase, Round(std::log(Value) / std::log(FLogarithmicBase)));
}

bool TChartAxis::SeriesAlongAxis(const TChartSeries* Series) const {
  // A series whose YMandatory equals Horizontal has its X values along this axis.
  return Series->YMandatory() == FHorizontal;
}

bool TChartAxis::IsIndexAxis(int MaxNumLabels) const {
  if (!FParentChart) return false;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    const TChartSeries* series = FParentChart->GetSeries(i);
    if (series->Active() && series->AssociatedToAxis(const_cast<TChartAxis*>(this)) && SeriesAlongAxis(series) &&
        series->Count() <= MaxNumLabels)
      return true;
  }
  return false;
}

double TChartAxis::CalcLabelsIncrement(int MaxNumLabels) {
  // Without room for any label the smallest step is returned.
  if (MaxNumLabels <= 0) return IAxisDateTime ? DateTimeStep[dtOneMicroSecond] : MinAxisIncrement;
  if (IAxisDateTime) return CalcDateTimeIncrement(MaxNumLabels);
  double step;
  if (FDesiredIncrement > 0) {
    step = FDesiredIncrement;
  } else if (IRange == 0) {
    step = 1;
  } else {
    // E.g. range 100 and 9 labels: 100 / 10 = 10.
    step = std::fabs(IRange) / (MaxNumLabels + 1);
    if (FLogarithmic) step = RoundLogPower(step);
    // Index axes get no fractional step once the range reaches 1.1.
    if (IRange >= 1.1 && step < 1 && IsIndexAxis(MaxNumLabels)) step = 1;
  }
  // Continuing the example: r = 10 > 9, so the step grows to NextNiceStep(10) = 20, r = 5 fits and
  // 20 is returned. A separation of 0 keeps the raw step.
  if (FLabelsSeparation > 0) {
    // Until the first count is known the step is taken as too small.
    long long n = static_cast<long long>(MaxNumLabels) + 1;
    // Log axes grow by one power of the base, others by the 1-2-5 series.
    auto grow = [&] { step = FLogarithmic ? step * FLogarithmicBase : NextNiceStep(step); };
    do {
      const double r = IRange / step;
      if (std::fabs(r) >= MaxLabelRatio) {
        // n keeps its last value, at first more than MaxNumLabels, so the loop goes on.
        grow();
      } else {
        n = Round(r);
        if (n > MaxNumLabels) grow();
      }
    } while (n > MaxNumLabels && step <= IRange && std::isfinite(step));
  }
  // The loop also stops once the step passes the range; a step grown to infinity falls back to the
  // whole range.
  if (std::isinf(step)) return IRange;
  return std::max(MinAxisIncrement, step);
}

double TChartAxis::CalcDateTimeIncrement(int MaxNumLabels) const {
  const double smallest = DateTimeStep[dtOneMicroSecond];
  double step = std::max(smallest, FDesiredIncrement);
  if (step > 0 && MaxNumLabels > 0) {
    // Date steps: from a year up the step doubles, from a second up it follows the table of date
    // steps, below that the 1-2-5 series.
    if (IRange / step > MaxDateTimeLabels) step = IRange / MaxDateTimeLabels;
    // Round64 counts labels whose number could exceed the int range.
    while (std::isfinite(step) && step > 0 && Round64(IRange / step) > MaxNumLabels) {
      if (step >= DateTimeStep[dtOneYear]) step *= 2;
      else if (step >= DateTimeStep[dtOneSecond]) step = NextDateTimeStep(step);
      else step = NextNiceStep(step);
    }
  }
  return std::max(smallest, step);
}

// E.g. AxisLength 400, widest label 30 and separation 10: 30 + 3 = 33, and 400 / 33 rounds to 12
// labels. Without a size, 1 label.
double TChartAxis::CalcXYIncrement(int MaxLabelSize) {
  int n = 1;
  if (MaxLabelSize >= 1 && AxisLength >= 1) {
    int size = MaxLabelSize;
    if (FLabelsSeparation > 0) size += Round(FLabelsSeparation * 0.01 * MaxLabelSize);
    n = Round(AxisLength * 1.0 / size);
  }
  return CalcLabelsIncrement(n);
}

double TChartAxis::CalcIncrement() {
  double low = IMinimum, high = IMaximum;
  if (FRoundFirstLabel && FDesiredIncrement != 0) {
    low = std::fabs(IMinimum) > 9.2233720368547758e18 ? FDesiredIncrement * IMinimum
                                                        : static_cast<double>(Round64(IMinimum)) * FDesiredIncrement;
    high = std::trunc(IMaximum) * FDesiredIncrement;
  }
  // A middle value with decimals, so the widest label is measured.
  double middle = (low + high) * 0.5;
  while (middle != 0 && std::isfinite(middle) && std::trunc(middle) == middle) middle *= 0.5;
  // Width on horizontal axes and height on vertical ones, each as InternalLabelSize turns it for
  // the angle.
  int widest = std::max({InternalLabelSize(middle, FHorizontal), InternalLabelSize(high, FHorizontal),
                         InternalLabelSize(low, FHorizontal)});
  if (FDesiredIncrement != 0) {
    // With a fixed increment the neighbours of the ends are measured too.
    widest = std::max({widest, InternalLabelSize(high - FDesiredIncrement, FHorizontal),
                       InternalLabelSize(low + FDesiredIncrement, FHorizontal)});
  }
  double step = CalcXYIncrement(widest);
  if (!FLabelsAlternate && FDesiredIncrement == 0 && step >= 2) {
    // The same search with whole-number sample labels.
    SetDesiredIncrement(1);
    try {
      step = CalcIncrement();
    } catch (...) {
      SetDesiredIncrement(0);
      throw;
    }
    SetDesiredIncrement(0);
  }
  // Alternating labels use two rows, so the step halves, or drops by one power of the base on log
  // axes.
  if (FLabelsAlternate) step = FLogarithmic ? step / FLogarithmicBase : step * 0.5;
  return step;
}

// ---- labels ----

std::string TChartAxis::LabelValue(double Value) const {
  std::string text;
  if (IAxisDateTime) {
    // Without a date-time format the default is picked from the range.
    const std::string& format = FDateTimeFormat.empty() ? DateTimeDefaultFormat(IRange) : FDateTimeFormat;
    text = FormatDateTime(format, Value);
  } else {
    text = FormatFloat(FAxisValuesFormat, Value);
  }
  if (FParentChart) {
    // The chart handler may rewrite the text; it gets no series and index -1.
    if (const TAxisOnGetLabel& handler = FParentChart->OnGetAxisLabel())
      handler(const_cast<TChartAxis*>(this), nullptr, -1, text);
  }
  // Multi-line labels break at every space.
  if (FLabelsMultiLine) std::replace(text.begin(), text.end(), ' ', VodLineSeparator);
  return text;
}

int TChartAxis::InternalLabelSize(double Value, bool IsWidth) const {
  if (!FParentChart) return 0;
  ITextMetrics& metrics = FParentChart->TextMetrics();
  int lines = 1;
  const int width = MultiLineTextWidth(metrics, LabelValue(Value), lines);
  const bool upright = FLabelsAngle == 90 || FLabelsAngle == 270;
  const bool flat = FLabelsAngle == 0 || FLabelsAngle == 180;
  // The font height times the line count is returned where the measured size runs across the text,
  // e.g. the width of a label at 90 degrees. Other angles use the text width.
  if ((IsWidth && upright) || (!IsWidth && flat)) return metrics.GetFontHeight() * lines;
  return width;
}

TAxisLabelStyle TChartAxis::CalcLabelStyle() const {
  return FLabelStyle == talAuto ? InternalCalcLabelStyle() : FLabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() const {
  TAxisLabelStyle result = talNone;
  if (!FParentChart) return result;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    const TChartSeries* series = FParentChart->GetSeries(i);
    // No active series on the axis gives none; any such series gives values.
    if (!series->Active() || !series->AssociatedToAxis(const_cast<TChartAxis*>(this))) continue;
    result = talValue;
    if (SeriesAlongAxis(series)) {
      // Only a series along the axis can give text labels, as soon as one of its labels is
      // non-empty.
      for (int p = 0; p < series->Labels().Count(); ++p)
        if (!series->Labels().GetLabel(p).empty()) return talText;
    }
  }
  return result;
}

int TChartAxis::MaxLabelsWidth() {
  if (!FParentChart) return 0;
  ITextMetrics& metrics = FParentChart->TextMetrics();
  int lines = 0;
  if (!FItems.Automatic()) {
    int widest = 0;
    for (int i = 0; i < FItems.Count(); ++i) {
      TAxisItem& item = FItems.Items(i);
      // Each item's font is set on the canvas before its text is measured.
      Canvas().AssignFont(&item.Font());
      widest = std::max(widest, MultiLineTextWidth(metrics, item.Text(), lines));
    }
    return widest;
  }
  switch (CalcLabelStyle()) {
    case talValue: {
      const double step = CalcIncrement();
      double low = IMinimum, high = IMaximum;
      // For exact date-times or a rounded first label, the ends snap to multiples of the step, as
      // the labels are placed.
      if (step != 0 && ((IsDateTime() && FExactDateTime) || FRoundFirstLabel)) {
        low = std::trunc(IMinimum / step) * step;
        high = std::trunc(IMaximum / step) * step;
      }
      int widest = 0;
      {
        // While measuring these labels the chart's label handler is not called.
        DetachedLabelHandler detached(*FParentChart);
        if (step == 0) {
          widest = std::max(LabelWidth(high), LabelWidth(low));
        } else {
          double value = high;
          for (int count = 0; value >= low && count < MaxMeasuredLabels; ++count, value -= step)
            widest = std::max(widest, LabelWidth(value));
        }
      }
      // A space's width is added to the widest label.
      return widest + metrics.TextWidth(" ");
    }
    case talMark: return FParentChart->MaxMarkWidth();
    case talText: {
      const TAxisOnGetLabel& handler = FParentChart->OnGetAxisLabel();
      // Without a handler the chart's own text width is used.
      if (!handler) return FParentChart->MaxTextWidth();
      int widest = 0;
      // With a handler, every label of every series, active or not, is rewritten and measured.
      for (int s = 0; s < FParentChart->SeriesCount(); ++s) {
        const TChartSeries* series = FParentChart->GetSeries(s);
        for (int p = 0; p < series->Count(); ++p) {
          std::string text = series->Labels().GetLabel(p);
          handler(this, nullptr, -1, text);
          widest = std::max(widest, MultiLineTextWidth(metrics, text, lines));
        }
      }
      return widest;
    }
    default: return 0;
  }
}

void TChartAxis::IncDecDateTime(bool Increment, double& Value, double AnIncrement,
                                TDateTimeStep tmpWhichDateTime) const {
  // Calendar stepping applies only to exact date-times on a date-time axis with a step of half a
  // month or more.
  const bool calendar = FExactDateTime && IAxisDateTime && tmpWhichDateTime >= dtHalfMonth;
  VodDateTimeIncrement(calendar, Increment, Value, AnIncrement, tmpWhichDateTime);
}

}  // namespace lt
