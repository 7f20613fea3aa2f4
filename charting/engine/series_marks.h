#pragma once
// The marks of a series: the small framed labels drawn next to its points. The marks
// object is the framed box every mark draws with (items may override it point by point),
// with what the text shows, per-point custom positions, an optional callout from the point
// to the box, an optional coloured symbol, inner margins, the hit test and the shift that
// keeps marks from overlapping. The series decides which points get a mark and where.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "charting/engine/chart_constants.h"
#include "charting/engine/series_pointer.h"
#include "charting/panel/vod_custom_shape.h"
#include "platform/controls/control_types.h"
#include "platform/graphics/types.h"

namespace lt {

class TChartSeries;
class TSeriesMarks;

enum TSeriesMarksStyle {
  smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
  smsLabelPercentTotal, smsXValue, smsXY, smsSeriesTitle, smsPointIndex, smsPercentRelative
};

// Where one mark stands; the field order is the order of the stream.
struct TSeriesMarkPosition {
  TPoint ArrowStart;
  bool FixedStart = false;
  TPoint ArrowEnd;
  bool Custom = false;
  int Height = 0;
  TPoint LeftTop;
  int Width = 0;
  // An optional bend of the arrow, set by the series; not stored.
  TPoint MiddlePoint;
  bool UseMiddle = false;

  TRect Bounds() const { return {LeftTop.X, LeftTop.Y, LeftTop.X + Width, LeftTop.Y + Height}; }
  void Assign(const TSeriesMarkPosition& Source) { *this = Source; }
};

// Positions by point index; entries may be missing.
class TSeriesMarksPositions {
public:
  explicit TSeriesMarksPositions(TSeriesMarks* Marks) : FMarks(Marks) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  // None when missing.
  TSeriesMarkPosition* Get(int Index) const;
  // Stores a copy of Position marked Custom.
  void Put(int Index, const TSeriesMarkPosition& Position);
  // Clears Custom of the position at Index.
  void Automatic(int Index);
  bool ExistCustom() const;
  // Makes sure a position is stored at Index (an automatic one when missing); returns it.
  TSeriesMarkPosition& Ensure(int Index);
  // Appends a position (the stream reader's order).
  void Add(std::unique_ptr<TSeriesMarkPosition> Position) { FItems.push_back(std::move(Position)); }
  // Removes the entry at Index (the points above move down); nothing when there is none.
  void Delete(int Index);
  void Delete(int Start, int Quantity);
  void Clear() { FItems.clear(); }
  // Places a box of Position's size with its bottom centre at (X, Y), its arrow ending
  // there; the marks' symbol moves with the box.
  void MoveTo(TSeriesMarkPosition& Position, int X, int Y);

private:
  TSeriesMarks* FMarks;
  std::vector<std::unique_ptr<TSeriesMarkPosition>> FItems;
};

// The lines of a mark item's own text. Streams as "Strings", a list of texts.
class TMarksItemText : public TPersistent {
public:
  const std::vector<std::string>& Lines() const { return FLines; }
  void SetLines(const std::vector<std::string>& Lines);
  void DefineProperties(TFiler& Filer) override;
  void Assign(const TPersistent* Source) override;
  TNotifyEvent OnChange;

private:
  std::vector<std::string> FLines;
};

// One point's own mark: its own box and, when set, its own text.
class TMarksItem : public TVodCustomShape {
public:
  explicit TMarksItem(TCustomVodPanel* AParent);

  const std::vector<std::string>& Text() const { return FText.Lines(); }
  // Any change of the text gives the item a text of its own and repaints. Lines split
  // at line breaks; a break at the end adds no empty line.
  void SetText(const std::vector<std::string>& Lines) { FText.SetLines(Lines); }
  void SetText(const std::string& Text);
  bool HasOwnText() const { return FHasText; }
  TMarksItemText& TextLines() { return FText; }

