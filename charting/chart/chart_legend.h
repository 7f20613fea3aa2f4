#pragma once
// The legend of a chart: a framed box listing the series (or the values of one series,
// the last value of each series, or the series groups), each item with a coloured
// symbol, up to two text columns and optionally a check box that switches its series.
// It sits at one side of the chart and takes its room from the chart rectangle, or
// floats at a custom position; it lays its items out in one column (left and right) or
// in as many columns as fit (top and bottom), follows the chart's page when it lists
// values, and answers clicks.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charting/chart/chart_titles.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"

namespace lt {

class TCustomChart;
class TCustomChartLegend;

// A legend property set to a value it cannot take.
class LegendException : public ChartException {
public:
  using ChartException::ChartException;
};

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
enum TCheckBoxesStyle { cbsCheck, cbsRadio };
enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
enum TLegendSymbolPosition { spLeft, spRight };
enum TLegendSymbolSize { lcsPercent, lcsPixels };

// Draws an item's symbol instead of the series.
using TSymbolDrawEvent = std::function<void(TObject* Sender, TChartSeries* Series, int ValueIndex, const TRect& R)>;
// The height of one legend item.
using TSymbolCalcHeight = std::function<int()>;
// May change the room a bottom legend keeps from the panel edge, and the width that
// answers clicks.
using TLegendCalcSize = std::function<void(TCustomChartLegend* Sender, int& ASize)>;

// Silver to white, from the right.
class TChartLegendGradient : public TVodGradient {
public:
  explicit TChartLegendGradient(TNotifyEvent ChangedEvent);
};

// The coloured mark in front of (or after) each item's text.
class TLegendSymbol : public TPersistent {
public:
  void GetProperties(TPropList& List) override;
  TLegendSymbol(TCustomVodPanel* APanel, TSymbolCalcHeight CalcHeight);
  ~TLegendSymbol() override;

  // Symbols of adjacent items touch.
  bool Continuous() const { return FContinuous; }
  void SetContinuous(bool Value);
  // Draw with the canvas's current pen instead of Pen.
  bool DefaultPen() const { return FDefaultPen; }
  void SetDefaultPen(bool Value);
  TVodGradient& Gradient() { return *FGradient; }
  void SetGradient(const TVodGradient* Value) { FGradient->Assign(Value); }
  TChartPen& Pen() { return *FPen; }
  void SetPen(const TChartPen* Value) { FPen->Assign(Value); }
  TLegendSymbolPosition Position() const { return FPosition; }
  void SetPosition(TLegendSymbolPosition Value);
  TVodShadow& Shadow() { return *FShadow; }
  void SetShadow(const TVodShadow* Value) { FShadow->Assign(Value); }
  // As wide as the item is high (less 5 pixels).
  bool Squared() const { return FSquared; }
  void SetSquared(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TLegendSymbolSize WidthUnits() const { return FWidthUnits; }
  void SetWidthUnits(TLegendSymbolSize Value);
  TSymbolDrawEvent OnDraw;

  // Width in pixels for items whose texts take Value pixels; 0 when hidden.
  int CalcWidth(int Value) const;
  // Shadow, then the rectangle R filled with Color (or the gradient ending in Color).
  void Draw(TColor Color, const TRect& R);

  void Assign(const TPersistent* Source) override;

private:
  template <class T>
  void SetProperty(T& Field, T Value);
  void Repaint();

  bool FContinuous = false;
  bool FDefaultPen = true;
  std::unique_ptr<TVodGradient> FGradient;
  std::unique_ptr<TChartPen> FPen;
  TLegendSymbolPosition FPosition = spLeft;
  std::unique_ptr<TVodShadow> FShadow;
  bool FSquared = false;
  bool FVisible = true;
  int FWidth = 20;
  TLegendSymbolSize FWidthUnits = lcsPercent;
  TSymbolCalcHeight FCalcHeight;
  TCustomVodPanel* FPanel;
};

// The optional box of text above the legend's items.
class TLegendTitle : public TVodShape {
public:
  void GetProperties(TPropList& List) override;
  explicit TLegendTitle(TCustomVodPanel* AParent);
  ~TLegendTitle() override;

  TStringList& Text() { return *FText; }
  const TStringList& Text() const { return *FText; }
  void SetText(const TStringList* Value) { FText->Assign(Value); }
  TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TAlignment Value);
  std::string Caption() const;
  void SetCaption(const std::string& Value);

  void InitShadow(TVodShadow& AShadow) override;

  // Measured with the title's font, which the canvas keeps afterwards.
  int CalcHeight();
  int TotalWidth();
  // Places the title in the top of the legend rectangle R.
  void CalcShapeBounds(const TRect& R);
  void DrawText();

  // From another legend title: its lines and alignment, then the shape.
  void Assign(const TPersistent* Source) override;

private:
  int FrameWidth();

