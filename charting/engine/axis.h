#pragma once
// One axis of a chart: its range (automatic or manual, rounded to the label step,
// logarithmic), the pixel-to-value conversion, the step between labels (the 1-2-5 rule
// for values, the table of date-time steps for dates), the label texts and their widths.
// Sizes come from the chart's text metrics, so none of this draws.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/core/vod_types.h"
#include "charting/utils/date_time_steps.h"
#include "platform/classes/collection.h"
#include "platform/graphics/types.h"

namespace lt {

class IAxisPanel;
class TChartAxis;

enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
enum TAxisLabelAlign { alDefault, alOpposite };

// An optional hook that moves the last label (not assigned anywhere in the program).
using TAxisOnGetNextLabel = std::function<void(TChartAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)>;

// One custom label: a value and its text.
struct TAxisItem {
  double Value = 0;
  std::string Text;
};

// The custom labels of an axis. While automatic (nothing ever added) the axis makes its
// own labels.
class TAxisItems {
public:
  explicit TAxisItems(TChartAxis* Axis) : FAxis(Axis) {}
  TAxisItem& Add(double Value);
  TAxisItem& Add(double Value, const std::string& Text);
  // Empties the list; it stays non-automatic once an item was added.
  void Clear();
  // Copies Source's items, unless Source is automatic.
  void CopyFrom(const TAxisItems& Source);
  int Count() const { return static_cast<int>(FItems.size()); }
  TAxisItem& Items(int Index) { return FItems[Index]; }
  bool Automatic() const { return FAutomatic; }

private:
  bool FAutomatic = true;
  TChartAxis* FAxis;
  std::vector<TAxisItem> FItems;
};

// The next value of the series ..., 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, ... strictly above
// x (x > 0). An infinite, zero, negative or NaN x gives 1.
double NextNiceStep(double x);

class TChartAxis : public TCollectionItem {
public:
  // Appends itself to the chart's axes; beyond the six built-in axes it is a custom
  // axis, an item of Collection.
  TChartAxis(IAxisPanel* Chart, TCollection* Collection = nullptr);
  ~TChartAxis() override;

  // Copies the settings of another axis as plain fields (no repaint, no checks).
  void Assign(const TPersistent* Source) override;
  IAxisPanel* ParentChart() const { return FParentChart; }
  bool IsCustom() const;

  // ---- range ----
  void AdjustMaxMin();
  void CalcMinMax(double& AMin, double& AMax);
  void InternalCalcRange();
  void CalcRoundScales();
  // The series' margins in pixels (Left and Right on horizontal axes, Top and Bottom on
  // vertical ones): the data range maps into the inner part of the axis.
  void AdjustMaxMinRect(const TRect& Rect);
  void SetMinMax(double AMin, double AMax);
  bool IsDateTime() const;
  // The value at a pixel.
  double CalcPosPoint(int Value) const;

  // ---- label step ----
  double CalcIncrement();
  double CalcXYIncrement(int MaxLabelSize);
  double CalcLabelsIncrement(int MaxNumLabels);
  double CalcDateTimeIncrement(int MaxNumLabels) const;
  double RoundLogPower(double Value) const;

  // ---- labels ----
  virtual std::string LabelValue(double Value) const;
  int LabelWidth(double Value) const { return InternalLabelSize(Value, true); }
  int LabelHeight(double Value) const { return InternalLabelSize(Value, false); }
  int InternalLabelSize(double Value, bool IsWidth) const;
  int MaxLabelsWidth();
  TAxisLabelStyle CalcLabelStyle() const;
  virtual TAxisLabelStyle InternalCalcLabelStyle() const;
  void IncDecDateTime(bool Increment, double& Value, double AnIncrement, TDateTimeStep tmpWhichDateTime) const;
  TAxisItems& Items() { return FItems; }

