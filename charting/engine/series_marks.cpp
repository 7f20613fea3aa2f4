/*
 * Holds the marks a series draws beside its points. These are per-point positions that can be
 * pinned by hand, per-point items that restyle single marks, and an optional callout and symbol
 * created on first use. TSeriesMarks owns the positions and items lists. Both are vectors of
 * unique_ptr that grow on demand and hold null where nothing has been set. Callout, symbol and
 * items take the marks' panel as parent, and SetParent passes a new panel on to each of them. The
 * setters store a value and repaint only when it really changes.
 */
#include "charting/engine/series_marks.h"

#include <algorithm>

#include "charting/engine/series.h"
#include "charting/engine/store_changed.h"
#include "charting/engine/text_metrics.h"

namespace lt {

// Marks and mark items share this shadow: gray, size 3.
void InitMarksShadow(TVodShadow& Shadow) { Shadow.InitValues(clGray, 3); }

// ---- positions ----

TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const {
  // An index out of range or an unset slot gives null.
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

// A stored position is marked custom, so Automatic or ResetPositions can later hand it back to
// automatic placement.
void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition& Position) {
  Ensure(Index) = Position;
  FItems[Index]->Custom = true;
}

// Example: with Count 3 and Index 5, the list grows to 6, slots 3 and 4 stay null, and only slot 5
// is created.
TSeriesMarkPosition& TSeriesMarksPositions::Ensure(int Index) {
  if (Index >= Count()) FItems.resize(Index + 1);
  if (!FItems[Index]) FItems[Index] = std::make_unique<TSeriesMarkPosition>();
  return *FItems[Index];
}

void TSeriesMarksPositions::Automatic(int Index) {
  if (TSeriesMarkPosition* p = Get(Index)) p->Custom = false;
}

// Null slots are skipped.
bool TSeriesMarksPositions::ExistCustom() const {
  for (const auto& p : FItems)
    if (p && p->Custom) return true;
  return false;
}

void TSeriesMarksPositions::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

// Quantity is clipped to the list: Count 10, Start 8, Quantity 5 erases 8 and 9. Later entries
// shift down.
void TSeriesMarksPositions::Delete(int Start, int Quantity) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  const int end = Start + std::min(Quantity, Count() - Start);
  FItems.erase(FItems.begin() + Start, FItems.begin() + end);
}

// The arrow collapses onto the point and the box is centred above it with its bottom row at Y.
// Example: width 40, height 20 at (100,50) gives LeftTop (80,31). A symbol keeps its size and
// moves to 2 pixels inside the box's top-left.
void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& Position, int X, int Y) {
  Position.ArrowEnd = {X, Y};
  Position.ArrowStart = {X, Y};
  Position.LeftTop = {X - Position.Width / 2, Y - Position.Height + 1};
  if (TSeriesMarksSymbol* symbol = FMarks ? FMarks->SymbolIfAny() : nullptr) {
    TRect& r = symbol->ShapeBounds;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    r = {Position.LeftTop.X + 2, Position.LeftTop.Y + 2, Position.LeftTop.X + 2 + w, Position.LeftTop.Y + 2 + h};
  }
}

// ---- items ----

void TMarksItemText::SetLines(const std::vector<std::string>& Lines) {
  FLines = Lines;
  if (OnChange) OnChange(this);
}

void TMarksItemText::Assign(const TPersistent* Source) {
  if (const auto* text = dynamic_cast<const TMarksItemText*>(Source))
    SetLines(text->FLines);
  else
    TPersistent::Assign(Source);
}

TMarksItem::TMarksItem(TCustomVodPanel* AParent) : TVodCustomShape(AParent) {
  TVodCustomShape::SetColor(clInfoBk);
  InitMarksShadow(Shadow());
  // Any change of lines marks the item as having its own text, then repaints.
  FText.OnChange = [this](TObject*) {
    FHasText = true;
    Repaint();
  };
}

