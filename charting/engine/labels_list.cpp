#include "charting/engine/labels_list.h"

#include <algorithm>
#include <cctype>

#include "charting/engine/series.h"

namespace lt {

namespace {

std::string Upper(std::string Text) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

}  // namespace

const std::string& TLabelsList::GetLabel(int Index) const {
  static const std::string none;
  if (Index < 0 || Index >= Count()) return none;
  return FItems[Index];
}

void TLabelsList::SetLabel(int Index, const std::string& Text) {
  if (Index < 0) return;
  if (Index >= Count()) {
    if (Text.empty()) return;
    FItems.resize(Index + 1);
  }
  FItems[Index] = Text;
  Changed();
}

void TLabelsList::InsertLabel(int Index, const std::string& Text) {
  if (Index < 0 || (Text.empty() && FItems.empty())) return;
  if (Index > Count()) FItems.resize(Index);
  FItems.insert(FItems.begin() + Index, Text);
  Changed();
}

void TLabelsList::DeleteLabel(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TLabelsList::Delete(int Start, int Quantity) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  FItems.erase(FItems.begin() + Start, FItems.begin() + Start + std::min(Quantity, Count() - Start));
  Changed();
}

void TLabelsList::Exchange(int Index1, int Index2) {
  const int needed = std::max(Index1, Index2) + 1;
  if (Index1 < 0 || Index2 < 0 || FItems.empty()) return;
  if (needed > Count()) FItems.resize(needed);
  std::swap(FItems[Index1], FItems[Index2]);
}

int TLabelsList::IndexOfLabel(const std::string& Text, bool CaseSensitive) const {
  const std::string wanted = CaseSensitive ? Text : Upper(Text);
  for (int i = 0; i < Count(); ++i) {
    const std::string& label = GetLabel(i);
    if ((CaseSensitive ? label : Upper(label)) == wanted) return i;
  }
  return -1;
}

void TLabelsList::Assign(const TLabelsList& Other) {
  FItems = Other.FItems;
  Changed();
}

void TLabelsList::Clear() { FItems.clear(); }

void TLabelsList::Changed() {
  // Within a bulk change the series repaints once at its end.
  if (FOwner && !FOwner->UpdateInProgress()) FOwner->Repaint();
}

}  // namespace lt