  std::unique_ptr<TStringList> FText;
  TAlignment FTextAlignment = taLeftJustify;
};

class TLegendItems;

// One item as the last drawing placed it, or as the user fixed it (Custom items).
class TLegendItem : public TPersistent {
public:
  explicit TLegendItem(TLegendItems* AOwner) : FOwner(AOwner) {}

  TAlignment Align = taLeftJustify;
  int Left = 0;
  int Top = 0;
  TRect SymbolRect{};
  const std::string& Text() const { return FText; }
  const std::string& Text2() const { return FText2; }
  // A different text makes the legend's items custom and repaints the legend.
  void SetText(const std::string& Value);
  void SetText2(const std::string& Value);
  // The texts as the drawing records them, without making the items custom.
  void Record(const std::string& AText, const std::string& AText2) {
    FText = AText;
    FText2 = AText2;
  }

  void Assign(const TPersistent* Source) override;

private:
  void SetTextField(std::string& Field, const std::string& Value);

  TLegendItems* FOwner;
  std::string FText;
  std::string FText2;
};

class TLegendItems {
public:
  explicit TLegendItems(TCustomChartLegend* ALegend) : FLegend(ALegend) {}
  ~TLegendItems();
  TLegendItems(const TLegendItems&) = delete;
  TLegendItems& operator=(const TLegendItems&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index, made (and the list grown up to it) when missing.
  TLegendItem& Get(int Index);
  // Frees the items and repaints the legend.
  void Clear();
  // Off: the items are rebuilt at every drawing; on: their stored texts and positions
  // are drawn.
  bool Custom = false;
  TCustomChartLegend* Legend() const { return FLegend; }

private:
  friend class TCustomChartLegend;
  void Empty() { FItems.clear(); }

  TCustomChartLegend* FLegend;
  std::vector<std::unique_ptr<TLegendItem>> FItems;
};

class TCustomChartLegend : public TVodCustomShapePosition {
public:
  explicit TCustomChartLegend(TCustomChart* AChart);
  ~TCustomChartLegend() override;

  // ---- published properties ----
  TLegendAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TLegendAlignment Value);
  bool CheckBoxes() const { return FCheckBoxes; }
  void SetCheckBoxes(bool Value);
  TCheckBoxesStyle CheckBoxesStyle() const { return FCheckBoxesStyle; }
  // cbsRadio leaves only the first active series of the legend active.
  void SetCheckBoxesStyle(TCheckBoxesStyle Value);
  // A values legend follows the chart's current page.
  bool CurrentPage() const { return FCurrentPage; }
  void SetCurrentPage(bool Value);
  TChartHiddenPen& DividingLines() { return *FDividingLines; }
  void SetDividingLines(const TChartHiddenPen* Value) { FDividingLines->Assign(Value); }
  int FirstValue() const { return FFirstValue; }
  // LegendException "First Legend Value must be > 0" for a negative value.
  void SetFirstValue(int Value);
  bool FontSeriesColor() const { return FFontSeriesColor; }
  void SetFontSeriesColor(bool Value);
  // Gap to the chart of a left or right legend; 0: 3 % of the chart width.
  int HorizMargin() const { return FHorizMargin; }
  void SetHorizMargin(int Value);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value);
  TLegendItems& Items() { return *FItems; }
  int LeftPercent() const { return FLeftPercent; }
  void SetLeftPercent(int Value);
  TLegendStyle LegendStyle() const { return FLegendStyle; }
  void SetLegendStyle(TLegendStyle Value);
  int MaxNumRows() const { return FMaxNumRows; }
  void SetMaxNumRows(int Value);
  TVodUnits PositionUnits() const { return FPositionUnits; }
  void SetPositionUnits(TVodUnits Value);
  bool ResizeChart() const { return FResizeChart; }
  void SetResizeChart(bool Value);
  // The series a values legend lists; none: chosen automatically.
  TChartSeries* Series() const { return FSeries; }
  void SetSeries(TChartSeries* Value);
  TLegendSymbol& Symbol() { return *FSymbol; }
  void SetSymbol(const TLegendSymbol* Value) { FSymbol->Assign(Value); }
  TLegendTextStyle TextStyle() const { return FTextStyle; }
  void SetTextStyle(TLegendTextStyle Value);
  TLegendTitle& Title() { return *FTitle; }
  void SetTitle(const TLegendTitle* Value) { FTitle->Assign(Value); }
  // Offset from the default place, in percent.
  int TopPos() const { return FTopPos; }
  void SetTopPos(int Value);
  int TopPercent() const { return FTopPercent; }
  void SetTopPercent(int Value);
  // Gap to the chart of a top or bottom legend; 0: 4 % of the chart height.
  int VertMargin() const { return FVertMargin; }
  void SetVertMargin(int Value);
  int VertSpacing() const { return FVertSpacing; }
  void SetVertSpacing(int Value);
  // The symbol's Width (ColorWidth of stored charts).
  int ColorWidth() const { return FSymbol->Width(); }
  void SetColorWidth(int Value) { FSymbol->SetWidth(Value); }
  TLegendCalcSize OnCalcSize;

