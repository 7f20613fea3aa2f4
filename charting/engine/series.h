#pragma once
// The series base: the point store of every chart series (value lists, per-point colours
// and labels), adding, deleting and clearing points, the notification of the chart and of
// linked series, the colour rules and null points, mark texts and legend texts.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/engine/axis_panel.h"
#include "charting/engine/data_sources.h"
#include "charting/engine/labels_list.h"
#include "charting/engine/series_marks.h"
#include "charting/engine/value_list.h"
#include "platform/classes/component.h"
#include "platform/controls/control_types.h"
#include "platform/graphics/colors.h"

namespace lt {

class TChartAxis;
class TChartSeries;
class TStringList;
class TVodFunction;

// Events of the values of a series, as linked series are told of them.
enum TValueEvent { veClear, veAdd, veDelete, veRefresh, veModify };

enum THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };

// Which changes of a source series make a linked series recalculate.
enum TSeriesRecalcOption : unsigned { rOnDelete = 1, rOnModify = 2, rOnInsert = 4, rOnClear = 8 };
using TSeriesRecalcOptions = unsigned;

enum TChartSeriesStyleFlag : unsigned {
  tssIsTemplate = 1, tssDenyChangeType = 2, tssDenyDelete = 4, tssDenyClone = 8,
  tssIsPersistent = 16, tssHideDataSource = 32
};
using TChartSeriesStyle = unsigned;

enum TLegendTextStyle {
  ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue, ltsValue,
  ltsPercent, ltsXAndValue, ltsXAndPercent
};

using TSeriesOnAfterAdd = std::function<void(TChartSeries* Sender, int ValueIndex)>;
using TSeriesOnBeforeAdd = std::function<bool(TChartSeries* Sender)>;
using TSeriesOnClear = std::function<void(TChartSeries* Sender)>;
using TSeriesOnGetMarkText = std::function<void(TChartSeries* Sender, int ValueIndex, std::string& MarkText)>;
using TSeriesClick = std::function<void(TChartSeries* Sender, int ValueIndex, TMouseButton Button, TShiftState Shift,
                                        int X, int Y)>;

// Base of series and chart tools: the chart it sits on, its pen and brush, and its
// shared property setters.
class TCustomChartElement : public TComponent {
public:
  explicit TCustomChartElement(TComponent* AOwner);
  ~TCustomChartElement() override;

  TChartBrush& Brush() { return *FBrush; }
  TChartPen& Pen() { return *FPen; }
  // Copy the given brush or pen into the element's own.
  void SetBrush(const TChartBrush* Value) { FBrush->Assign(Value); }
  virtual void SetPen(const TChartPen* Value) { FPen->Assign(Value); }
  // A new pen whose changes repaint the element.
  std::unique_ptr<TChartPen> CreateChartPen();
  // The change handler of the owned drawing objects.
  virtual void CanvasChanged(TObject* Sender);
  // The class name of the editor that design tools open for the element; none here.
  virtual std::string GetEditorClass() const { return {}; }

  bool Active() const { return FActive; }
  virtual void SetActive(bool Value);
  IAxisPanel* ParentChart() const { return FParentChart; }
  bool ShowInEditor() const { return FShowInEditor; }
  void SetShowInEditor(bool Value) { FShowInEditor = Value; }

  // Asks the chart for a later repaint; nothing without a chart.
  void Repaint();
  // Store a new value and repaint, only when it differs.
  void SetBooleanProperty(bool& Variable, bool Value);
  void SetIntegerProperty(int& Variable, int Value);
  void SetColorProperty(TColor& Variable, TColor Value);
  void SetDoubleProperty(double& Variable, double Value);
  void SetStringProperty(std::string& Variable, const std::string& Value);

  // Copies Active, Brush, Pen and Tag of another element.
  void Assign(const TPersistent* Source) override;

protected:
  bool FActive = true;
  std::unique_ptr<TChartBrush> FBrush;
  IAxisPanel* FParentChart = nullptr;
  std::unique_ptr<TChartPen> FPen;
  bool FShowInEditor = true;
};