  void GetProperties(TPropList& List) override;
  void Assign(const TPersistent* Source) override;

private:
  TMarksItemText FText;
  bool FHasText = false;
};

// Items by point index; entries may be missing.
class TMarksItems {
public:
  explicit TMarksItems(TSeriesMarks* Marks) : FMarks(Marks) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index, created (with empty entries before it) when missing.
  TMarksItem& Item(int Index);
  // The item at Index when it exists, else none.
  TMarksItem* Get(int Index) const;
  // Some entry holds an item.
  bool HasItems() const;
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Grows the list with empty entries to Value entries.
  void Grow(int Value);
  // Items read from a stream survive the marks' Clear.
  bool ILoadingCustom = false;

private:
  TSeriesMarks* FMarks;
  std::vector<std::unique_ptr<TMarksItem>> FItems;
};

// The small square in the point's colour before a mark's text; hidden by default.
class TSeriesMarksSymbol : public TVodCustomShape {
public:
  explicit TSeriesMarksSymbol(TCustomVodPanel* AParent);
  bool ShouldDraw() const { return Visible() && !Transparent(); }
  void GetProperties(TPropList& List) override;
};

// The default fill of mark boxes when a gradient is shown: silver to white, right to left.
class TSeriesMarksGradient : public TVodGradient {
public:
  explicit TSeriesMarksGradient(TNotifyEvent ChangedEvent);
};

// The arrow from a point to its mark; Length is the arrow's length in pixels.
class TMarksCallout : public TCallout {
public:
  explicit TMarksCallout(TChartSeries* AOwner);

  int Length() const { return FLength; }
  void SetLength(int Value);
  // Series types with another usual length set it as the default too.
  void InitLength(int Value) { FLength = FDefaultLength = Value; }
  bool IsLengthStored() const { return FLength != FDefaultLength; }
  // Moves the box and the arrow's end up by Length + Distance, the start by Distance.
  void ApplyArrowLength(TSeriesMarkPosition& Position) const;

  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  int FLength = 8;
  int FDefaultLength = 8;
};

class TSeriesMarks : public TVodCustomShape {
public:
  explicit TSeriesMarks(TChartSeries* Series);
  ~TSeriesMarks() override;