  // ---- state of the last drawing ----
  TLegendStyle CurrentStyle() const { return FCurrentStyle; }
  int LastValue() const { return FLastValue; }
  int TotalItems() const { return FTotalItems; }
  int Columns() const { return FColumns; }
  int Rows() const { return FRows; }
  int SymbolWidth() const { return FSymbolWidth; }

  // ---- queries ----
  // The style in force: LegendStyle, with lsAuto giving values for a single active
  // series without check boxes and series otherwise.
  void CalcLegendStyle();
  bool GetVertical() const { return FAlignment == laLeft || FAlignment == laRight; }
  bool HasCheckBoxes() const { return FCheckBoxes && FCurrentStyle != lsValues; }
  // Visible, with check boxes or an active series (the style in force is computed first).
  bool ShouldDraw();
  // The series whose values a values legend lists.
  TChartSeries* GetLegendSeries() const;
  // The text of item Index in the current style.
  std::string FormattedLegend(int Index);
  // The legend text of one value in TextStyle, on one line.
  std::string FormattedValue(TChartSeries* ASeries, int ValueIndex);
  // The chart's legend symbol pen: none with Symbol.DefaultPen, else Symbol.Pen.
  void PrepareSymbolPen();
  int CalcItemHeight();
  int FirstItemTop();

  // The item at (X, Y), or -1.
  int Clicked(int X, int Y);
  // A click on item Index: toggles its series or group when the legend has check boxes;
  // false when it does nothing.
  bool DoMouseDown(int X, int Y, int Index);
  void DrawLegend();

  void Assign(const TPersistent* Source) override;

protected:
  std::unique_ptr<TCustomVodGradient> CreateGradient(TNotifyEvent OnChange) override;

private:
  friend class TCustomChart;
  template <class T>
  void SetProperty(T& Field, T Value);
  int FrameWidth();
  int CalcTotalItems();
  // The series listed as item Index of a series legend.
  TChartSeries* ItemSeries(int Index) const;
  // The texts of the items FirstValue..LastValue, their column widths and the width
  // they take together.
  void CalcItemTexts();
  int TitleHeight();
  void DrawItem(int Position, int Index);
  void DrawItemSymbol(int Index, const TRect& R, int CheckX, int CheckY);
  void DrawSymbol(TChartSeries* ASeries, int ValueIndex, const TRect& R);
  void DrawDividingLine(int X, int Y);
  void ResizeChartRect();

  TCustomChart* FChart;
  TLegendAlignment FAlignment = laRight;
  bool FCheckBoxes = false;
  TCheckBoxesStyle FCheckBoxesStyle = cbsCheck;
  bool FCurrentPage = true;
  std::unique_ptr<TChartHiddenPen> FDividingLines;
  int FFirstValue = 0;
  bool FFontSeriesColor = false;
  int FHorizMargin = 0;
  bool FInverted = false;
  std::unique_ptr<TLegendItems> FItems;
  int FLeftPercent = 0;
  TLegendStyle FLegendStyle = lsAuto;
  int FMaxNumRows = 10;
  TVodUnits FPositionUnits = muPixels;
  bool FResizeChart = true;
  TChartSeries* FSeries = nullptr;
  std::unique_ptr<TLegendSymbol> FSymbol;
  TLegendTextStyle FTextStyle = ltsLeftValue;
  std::unique_ptr<TLegendTitle> FTitle;
  int FTopPos = 10;
  int FTopPercent = 0;
  int FVertMargin = 0;
  int FVertSpacing = 0;

  int FSymbolWidth = 0;
  int FLastValue = -1;
  int FTotalItems = 0;
  bool FHasTitle = false;
  TLegendStyle FCurrentStyle = lsAuto;
  int FColumns = 0;
  int FRows = 0;
  int FColumnWidths[2] = {0, 0};
  // Layout of the drawing in progress.
  int FItemHeight = 0;
  int FItemMargin = 0;     // round(item height x 0.1)
  int FColumnGap = 0;      // width of a blank
  int FTextWidth = 0;      // the text columns with their gaps
  int FItemsLeft = 0;      // where the items (after the check boxes) start
  int FCheckBoxLeft = 0;
  // The two column texts of each item shown, from FirstValue.
  std::vector<std::pair<std::string, std::string>> FItemTexts;
};

class TChartLegend : public TCustomChartLegend {
public:
  using TCustomChartLegend::TCustomChartLegend;
  void GetProperties(TPropList& List) override;
};

}  // namespace lt