class TCustomChartSeries : public TCustomChartElement {
public:
  explicit TCustomChartSeries(TComponent* AOwner);

  bool ShowInLegend() const { return FShowInLegend; }
  void SetShowInLegend(bool Value) { SetBooleanProperty(FShowInLegend, Value); }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);
  const std::string& Identifier() const { return FIdentifier; }
  void SetIdentifier(const std::string& Value) { FIdentifier = Value; }
  TChartSeriesStyle Style() const { return FStyle; }
  void SetStyle(TChartSeriesStyle Value) { FStyle = Value; }

  // Tells the chart that something of this series changed.
  void BroadcastEvent(TChartSeriesEvent Event);
  void SetActive(bool Value) override;
  void Assign(const TPersistent* Source) override;
  // "Identifier" and "Style" (bits 0..5 in the order of the style flags).
  void DefineProperties(TFiler& Filer) override;

protected:
  bool FShowInLegend = true;
  std::string FTitle;
  std::string FIdentifier;
  TChartSeriesStyle FStyle = 0;
};

class TChartSeries : public TCustomChartSeries {
public:
  explicit TChartSeries(TComponent* AOwner);
  ~TChartSeries() override;

  // Placement on a chart.
  virtual void SetParentChart(IAxisPanel* Value);
  // Called by the chart once the series is in its list, and when it leaves it.
  virtual void Added();
  virtual void Removed();

  // Adding points; each returns the index where the point now stands, or -1.
  virtual int AddXY(double AX, double AY, const std::string& ALabel = {}, TColor AColor = clAutoColor);
  virtual int Add(double AValue, const std::string& ALabel = {}, TColor AColor = clAutoColor);
  int AddX(double AXValue, const std::string& ALabel = {}, TColor AColor = clAutoColor);
  int AddY(double AYValue, const std::string& ALabel = {}, TColor AColor = clAutoColor);
  virtual int AddNull(double Value);
  int AddNull(const std::string& ALabel);
  virtual int AddNullXY(double X, double Y, const std::string& ALabel = {});
  int AddArray(const double* Values, int High);
  int AddArray(const double* XValues, int XHigh, const double* YValues, int YHigh);
  double DefaultNullValue() const { return FDefaultNullValue; }
  void SetDefaultNullValue(double Value) { FDefaultNullValue = Value; }
  // OnAfterAdd, linked series and a repaint after a point was added.
  virtual void NotifyNewValue(TChartSeries* Sender, int ValueIndex);

  // Removing points. ChartException when ValueIndex is not a point's index.
  virtual void Delete(int ValueIndex);
  // EAssertionFailed for a Quantity below 1 or a range past the last point; with
  // RemoveGap the remaining points are renumbered 0, 1, 2 ... along X.
  virtual void Delete(int Start, int Quantity, bool RemoveGap = false);
  virtual void Clear();
  virtual void ClearLists();
  virtual void DeletedValue(TChartSeries* Source, int ValueIndex);

  // Reading points. Indexes are not checked: callers keep them within 0..Count-1.
  int Count() const { return FX->Count(); }
  int VisibleCount() const;
  virtual double GetxValue(int ValueIndex) const { return FX->Value(ValueIndex); }
  virtual double GetyValue(int ValueIndex) const { return FY->Value(ValueIndex); }
  void SetXValue(int Index, double Value);
  void SetYValue(int Index, double Value);
  virtual double GetMarkValue(int ValueIndex) const { return FMandatory->Value(ValueIndex); }
  virtual double GetOriginValue(int ValueIndex) const { return GetMarkValue(ValueIndex); }
  virtual double MaxXValue() { return FX->MaxValue(); }
  virtual double MinXValue() { return FX->MinValue(); }
  virtual double MaxYValue() { return FY->MaxValue(); }
  virtual double MinYValue() { return FY->MinValue(); }
  virtual double MaxZValue() { return ZOrder(); }
  virtual double MinZValue() { return ZOrder(); }
  std::string GetXLabel(int Index) const { return FLabels.GetLabel(Index); }
  void SetXLabel(int Index, const std::string& Value) { FLabels.SetLabel(Index, Value); }
  // The further value list named AName (letter case ignored), else the mandatory list.
  virtual TChartValueList* GetYValueList(const std::string& AName) const;

