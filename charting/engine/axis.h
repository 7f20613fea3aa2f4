#pragma once
// One axis of a chart: its range (automatic or manual, rounded to the label step,
// logarithmic), the step between labels (the 1-2-5 rule for values, the table of
// date-time steps for dates), the label texts and their widths (axis.cpp); the room it
// takes in the chart and the value-to-pixel functions (axis_positions.cpp); and the
// drawing of its title, labels, ticks, grids and line (axis_drawing.cpp).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charting/canvas/chart_pen.h"
#include "charting/canvas/vod_font.h"
#include "charting/engine/axis_items.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/axis_pens.h"
#include "charting/engine/axis_title.h"
#include "charting/utils/date_time_steps.h"
#include "platform/classes/collection.h"
#include "platform/graphics/types.h"

namespace lt {

class TCanvas3D;
class TChartAxis;
class TChartSeries;

enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
enum TAxisLabelAlign { alDefault, alOpposite };

// Called before a label is drawn; may move it, change its text or (DrawLabel false)
// suppress it.
using TAxisDrawLabelEvent =
    std::function<void(TChartAxis* Sender, int& X, int& Y, int& Z, std::string& Text, bool& DrawLabel)>;
// Hooks of the drawing code: at the start of the grid pass, and in place of the axis line.
using TAxisDrawGrids = std::function<void(TChartAxis* Sender)>;

// The next value of the series ..., 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, ... strictly above
// x (x > 0). An infinite, zero, negative or NaN x gives 1.
double NextNiceStep(double x);

class TChartAxis : public TCollectionItem {
public:
  // Appends itself to the chart's axes; beyond the six built-in axes it is a custom
  // axis, an item of Collection.
  TChartAxis(IAxisPanel* Chart, TCollection* Collection);
  // The same with the chart's custom-axes collection.
  explicit TChartAxis(IAxisPanel* Chart);
  ~TChartAxis() override;

  // Copies the settings of another axis as plain fields (no repaint, no checks).
  void Assign(const TPersistent* Source) override;
  IAxisPanel* ParentChart() const { return FParentChart; }
  bool IsCustom() const;
  // The published properties (Horizontal and OtherSide stored for custom axes only).
  void GetProperties(TPropList& List) override;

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
  // Depth axes: the text alignment of their labels and the y of their line.
  int DepthAxisAlign() const;
  int DepthAxisPos() const;

  // ---- space in the chart ----
  // With InflateChartRectangle (the layout pass) R shrinks by the room of the title,
  // labels, ticks and wall, and the title and labels find their places; without it the
  // axis is placed at R's edge and R stays as it is.
  void CalcRect(TRect& R, bool InflateChartRectangle);
  // StartPixel and EndPixel from the chart rectangle, then the scales.
  void InternalCalcPositions();
  void RecalcSizeCenter();
  // APos moved inward by PositionPercent (of R's size, or pixels).
  int ApplyPosition(int APos, const TRect& R) const;
  // R's edge on this axis's side.
  int GetRectangleEdge(const TRect& R) const;
  // The axis's depth in pixels.
  int CalcZPos() const;
  // Room of the axis line and the ticks.
  int SizeTickAxis() const;
  // Room of the labels.
  int SizeLabels();
  // Size is kept when not 0; else the height of Font or the width of Text (or of the
  // widest label when Text is empty), whichever runs across the axis at Angle.
  int InternalCalcSize(TVodFont* Font, int Angle, const std::string& Text, int Size);
  // Value moved outward by Amount.
  int InflateAxisPos(int Value, int Amount) const;
  // R shrunk by Value on this axis's side.
  void InflateAxisRect(TRect& R, int Value) const;

  // ---- value to pixel ----
  int XPosValue(double Value) const;
  int YPosValue(double Value) const;
  // The same clamped to +-MaxPixelPos.
  int XPosValueCheck(double Value) const;
  int YPosValueCheck(double Value) const;
  int LogXPosValue(double Value) const;
  int LogYPosValue(double Value) const;
  // A depth from the front, not offset by StartPixel.
  int InternalCalcDepthPosValue(double Value) const;
  // The functions chosen for this axis (SetCalcPosValue): along the axis, and its
  // horizontal and vertical forms.
  int CalcPosValue(double Value) const { return (this->*FCalcPosValue)(Value); }
  int CalcXPosValue(double Value) const { return (this->*FCalcXPosValue)(Value); }
  int CalcYPosValue(double Value) const { return (this->*FCalcYPosValue)(Value); }
  void SetCalcPosValue();
  // The pixel length of a value span (0 for spans not above 0).
  int CalcSizeValue(double Value) const;

  // ---- mouse and scrolling ----
  // The rectangle of the axis line and its labels.
  TRect AxisRect();
  bool Clicked(int X, int Y);
  // Moves both bounds by Offset (manual bounds from then on); with CheckLimits only
  // while the data reaches further in that direction.
  void Scroll(double Offset, bool CheckLimits);