// Splits on CR, LF or CRLF, and a trailing empty line is dropped: "a\r\nb\n" gives {"a","b"},
// "a\n\nb" gives {"a","","b"}, and empty text gives no lines.
void TMarksItem::SetText(const std::string& Text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  SetText(lines);
}

void TMarksItem::Assign(const TPersistent* Source) {
  if (const auto* item = dynamic_cast<const TMarksItem*>(Source)) {
    // Text is copied only when the source item had its own; colours and the rest come from the
    // shape's Assign.
    if (item->FHasText) FText.Assign(&item->FText);
  }
  TVodCustomShape::Assign(Source);
}

// Unlike Get, this grows the list and creates the item if the slot is null.
TMarksItem& TMarksItems::Item(int Index) {
  Grow(Index + 1);
  if (!FItems[Index]) FItems[Index] = std::make_unique<TMarksItem>(FMarks ? FMarks->Parent() : nullptr);
  return *FItems[Index];
}

TMarksItem* TMarksItems::Get(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

bool TMarksItems::HasItems() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& item) { return item != nullptr; });
}

void TMarksItems::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TMarksItems::Grow(int Value) {
  if (Value > Count()) FItems.resize(Value);
}

// ---- symbol, gradient, callout ----

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomVodPanel* AParent) : TVodCustomShape(AParent) {
  // The symbol starts hidden, with a shadow of size 1 in its current colour.
  FVisible = false;
  Shadow().InitValues(Shadow().Color(), 1);
}

TSeriesMarksGradient::TSeriesMarksGradient(TNotifyEvent ChangedEvent) : TVodGradient(std::move(ChangedEvent)) {
  SetDirection(gdRightLeft);
  SetStartColor(clSilver);
  SetEndColor(clWhite);
  KeepDefaults();
}

TMarksCallout::TMarksCallout(TChartSeries* AOwner) : TCallout(AOwner) {
  FVisible = FDefaultVisible = false;
  Arrow().SetColor(clWhite);
}

void TMarksCallout::SetLength(int Value) {
  if (StoreChanged(FLength, Value)) Repaint();
}

void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition& Position) const {
  // The box and arrow end rise by length plus distance, but the arrow start only by distance.
  // Length 10 and distance 2 lift the box 12 and the start 2, so the arrow spans 10.
  const int d = Distance();
  Position.LeftTop.Y -= FLength + d;
  Position.ArrowEnd.Y -= FLength + d;
  Position.ArrowStart.Y -= d;
}

void TMarksCallout::Assign(const TPersistent* Source) {
  if (const auto* callout = dynamic_cast<const TMarksCallout*>(Source)) FLength = callout->FLength;
  TCallout::Assign(Source);
}

// ---- the marks ----

TSeriesMarks::TSeriesMarks(TChartSeries* Series)
    : TVodCustomShape(nullptr), FParentSeries(Series), FPositions(this), FItems(this) {
  FMargins = std::make_unique<TMargins>([this](TObject* Sender) { CanvasChanged(Sender); }, 20);
  TVodCustomShape::SetColor(clInfoBk);
  InitMarksShadow(Shadow());
  FVisible = false;
}

TSeriesMarks::~TSeriesMarks() = default;

std::unique_ptr<TCustomVodGradient> TSeriesMarks::CreateGradient(TNotifyEvent OnChange) {
  return std::make_unique<TSeriesMarksGradient>(std::move(OnChange));
}

void TSeriesMarks::SetStyle(TSeriesMarksStyle Value) {
  if (StoreChanged(FStyle, Value)) Repaint();
}

void TSeriesMarks::SetMultiLine(bool Value) {
  if (StoreChanged(FMultiLine, Value)) Repaint();
}

void TSeriesMarks::SetDrawEvery(int Value) {
  if (StoreChanged(FDrawEvery, Value)) Repaint();
}