  // Bulk changes: no per-point notification in between; linked series and the chart
  // hear of them once at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool UpdateInProgress() const { return FUpdateCount > 0; }
  void RefreshSeries();
  // Tells the linked series of a change of the values.
  virtual void NotifyValue(TValueEvent ValueEvent, int ValueIndex);
  // Asks the chart to refill the series from its data source.
  void CheckDataSource();

  // ---- data sources and the function ----
  // The first data source, or none.
  TComponent* DataSource() const;
  // None removes the current data source; anything else becomes the only one.
  void SetDataSource(TComponent* Value);
  TDataSourcesList& DataSources() { return *FDataSources; }
  const TDataSourcesList& DataSources() const { return *FDataSources; }
  // Validates Value (ChartException "No valid DataSource: %s" on a chart, "No ParentChart
  // to validate DataSource" off one; circular chains refused), adds it and refills the
  // series. The index of Value; -1 when it was there already.
  int InternalSetDataSource(TComponent* Value, bool ClearOthers);
  int InternalAddDataSource(TComponent* Value);
  // Lets go of Value (a source being destroyed, or taken away).
  void InternalRemoveDataSource(TComponent* Value);
  // Only takes Value off the list.
  void RemoveDataSource(TComponent* Value) { FDataSources->Remove(Value); }
  // ChartException when Source takes its data from this series, directly or through
  // other series.
  void CheckOtherSeries(TChartSeries* Source) const;
  // Not the series itself, a series, and a source the function accepts.
  bool IsValidDataSource(TComponent* Value) const;
  virtual bool IsValidSeriesSource(TChartSeries* Value) const;
  TVodFunction* Function() const { return FFunction; }
  // The old function is destroyed; Value computes the points from now on.
  virtual void SetFunction(TVodFunction* Value);
  // The function lets go of the series (it is destroyed or given to another series).
  void ForgetFunction() { FFunction = nullptr; }
  // Fields a data source reads colours and labels from; a change refills the series.
  const std::string& ColorSource() const { return FColorSource; }
  void SetColorSource(const std::string& Value);
  const std::string& XLabelsSource() const { return FXLabelsSource; }
  void SetXLabelsSource(const std::string& Value);

  // ---- persistence ----
  void GetProperties(TPropList& List) override;
  // "DataSources", "CustomHorizAxis", "CustomVertAxis" and the points as "Data".
  void DefineProperties(TFiler& Filer) override;
  // Links the data sources named in the stream (those that could not feed it, such as a
  // chain back to itself, are passed over like names of nothing), then refills it.
  void Loaded() override;
  // The "Data" block: content flags, point count and the point records.
  virtual void WriteData(std::vector<std::uint8_t>& Stream);
  // Replaces the points by those of a "Data" block; EReadError for a malformed block.
  void ReadData(std::span<const std::uint8_t> Stream);
  // The points are written even when they came from a data source, or never.
  bool AlwaysStoreData = false;
  bool NeverStoreData = false;
  // Off: the X values are never written (the series renumbers its points anyway).
  bool XValuesStored = true;
  // Used by the library itself: the chart does not stream it.
  bool InternalUse = false;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // ---- sample values and galleries ----
  virtual int NumSampleValues() const { return 25; }
  // Replaces the points by NumValues random samples (0: NumSampleValues);
  // ChartException for a negative count.
  void FillSampleValues(int NumValues = 0);
  // Adds NumValues random samples: mandatory values only, or points along X.
  virtual void AddSampleValues(int NumValues, bool OnlyMandatory = false);
  // Sample bounds for NumValues points: the first X and the X step, the first Y and the
  // Y span.
  void RandomBounds(int NumValues, double& tmpX, double& StepX, double& tmpY, double& MinY, double& DifY);
  // A random integer 0..Range-1 of the library's generator.
  static int RandomValue(int Range);
  // Sample points may be added when the series has no data (design time, or when the
  // program allows it with VodRandomAtRunTime).
  bool CanAddRandomPoints() const;
  // A preview in a gallery: small hidden marks, gallery colours (disabled: greyed).
  virtual void PrepareForGallery(bool IsEnabled);
  // The sub-styles the series offers (AddSubChart with each caption, "Normal" first), and
  // applying sub-style Index.
  virtual void CreateSubGallery(const std::function<void(const std::string&)>& AddSubChart);
  virtual void SetSubGallery(int Index);
  // The gallery switched 3D on or off.
  virtual void GalleryChanged3D(bool Is3D);

