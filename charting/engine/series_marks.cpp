#include "charting/engine/series_marks.h"

#include <algorithm>

#include "charting/engine/series.h"
#include "charting/engine/store_changed.h"
#include "charting/engine/text_metrics.h"

namespace lt {

TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition& Position) {
  if (Index < 0) return;
  if (Index >= Count()) FItems.resize(Index + 1);
  FItems[Index] = std::make_unique<TSeriesMarkPosition>(Position);
  FItems[Index]->Custom = true;
}

void TSeriesMarksPositions::Automatic(int Index) {
  if (TSeriesMarkPosition* p = Get(Index)) p->Custom = false;
}

bool TSeriesMarksPositions::ExistCustom() const {
  for (const auto& p : FItems)
    if (p && p->Custom) return true;
  return false;
}

void TSeriesMarksPositions::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TSeriesMarksPositions::Delete(int Start, int Quantity) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  const int end = Start + std::min(Quantity, Count() - Start);
  FItems.erase(FItems.begin() + Start, FItems.begin() + end);
}

void TMarksItem::SetText(const std::vector<std::string>& Lines) {
  FText = Lines;
  FHasText = true;
}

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

TMarksItem& TMarksItems::Item(int Index) {
  if (Index >= Count()) FItems.resize(Index + 1);
  if (!FItems[Index]) FItems[Index] = std::make_unique<TMarksItem>();
  return *FItems[Index];
}

TMarksItem* TMarksItems::Get(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

void TMarksItems::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TSeriesMarks::Repaint() {
  if (FParentSeries) FParentSeries->Repaint();
}

void TSeriesMarks::SetStyle(TSeriesMarksStyle Value) {
  if (StoreChanged(FStyle, Value)) Repaint();
}

void TSeriesMarks::SetMultiLine(bool Value) {
  if (StoreChanged(FMultiLine, Value)) Repaint();
}

void TSeriesMarks::SetVisible(bool Value) {
  if (StoreChanged(FVisible, Value)) Repaint();
}

void TSeriesMarks::SetDrawEvery(int Value) {
  if (StoreChanged(FDrawEvery, Value)) Repaint();
}

void TSeriesMarks::SetOnTop(bool Value) {
  if (StoreChanged(FOnTop, Value)) Repaint();
}

void TSeriesMarks::SetClip(bool Value) {
  if (StoreChanged(FClip, Value)) Repaint();
}

int TSeriesMarks::TextWidth(int ValueIndex) {
  if (!FParentSeries || !FParentSeries->ParentChart()) return 0;
  int lines = 0;
  return MultiLineTextWidth(FParentSeries->ParentChart()->TextMetrics(), FParentSeries->GetMarkText(ValueIndex), lines);
}

void TSeriesMarks::Clear() {
  FPositions.Clear();
  if (!FItems.ILoadingCustom) FItems.Clear();
}

}  // namespace lt