void TSeriesMarks::SetAngle(int Value) {
  if (StoreChanged(FAngle, Value)) Repaint();
}

void TSeriesMarks::SetTextAlign(TAlignment Value) {
  if (StoreChanged(FTextAlign, Value)) Repaint();
}

void TSeriesMarks::SetOnTop(bool Value) {
  if (StoreChanged(FOnTop, Value)) Repaint();
}

void TSeriesMarks::SetClip(bool Value) {
  if (StoreChanged(FClip, Value)) Repaint();
}

void TSeriesMarks::SetFontSeriesColor(bool Value) {
  if (StoreChanged(FFontSeriesColor, Value)) Repaint();
}

// Built on first use with the series as owner and the marks' panel as parent. Assign calls it only
// when the source has a callout.
TMarksCallout& TSeriesMarks::Callout() {
  if (!FCallout) {
    FCallout = std::make_unique<TMarksCallout>(FParentSeries);
    FCallout->SetParent(Parent());
  }
  return *FCallout;
}

TSeriesMarksSymbol& TSeriesMarks::Symbol() {
  if (!FSymbol) FSymbol = std::make_unique<TSeriesMarksSymbol>(Parent());
  return *FSymbol;
}

void TSeriesMarks::ResetPositions() {
  // Positions revert to automatic but stay in the list; the series repaints.
  for (int i = 0; i < FPositions.Count(); ++i) FPositions.Automatic(i);
  if (FParentSeries) FParentSeries->Repaint();
}

TVodCustomShape& TSeriesMarks::MarkItem(int ValueIndex) {
  // An index inside the items list returns that item, creating it if the slot is null; any other
  // index styles the mark with the marks themselves.
  if (ValueIndex >= 0 && ValueIndex < FItems.Count()) return FItems.Item(ValueIndex);
  return *this;
}

int TSeriesMarks::TextWidth(int ValueIndex) {
  if (!FParentSeries || !FParentSeries->ParentChart()) return 0;
  int lines = 0;
  // Gives the widest line of the point's mark text, or 0 with no chart. The line count is
  // discarded.
  return MultiLineTextWidth(FParentSeries->ParentChart()->TextMetrics(), FParentSeries->GetMarkText(ValueIndex), lines);
}

void TSeriesMarks::Clear() {
  FPositions.Clear();
  // Items survive while ILoadingCustom is set.
  if (!FItems.ILoadingCustom) FItems.Clear();
}

void TSeriesMarks::SetParent(TCustomVodPanel* Value) {
  TVodCustomShape::SetParent(Value);
  if (FCallout) FCallout->SetParent(Value);
  if (FSymbol) FSymbol->SetParent(Value);
  for (int i = 0; i < FItems.Count(); ++i)
    if (TMarksItem* item = FItems.Get(i)) item->SetParent(Value);
}

void TSeriesMarks::Assign(const TPersistent* Source) {
  if (const auto* marks = dynamic_cast<const TSeriesMarks*>(Source); marks && marks != this) {
    FAngle = marks->FAngle;
    if (marks->FCallout) Callout().Assign(marks->FCallout.get());
    FClip = marks->FClip;
    FDrawEvery = marks->FDrawEvery;
    FStyle = marks->FStyle;
    FMargins->Assign(marks->FMargins.get());
    FMultiLine = marks->FMultiLine;
    if (marks->FSymbol) Symbol().Assign(marks->FSymbol.get());
    FTextAlign = marks->FTextAlign;
    FOnTop = marks->FOnTop;
    // Items are rebuilt at the source's length; null slots stay null through Grow, so only set
    // items are created and copied.
    FItems.Clear();
    for (int i = 0; i < marks->FItems.Count(); ++i) {
      FItems.Grow(i + 1);
      if (const TMarksItem* item = marks->FItems.Get(i)) FItems.Item(i).Assign(item);
    }
  }
  TVodCustomShape::Assign(Source);
}

}  // namespace lt