  // Copying points from another series.
  virtual int AddChartValue(TChartSeries* Source, int ValueIndex);
  virtual void AddedValue(TChartSeries* Source, int ValueIndex);
  virtual void AddValues(TChartSeries* Source);
  void AssignValues(TChartSeries* Source) { AddValues(Source); }
  virtual bool IsValidSourceOf(TChartSeries* Value) const { return Value != this; }

  // Series whose data source this series is.
  void AddLinkedSeries(TChartSeries* ASeries);
  void RemoveLinkedSeries(TChartSeries* ASeries);
  void RemoveAllLinkedSeries();
  const std::vector<TChartSeries*>& LinkedSeries() const { return FLinkedSeries; }

  // Colours.
  TColor SeriesColor() const { return FColor; }
  TColor GetSeriesColor() const;
  virtual void SetSeriesColor(TColor AColor);
  void ChangeInternalColor(TColor Value);
  virtual TColor GetValueColor(int ValueIndex) const;
  void SetValueColor(int ValueIndex, TColor AColor);
  bool IsNull(int ValueIndex) const { return GetValueColor(ValueIndex) == clNone; }
  void SetNull(int ValueIndex, bool Null = true) { SetValueColor(ValueIndex, Null ? clNone : clAutoColor); }
  void ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor);
  bool ColorEachPoint() const { return FColorEachPoint; }
  virtual void SetColorEachPoint(bool Value) { SetBooleanProperty(FColorEachPoint, Value); }
  // The per-point colours; none until a point gets a colour of its own.
  const std::vector<TColor>* ColorList() const { return FColors.get(); }

  // Legend queries.
  virtual TColor LegendItemColor(int LegendIndex) const { return GetValueColor(LegendIndex); }
  virtual int LegendToValueIndex(int LegendIndex) const { return LegendIndex; }
  virtual int CountLegendItems() const { return Count(); }
  // The legend symbol of a point (ValueIndex -1: of the series) in Rect: the legend's
  // pen and the point's colour on the series brush, drawn by DrawLegendShape.
  void DrawLegend(int ValueIndex, const TRect& Rect);
  // The symbol itself; the base draws the chart's default legend shape.
  virtual void DrawLegendShape(int ValueIndex, const TRect& Rect);
  // May change the back colour and brush style a symbol is drawn with.
  virtual void PrepareLegendCanvas(int, TColor&, TBrushStyle&) {}

  // The widest mark text of all points; 0 without points.
  int MaxMarkWidth();

  // Mark and legend texts.
  std::string GetMarkText(int ValueIndex);
  void SetMarkText(int ValueIndex, const std::string& Value) { FLabels.SetLabel(ValueIndex, Value); }
  std::string MarkPercent(int ValueIndex, bool AddTotal = false);
  virtual std::string LegendString(int LegendIndex, TLegendTextStyle Style);
  const std::string& ValueFormat() const { return FValueFormat; }
  virtual void SetValueFormat(const std::string& Value) { SetStringProperty(FValueFormat, Value); }
  const std::string& PercentFormat() const { return FPercentFormat; }
  void SetPercentFormat(const std::string& Value) { SetStringProperty(FPercentFormat, Value); }
  bool IsValueFormatStored() const;
  bool IsPercentFormatStored() const;

  // Sorting.
  void SortByLabels(TChartListOrder Order = loAscending);
  virtual void CheckOrder();
  virtual void SwapValueIndex(int a, int b);

  // The axes of the series.
  THorizAxis HorizAxis() const { return FHorizAxis; }
  void SetHorizAxis(THorizAxis Value);
  TVertAxis VertAxis() const { return FVertAxis; }
  void SetVertAxis(TVertAxis Value);
  TChartAxis* CustomHorizAxis() const { return FCustomHorizAxis; }
  void SetCustomHorizAxis(TChartAxis* Value);
  TChartAxis* CustomVertAxis() const { return FCustomVertAxis; }
  void SetCustomVertAxis(TChartAxis* Value);
  TChartAxis* GetHorizAxis() const { return FGetHorizAxis; }
  TChartAxis* GetVertAxis() const { return FGetVertAxis; }
  void RecalcGetAxis();
  virtual bool UseAxis() const { return true; }
  virtual bool AssociatedToAxis(TChartAxis* Axis) const;
  // XValues for an associated horizontal axis, YValues for a vertical one, else none.
  TChartValueList* ValueListOfAxis(TChartAxis* Axis) const;

  // The value lists.
  TChartValueList* XValues() const { return FX; }
  TChartValueList* YValues() const { return FY; }
  void SetXValues(const TChartValueList* Value);
  void SetYValues(const TChartValueList* Value);
  TChartValueList* MandatoryValueList() const { return FMandatory; }
  TChartValueList* NotMandatoryValueList() const { return FNotMandatory; }
  bool YMandatory() const { return FYMandatory; }
  // X becomes the list that carries the measure (horizontal series types).
  void SetHorizontal();
  TChartValueLists& ValuesList() { return FValuesList; }
  // Old leaves the value lists; New takes its name and place.
  void ReplaceList(TChartValueList* OldList, TChartValueList* NewList);
  TLabelsList& Labels() { return FLabels; }
  const TLabelsList& Labels() const { return FLabels; }
  TSeriesMarks& Marks() { return FMarks; }
  void SetMarks(const TSeriesMarks* Value) { FMarks.Assign(Value); }

  int ZOrder() const { return FZOrder == -1 ? FInternalZOrder : FZOrder; }
  void SetZOrder(int Value);
  int Depth() const { return FDepth; }
  void SetDepth(int Value) { SetIntegerProperty(FDepth, Value); }
  TSeriesRecalcOptions RecalcOptions() const { return FRecalcOptions; }
  void SetRecalcOptions(TSeriesRecalcOptions Value) { FRecalcOptions = Value; }
  int Cursor() const { return FCursor; }
  void SetCursor(int Value) { FCursor = Value; }

  // Copies the format of another series (lists, colours, formats, axes), then its points.
  void Assign(const TPersistent* Source) override;
  void AssignFormat(const TChartSeries* Source);

  // The visible index range (-1 while unset): the points whose X (Y on horizontal
  // series) lies within the chart rectangle's edges on their axis.
  virtual void CalcFirstLastVisibleIndex();
  int FirstValueIndex = -1;
  int LastValueIndex = -1;
  // Off: every point counts as visible (series types that draw all points).
  bool VisibleRangeByX = true;
  // Keeps the first point beyond the end edge in the visible range.
  bool DrawPastEdge = false;
  // The points were set by hand (not filled from a data source): a stream keeps them.
  bool HasManualData = false;
  int FInternalZOrder = 0;

  // ---- geometry and drawing ----
  // The axis of the mandatory values.
  TChartAxis* MandatoryAxis() const { return FYMandatory ? FGetVertAxis : FGetHorizAxis; }
  // Pixels of a point's X and Y, and of values on the horizontal, vertical and
  // mandatory axes (0 off a chart).
  virtual int CalcXPos(int ValueIndex) const;
  virtual int CalcYPos(int ValueIndex) const;
  int CalcXPosValue(double Value) const;
  int CalcYPosValue(double Value) const;
  int CalcPosValue(double Value) const;
  // Pixel lengths of value spans.
  int CalcXSizeValue(double Value) const;
  int CalcYSizeValue(double Value) const;
  virtual void CalcSelectionPos(int ValueIndex, int& X, int& Y) const;
  // The point lies inside the chart rectangle.
  virtual bool IsPointInChartRect(int ValueIndex) const;
  // Values of pixels on the horizontal and vertical axes, and label texts of values.
  double XScreenToValue(int ScreenPos) const;
  double YScreenToValue(int ScreenPos) const;
  std::string XValueToText(double Value) const;
  std::string YValueToText(double Value) const;
  // The index of the point at the pixel, -1 when none (series types find their points).
  virtual int Clicked(int, int) { return -1; }
  int Clicked(const TPoint& P) { return Clicked(P.X, P.Y); }
  // The point under the chart's mouse position, and that position as axis values.
  int GetCursorValueIndex();
  void GetCursorValues(double& X, double& Y) const;
  // Mouse cursor and enter/leave events over the points; true over a point.
  bool CheckMouse(int X, int Y);
  virtual bool RaiseClicked() const { return OnClick != nullptr || OnDblClick != nullptr; }
  // Room the series needs at the ends of its axes, in pixels.
  virtual void CalcHorizMargins(int& LeftMargin, int& RightMargin) { LeftMargin = RightMargin = 0; }
  virtual void CalcVerticalMargins(int& TopMargin, int& BottomMargin) { TopMargin = BottomMargin = 0; }

  // The drawing passes the chart runs for the series at every paint.
  virtual void DoBeforeDrawChart() {}
  virtual void DoBeforeDrawValues();
  virtual void DoAfterDrawValues();
  virtual void DrawAllValues();
  // DrawValue wrapped in a group named by the index, when the canvas records groups.
  void DrawValueInEntity(int ValueIndex);
  // Draws one point; nothing in the base.
  virtual void DrawValue(int) {}
  // The marks pass: a mark for every visible point that is one of every DrawEvery, not
  // null, has a text and a visible mark item.
  virtual void DrawMarks();
  // Sizes the box of Text in Item's font with the marks' margins, symbol and frame, and
  // places it at (X, Y).
  void CalculateMarkPosition(TVodCustomShape& Item, const std::string& Text, int X, int Y,
                             TSeriesMarkPosition& Position);
  // Draws one mark at Position in the point's colour.
  virtual void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position);
  // Points are drawn from the first to the last visible index.
  virtual bool DrawValuesForward() const;
  // Series sharing a depth draw one point in list order.
  virtual bool DrawSeriesForward(int ValueIndex) const;
  int FirstDisplayedIndex() const { return DrawValuesForward() ? FirstValueIndex : LastValueIndex; }
  int LastDisplayedIndex() const { return DrawValuesForward() ? LastValueIndex : FirstValueIndex; }
  // The order in which series A..B-1 draw the shared point ValueIndex (-1: any point),
  // and points A..B are drawn.
  virtual std::vector<int> SortDrawSeries(int A, int B, int ValueIndex = -1) const;
  virtual std::vector<int> SortDrawPoints(int A, int B) const;

  // Depth: the Z order in use and the series' depth coordinates in pixels.
  virtual void CalcZOrder();
  virtual void CalcDepthPositions();
  // Another active series of the chart shares this one's Z order (when the chart
  // applies Z orders).
  virtual bool MoreSameZOrder() const;
  // The first active series of its Z order.
  bool FirstInZOrder() const;
  int StartZ = 0;
  int MiddleZ = 0;
  int EndZ = 0;
  // Not counted by the other series' MoreSameZOrder.
  bool IgnoreSameZOrder = false;

  // The index range of the chart's current page; -1, -1 without points.
  void CalcFirstLastPage(int& First, int& Last) const;

  TSeriesOnAfterAdd OnAfterAdd;
  TSeriesOnBeforeAdd OnBeforeAdd;
  TSeriesOnClear OnClearValues;
  TSeriesOnGetMarkText OnGetMarkText;
  TSeriesClick OnClick;
  TSeriesClick OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent BeforeDrawValues;
  TNotifyEvent AfterDrawValues;