  // ---- published properties ----
  bool Automatic() const { return FAutomatic; }
  void SetAutomatic(bool Value);
  bool AutomaticMaximum() const { return FAutomaticMaximum; }
  void SetAutomaticMaximum(bool Value);
  bool AutomaticMinimum() const { return FAutomaticMinimum; }
  void SetAutomaticMinimum(bool Value);
  const std::string& AxisValuesFormat() const { return FAxisValuesFormat; }
  void SetAxisValuesFormat(const std::string& Value) { SetStringProperty(FAxisValuesFormat, Value); }
  bool IsAxisValuesFormatStored() const;
  const std::string& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const std::string& Value) { SetStringProperty(FDateTimeFormat, Value); }
  bool ExactDateTime() const { return FExactDateTime; }
  void SetExactDateTime(bool Value) { SetBooleanProperty(FExactDateTime, Value); }
  double Increment() const { return FDesiredIncrement; }
  // AxisException for a negative step; 0 asks for an automatic step.
  void SetDesiredIncrement(double Value);
  void SetIncrement(double Value) { SetDesiredIncrement(Value); }
  bool Inverted() const { return FInverted; }
  virtual void SetInverted(bool Value) { SetBooleanProperty(FInverted, Value); }
  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool Value) { SetBooleanProperty(FHorizontal, Value); }
  bool OtherSide() const { return FOtherSide; }
  void SetOtherSide(bool Value) { SetBooleanProperty(FOtherSide, Value); }
  TAxisLabelAlign LabelsAlign() const { return FLabelsAlign; }
  void SetLabelsAlign(TAxisLabelAlign Value);
  bool LabelsAlternate() const { return FLabelsAlternate; }
  void SetLabelsAlternate(bool Value) { SetBooleanProperty(FLabelsAlternate, Value); }
  int LabelsAngle() const { return FLabelsAngle; }
  // Stored modulo 360, keeping the sign: 450 gives 90, -90 stays -90.
  void SetLabelsAngle(int Value) { SetIntegerProperty(FLabelsAngle, Value % 360); }
  bool LabelsExponent() const { return FLabelsExponent; }
  void SetLabelsExponent(bool Value) { SetBooleanProperty(FLabelsExponent, Value); }
  bool LabelsMultiLine() const { return FLabelsMultiLine; }
  void SetLabelsMultiLine(bool Value) { SetBooleanProperty(FLabelsMultiLine, Value); }
  bool LabelsOnAxis() const { return FLabelsOnAxis; }
  void SetLabelsOnAxis(bool Value) { SetBooleanProperty(FLabelsOnAxis, Value); }
  int LabelsSeparation() const { return FLabelsSeparation; }
  // AxisException for a negative percentage; 0 switches the overlap check off.
  void SetLabelsSeparation(int Value);
  int LabelsSize() const { return FLabelsSize; }
  void SetLabelsSize(int Value) { SetIntegerProperty(FLabelsSize, Value); }
  TAxisLabelStyle LabelStyle() const { return FLabelStyle; }
  void SetLabelStyle(TAxisLabelStyle Value);
  bool Logarithmic() const { return FLogarithmic; }
  // AxisException on a date-time axis and when the range holds values below 0.
  void SetLogarithmic(bool Value);
  double LogarithmicBase() const { return FLogarithmicBase; }
  // AxisException for 1 and values not above 0.
  void SetLogarithmicBase(double Value);
  double Maximum() const { return FMaximum; }
  void SetMaximum(double Value);
  double Minimum() const { return FMinimum; }
  void SetMinimum(double Value);
  // Bounds set without checks or repaint (the chart's own adjustments).
  void InternalSetMaximum(double Value) { FMaximum = Value; }
  void InternalSetMinimum(double Value) { FMinimum = Value; }
  bool IsMaximumStored() const { return !FAutomatic && !FAutomaticMaximum; }
  bool IsMinimumStored() const { return !FAutomatic && !FAutomaticMinimum; }
  int MaximumOffset() const { return FMaximumOffset; }
  void SetMaximumOffset(int Value) { SetIntegerProperty(FMaximumOffset, Value); }
  int MinimumOffset() const { return FMinimumOffset; }
  void SetMinimumOffset(int Value) { SetIntegerProperty(FMinimumOffset, Value); }
  bool MaximumRound() const { return FMaximumRound; }
  void SetMaximumRound(bool Value) { SetBooleanProperty(FMaximumRound, Value); }
  bool MinimumRound() const { return FMinimumRound; }
  void SetMinimumRound(bool Value) { SetBooleanProperty(FMinimumRound, Value); }
  int MinorTickCount() const { return FMinorTickCount; }
  void SetMinorTickCount(int Value) { SetIntegerProperty(FMinorTickCount, Value); }
  int MinorTickLength() const { return FMinorTickLength; }
  void SetMinorTickLength(int Value) { SetIntegerProperty(FMinorTickLength, Value); }
  double StartPosition() const { return FStartPosition; }
  void SetStartPosition(double Value) { SetDoubleProperty(FStartPosition, Value); }
  double EndPosition() const { return FEndPosition; }
  void SetEndPosition(double Value) { SetDoubleProperty(FEndPosition, Value); }
  double PositionPercent() const { return FPositionPercent; }
  void SetPositionPercent(double Value) { SetDoubleProperty(FPositionPercent, Value); }
  TVodUnits PositionUnits() const { return FPositionUnits; }
  void SetPositionUnits(TVodUnits Value);
  bool RoundFirstLabel() const { return FRoundFirstLabel; }
  void SetRoundFirstLabel(bool Value) { SetBooleanProperty(FRoundFirstLabel, Value); }
  int TickInnerLength() const { return FTickInnerLength; }
  void SetTickInnerLength(int Value) { SetIntegerProperty(FTickInnerLength, Value); }
  int TickLength() const { return FTickLength; }
  void SetTickLength(int Value) { SetIntegerProperty(FTickLength, Value); }
  bool TickOnLabelsOnly() const { return FTickOnLabelsOnly; }
  void SetTickOnLabelsOnly(bool Value) { SetBooleanProperty(FTickOnLabelsOnly, Value); }
  int TitleSize() const { return FTitleSize; }
  void SetTitleSize(int Value) { SetIntegerProperty(FTitleSize, Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { SetBooleanProperty(FVisible, Value); }
  double ZPosition() const { return FZPosition; }
  // Exactly 0 is kept as 0.01.
  void SetZPosition(double Value);

  // ---- working state of one paint (shared with the layout and drawing passes) ----
  bool IsDepthAxis = false;
  // The axis shows date-times: IsDateTime as the last layout or drawing pass found it.
  bool IAxisDateTime = false;
  // The bounds actually drawn, and what InternalCalcRange derives from them.
  double IMinimum = 0;
  double IMaximum = 0;
  double IRange = 0;
  bool IRangeZero = true;
  double IAxisSizeRange = 0;  // pixels per unit
  double ILogMin = 0;
  double ILogMax = 0;
  double IRangeLog = 0;
  double IAxisLogSizeRange = 0;  // pixels per unit of natural logarithm
  int StartPixel = 0;
  int EndPixel = 0;
  int AxisLength = 0;
  TAxisOnGetNextLabel NextLabelHook;

private:
  void Repaint();
  void SetBooleanProperty(bool& Variable, bool Value);
  void SetIntegerProperty(int& Variable, int Value);
  void SetDoubleProperty(double& Variable, double Value);
  void SetStringProperty(std::string& Variable, const std::string& Value);
  // Whether some active series on this axis has its X values along it and at most
  // MaxNumLabels points: then fractional steps make no sense.
  bool IsIndexAxis(int MaxNumLabels) const;
  bool SeriesAlongAxis(const class TChartSeries* Series) const;

  IAxisPanel* FParentChart;
  TAxisItems FItems;
  bool FAutomatic = true;
  bool FAutomaticMaximum = true;
  bool FAutomaticMinimum = true;
  std::string FAxisValuesFormat;
  std::string FDateTimeFormat;
  bool FExactDateTime = true;
  double FDesiredIncrement = 0;
  bool FInverted = false;
  bool FHorizontal = false;
  bool FOtherSide = false;
  TAxisLabelAlign FLabelsAlign = alDefault;
  bool FLabelsAlternate = false;
  int FLabelsAngle = 0;
  bool FLabelsExponent = false;
  bool FLabelsMultiLine = false;
  bool FLabelsOnAxis = true;
  int FLabelsSeparation = 10;
  int FLabelsSize = 0;
  TAxisLabelStyle FLabelStyle = talAuto;
  bool FLogarithmic = false;
  double FLogarithmicBase = 10;
  double FMaximum = 0;
  int FMaximumOffset = 0;
  bool FMaximumRound = false;
  double FMinimum = 0;
  int FMinimumOffset = 0;
  bool FMinimumRound = false;
  int FMinorTickCount = 3;
  int FMinorTickLength = 2;
  double FStartPosition = 0;
  double FEndPosition = 100;
  double FPositionPercent = 0;
  TVodUnits FPositionUnits = muPercent;
  bool FRoundFirstLabel = true;
  int FTickInnerLength = 0;
  int FTickLength = 4;
  bool FTickOnLabelsOnly = true;
  int FTitleSize = 0;
  bool FVisible = true;
  double FZPosition = 0;
};

}  // namespace lt