  TChartSeries* ParentSeries() const { return FParentSeries; }
  TSeriesMarksStyle Style() const { return FStyle; }
  void SetStyle(TSeriesMarksStyle Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  int DrawEvery() const { return FDrawEvery; }
  void SetDrawEvery(int Value);
  // Whether point ValueIndex is one of every DrawEvery points (every point below 2).
  bool DrawsEvery(int ValueIndex) const { return FDrawEvery <= 1 || ValueIndex % FDrawEvery == 0; }
  // What separates the parts of a combined text: a line break on multi-line marks.
  char Separator() const { return FMultiLine ? VodLineSeparator : ' '; }
  // Rotation of box and text in degrees.
  int Angle() const { return FAngle; }
  void SetAngle(int Value);
  // Horizontal alignment of the text in the box.
  TAlignment TextAlign() const { return FTextAlign; }
  void SetTextAlign(TAlignment Value);
  // The box colour under its other name.
  TColor BackColor() const { return Color(); }
  void SetBackColor(TColor Value) { SetColor(Value); }

  // Drawn after every series of the chart.
  bool OnTop() const { return FOnTop; }
  void SetOnTop(bool Value);
  // Clipped to the chart rectangle.
  bool Clip() const { return FClip; }
  void SetClip(bool Value);
  // The text takes the point's colour.
  bool FontSeriesColor() const { return FFontSeriesColor; }
  void SetFontSeriesColor(bool Value);
  // The depth the marks of the series are drawn at, in pixels.
  int ZPosition = 0;

  // Made on first use.
  TMarksCallout& Callout();
  TMarksCallout* CalloutIfAny() const { return FCallout.get(); }
  void SetCallout(const TMarksCallout* Value) { Callout().Assign(Value); }
  // The callout's arrow pen and length (making the callout).
  TWhitePen& Arrow() { return Callout().Arrow(); }
  void SetArrow(const TChartPen* Value) { Callout().SetArrow(Value); }
  int ArrowLength() { return Callout().Length(); }
  void SetArrowLength(int Value) { Callout().SetLength(Value); }
  TMargins& Margins() { return *FMargins; }
  void SetMargins(const TMargins* Value) { FMargins->Assign(Value); }
  // Made on first use.
  TSeriesMarksSymbol& Symbol();
  TSeriesMarksSymbol* SymbolIfAny() const { return FSymbol.get(); }
  void SetSymbol(const TSeriesMarksSymbol* Value) { Symbol().Assign(Value); }

  TSeriesMarksPositions& Positions() { return FPositions; }
  // Every position automatic again; repaints.
  void ResetPositions();
  TMarksItems& Items() { return FItems; }
  // The item of a point (made when the items list reaches that far), else the marks
  // themselves: items override the box point by point.
  TVodCustomShape& MarkItem(int ValueIndex);
  // Clears the positions, and the items unless they were read from a stream.
  void Clear();
  // The widest line of a point's mark text, measured with the chart's text metrics;
  // 0 off a chart.
  int TextWidth(int ValueIndex);

  // The index of the point whose mark box holds (X, Y), the last drawn first; -1.
  int Clicked(int X, int Y);
  // Point moved as its arrow end ArrowEnd moves when projected at the marks' depth, so
  // the box keeps its size in 3D views.
  void ConvertTo2D(const TPoint& ArrowEnd, const TPoint& Point, TPoint& Result);
  // Makes sure a position is stored for Index. A custom stored position replaces
  // Position (keeping Position's arrow start when it has FixedStart); otherwise Position
  // is stored.
  void UsePosition(int Index, TSeriesMarkPosition& Position);
  // Moves Position up or down off the boxes of points First..ValueIndex-1.
  void AntiOverlap(int First, int ValueIndex, TSeriesMarkPosition& Position);
  // The callout's length applied to Position (nothing without a callout).
  void ApplyArrowLength(TSeriesMarkPosition& Position);
  // UsePosition, then the point's item (or the marks) draws the mark.
  void InternalDraw(int Index, TColor AColor, const std::string& Text, TSeriesMarkPosition& Position);
  // Callout, box, symbol and text of one mark.
  void DrawItem(TVodCustomShape& Shape, TColor AColor, const std::string& Text, TSeriesMarkPosition& Position);
  // The text lines inside Rect, aligned, rotated and kept off the margins.
  void DrawText(const TRect& Rect, const std::string& Text);

  // The shape's parent, then the callout's, the symbol's and the items'.
  void SetParent(TCustomVodPanel* Value) override;
  // Copies Angle, Callout, Clip, DrawEvery, Style, Margins, MultiLine, Symbol,
  // TextAlign, OnTop and every item, then the shape.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;
  // "Items": the items' own boxes and texts, when there is an item.
  void DefineProperties(TFiler& Filer) override;
  std::vector<std::uint8_t> WriteItems();
  void ReadItems(std::span<const std::uint8_t> Data);

protected:
  std::unique_ptr<TCustomVodGradient> CreateGradient(TNotifyEvent OnChange) override;

private:
  // The box of a stored position as overlapping counts it; false when none is stored.
  TRect OverlapBox(int Index, const TSeriesMarkPosition& Position);
  void DrawText(const TRect& Rect, const std::string& Text, TVodCustomShape& Shape);

  TChartSeries* FParentSeries;
  TSeriesMarksStyle FStyle = smsLabel;
  bool FMultiLine = false;
  int FDrawEvery = 1;
  int FAngle = 0;
  TAlignment FTextAlign = taCenter;
  bool FOnTop = false;
  bool FClip = false;
  bool FFontSeriesColor = false;
  std::unique_ptr<TMarksCallout> FCallout;
  std::unique_ptr<TMargins> FMargins;
  std::unique_ptr<TSeriesMarksSymbol> FSymbol;
  TSeriesMarksPositions FPositions;
  TMarksItems FItems;
};

// The grey shadow of marks and their items.
void InitMarksShadow(TVodShadow& Shadow);

}  // namespace lt