protected:
  // A source named in a stream that may feed this series.
  bool AcceptsStreamedSource(TComponent* Source) const;
  // Whether this kind of series draws lines, so that a function over all points gives a
  // level line across the source's X range rather than one point at its middle.
  virtual bool FunctionDrawsLines() const { return false; }
  friend class TVodFunction;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void NotifyColorChanged();
  // One colour entry per stored point (clAutoColor) so a point can get its own colour.
  void GrowColors();

private:
  std::string ValueText(int ValueIndex) const;
  std::string XText(double Value) const;
  std::string LabelOrValue(int ValueIndex) const;

  TColor FColor = clAutoColor;
  TColor FInternalColor = clAutoColor;
  bool FColorEachPoint = false;
  std::unique_ptr<std::vector<TColor>> FColors;
  int FCursor = 0;
  int FDepth = -1;
  std::vector<TChartSeries*> FLinkedSeries;
  TSeriesMarks FMarks;
  std::string FPercentFormat;
  std::string FValueFormat;
  TChartValueLists FValuesList;
  TChartValueList* FX = nullptr;
  TLabelsList FLabels;
  TChartValueList* FY = nullptr;
  double FDefaultNullValue = 0;
  THorizAxis FHorizAxis = aBottomAxis;
  TChartAxis* FCustomHorizAxis = nullptr;
  TChartAxis* FCustomVertAxis = nullptr;
  TChartAxis* FGetHorizAxis = nullptr;
  TChartAxis* FGetVertAxis = nullptr;
  int FZOrder = -1;
  TVertAxis FVertAxis = aLeftAxis;
  TSeriesRecalcOptions FRecalcOptions = rOnDelete | rOnModify | rOnInsert | rOnClear;
  int FUpdateCount = 0;
  TChartValueList* FMandatory = nullptr;
  TChartValueList* FNotMandatory = nullptr;
  bool FYMandatory = true;
  bool FMouseInside = false;
  std::unique_ptr<TDataSourcesList> FDataSources;
  // Data-source names read from a stream, linked at Loaded.
  std::vector<std::string> FDataSourceNames;
  TVodFunction* FFunction = nullptr;
  std::string FColorSource;
  std::string FXLabelsSource;
};

