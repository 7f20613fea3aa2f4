#pragma once
// The data of a series' marks that the series itself reads and keeps in step with its
// points: what the text shows (Style, MultiLine), per-point custom positions and
// per-point items with their own text.

#include <memory>
#include <string>
#include <vector>

#include "charting/engine/chart_constants.h"
#include "platform/graphics/types.h"

namespace lt {

class TChartSeries;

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
  int Count() const { return static_cast<int>(FItems.size()); }
  // None when missing.
  TSeriesMarkPosition* Get(int Index) const;
  // Stores a copy of Position marked Custom.
  void Put(int Index, const TSeriesMarkPosition& Position);
  // Clears Custom of the position at Index.
  void Automatic(int Index);
  bool ExistCustom() const;
  // Appends a position (the stream reader's order).
  void Add(std::unique_ptr<TSeriesMarkPosition> Position) { FItems.push_back(std::move(Position)); }
  // Removes the entry at Index (the points above move down); nothing when there is none.
  void Delete(int Index);
  void Delete(int Start, int Quantity);
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TSeriesMarkPosition>> FItems;
};

// One point's own mark: its own text lines.
class TMarksItem {
public:
  const std::vector<std::string>& Text() const { return FText; }
  // Any change of the text gives the item a text of its own. Lines split at line breaks;
  // a break at the end adds no empty line.
  void SetText(const std::vector<std::string>& Lines);
  void SetText(const std::string& Text);
  bool HasOwnText() const { return FHasText; }

private:
  std::vector<std::string> FText;
  bool FHasText = false;
};

// Items by point index; entries may be missing.
class TMarksItems {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at Index, created (with the entries before it) when missing.
  TMarksItem& Item(int Index);
  // The item at Index when it exists, else none.
  TMarksItem* Get(int Index) const;
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  // Items read from a stream survive the marks' Clear.
  bool ILoadingCustom = false;

private:
  std::vector<std::unique_ptr<TMarksItem>> FItems;
};

class TSeriesMarks {
public:
  explicit TSeriesMarks(TChartSeries* Series) : FParentSeries(Series) {}

  TChartSeries* ParentSeries() const { return FParentSeries; }
  TSeriesMarksStyle Style() const { return FStyle; }
  void SetStyle(TSeriesMarksStyle Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  int DrawEvery() const { return FDrawEvery; }
  void SetDrawEvery(int Value);
  // What separates the parts of a combined text: a line break on multi-line marks.
  char Separator() const { return FMultiLine ? VodLineSeparator : ' '; }

  // Drawn after every series of the chart.
  bool OnTop() const { return FOnTop; }
  void SetOnTop(bool Value);
  // Clipped to the chart rectangle.
  bool Clip() const { return FClip; }
  void SetClip(bool Value);
  // The depth the marks of the series are drawn at, in pixels.
  int ZPosition = 0;

  TSeriesMarksPositions& Positions() { return FPositions; }
  TMarksItems& Items() { return FItems; }
  // Clears the positions, and the items unless they were read from a stream.
  void Clear();
  // The widest line of a point's mark text, measured with the chart's text metrics;
  // 0 off a chart.
  int TextWidth(int ValueIndex);

private:
  void Repaint();

  TChartSeries* FParentSeries;
  TSeriesMarksStyle FStyle = smsLabel;
  bool FMultiLine = false;
  bool FVisible = false;
  int FDrawEvery = 1;
  bool FOnTop = false;
  bool FClip = false;
  TSeriesMarksPositions FPositions;
  TMarksItems FItems;
};

}  // namespace lt