  // ---- drawing at a place of the caller's choosing ----
  void CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible);
  void CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, int AStartPos,
                          int AEndPos);
  void CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                        double AMaximum, double AIncrement);
  void CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                                double AMaximum, double AIncrement, int AStartPos, int AEndPos);

  // ---- drawing ----
  // Title, labels, ticks, grids and the axis line; CalcPosAxis first places the line at
  // the chart rectangle's edge.
  void Draw(bool CalcPosAxis);
  void DrawTitle(int X, int Y);
  // One label or title block at (X, Y): frame, rotation, alignment, lines, exponent.
  void DrawAxisLabel(int X, int Y, int Angle, const std::string& St, TVodCustomShape* Format = nullptr,
                     int Z = 0);
  void DrawGrids(int NumTicks);
  // One grid line at a position along the axis (only strictly inside the axis).
  void DrawGridLine(int Position);
  // The axis line between two positions along the axis.
  void DrawLineSegment(int StartPos, int EndPos);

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
  void SetHorizontal(bool Value);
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
  bool IsZStored() const;
  bool IsLogBaseStored() const { return FLogarithmicBase != 10; }
  bool GridCentered() const { return FGrid->Centered(); }
  void SetGridCentered(bool Value) { FGrid->SetCentered(Value); }

  // ---- owned drawing objects (setters copy into them) ----
  // The labels: shown or not, and their font (those of the labels format).
  bool Labels() const { return FItems.Format().Visible(); }
  void SetLabels(bool Value) { FItems.Format().SetVisible(Value); }
  TVodFont* LabelsFont() { return &FItems.Format().Font(); }
  void SetLabelsFont(const TVodFont* Value) { FItems.Format().SetFont(Value); }
  TChartAxisTitle& Title() { return *FTitle; }
  void SetTitle(const TChartAxisTitle* Value) { FTitle->Assign(Value); }
  TChartAxisPen& Axis() { return *FAxisPen; }
  void SetAxis(const TChartAxisPen* Value) { FAxisPen->Assign(Value); }
  TAxisGridPen& Grid() { return *FGrid; }
  void SetGrid(const TAxisGridPen* Value) { FGrid->Assign(Value); }
  TChartHiddenPen& MinorGrid() { return *FMinorGrid; }
  void SetMinorGrid(const TChartHiddenPen* Value) { FMinorGrid->Assign(Value); }
  TDarkGrayPen& Ticks() { return *FTicks; }
  void SetTicks(const TDarkGrayPen* Value) { FTicks->Assign(Value); }
  TDarkGrayPen& TicksInner() { return *FTicksInner; }
  void SetTicksInner(const TDarkGrayPen* Value) { FTicksInner->Assign(Value); }
  TDarkGrayPen& MinorTicks() { return *FMinorTicks; }
  void SetMinorTicks(const TDarkGrayPen* Value) { FMinorTicks->Assign(Value); }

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
  int CenterPixel = 0;
  // Across the axis: the line, the labels and the title.
  int LinePos = 0;
  int LabelsPos = 0;
  int TitlePos = 0;
  int ZPixel = 0;
  // The wall behind the axis, as the ticks pass found it.
  int WallSize = 0;
  // Where the ticks of the last drawing stand along the axis.
  std::vector<int> TickPositions;
  // The series of the text and mark labels pass.
  std::vector<TChartSeries*> SeriesOnAxis;
  // Set by the chart's wall drawing around its own calls.
  bool SkipBackGrid = false;
  bool SkipDepthGrid = false;
  TAxisOnGetNextLabel NextLabelHook;
  TAxisDrawGrids DrawGridsHook;
  TAxisDrawGrids AxisLineHook;
  TAxisDrawLabelEvent OnDrawLabel;

private:
  using TCalcPosValue = int (TChartAxis::*)(double Value) const;
  TCanvas3D& Canvas() const;
  // The drawing passes.
  void DrawLabels();
  void DrawCustomLabels();
  void DrawDefaultValueLabels(double Increment, TDateTimeStep Step);
  void DrawNextLabels(const TAxisOnGetNextLabel& Handler, double Increment, TDateTimeStep Step);
  void DrawLogarithmicLabels();
  void DrawValueLabel(double Value);
  void DrawTextLabels(bool Marks);
  void DrawTextLabelRange(bool Marks, int First, int Last);
  void DrawSeriesTitleLabels();
  // One label at Pos along the axis.
  void PlaceLabel(int Pos, const std::string& Text, TVodCustomShape* Format, double Value);
  // The frame of a title or custom label block, drawn unless transparent.
  void DrawLabelFrame(TVodCustomShape& Format, int X, int Y, int Angle, const std::string& Text, int Align, int h,
                      int Z);
  void DrawExponentLine(int X, int Y, int Z, const std::string& Line, int Align);
  void DrawTicksAxisAndGrids();
  void DrawTicks(TChartPen& Pen, const std::vector<int>& Positions, int Offset, int Length);
  // Where the minor ticks and minor grid lines go, inside the axis.
  std::vector<int> MinorPositions();
  // The axis line along (Horizontal) or across the chart, at Pos, by the pen's line mode.
  void DrawAxisBar(bool Horizontal, int From, int To, int Pos);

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
  // Alternating labels: whether the next label stands on the inner row.
  bool FAlternateToggle = false;
  TCalcPosValue FCalcPosValue = &TChartAxis::YPosValueCheck;
  TCalcPosValue FCalcXPosValue = &TChartAxis::XPosValueCheck;
  TCalcPosValue FCalcYPosValue = &TChartAxis::YPosValueCheck;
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
  std::unique_ptr<TChartAxisTitle> FTitle;
  std::unique_ptr<TChartAxisPen> FAxisPen;
  std::unique_ptr<TAxisGridPen> FGrid;
  std::unique_ptr<TChartHiddenPen> FMinorGrid;
  std::unique_ptr<TDarkGrayPen> FTicks;
  std::unique_ptr<TDarkGrayPen> FTicksInner;
  std::unique_ptr<TDarkGrayPen> FMinorTicks;
};

// The chart's two depth axes: their label style follows the series' depths, and both
// turn the same way.
class TChartDepthAxis : public TChartAxis {
public:
  using TChartAxis::TChartAxis;
  // Values when some active series spans a depth range, else the series titles.
  TAxisLabelStyle InternalCalcLabelStyle() const override;
  void SetInverted(bool Value) override;
};

}  // namespace lt