// Sample values are also added to series without data outside design time.
inline bool VodRandomAtRunTime = false;

// Bits of the "Data" block's content flags.
enum TSeriesContentFlag : std::uint8_t { scXValues = 1, scColors = 2, scLabels = 4, scMarkPositions = 8 };
// What the "Data" block of Series carries.
std::uint8_t SeriesGuessContents(TChartSeries* Series);
// X values other than the sequence 0, 1, 2 ... (the first 10,001 compared).
bool HasNoMandatoryValues(TChartSeries* Series);
// A point coloured apart from the series (the first 10,001 looked at).
bool HasColors(TChartSeries* Series);
// A label that is not empty among the first 101.
bool HasLabels(TChartSeries* Series);

// The position of Series in its chart's list, from 0; -1 off a chart.
int SeriesIndexInChart(const TChartSeries* Series);
// The component name of a series, or "Series" and its position on the chart from 1 when
// it has no name.
std::string SeriesNameOrIndex(const TChartSeries* Series);
// The title with its column separators turned into blanks, or SeriesNameOrIndex.
std::string SeriesTitleOrName(const TChartSeries* Series);
// Items gets one line per series shown in editors (at design time also those not for
// internal use): its title or name (UseTitles) or its component name, carrying the series.
void FillSeriesItems(TStringList& Items, const std::vector<TChartSeries*>& SeriesList, bool UseTitles);

}  // namespace lt
