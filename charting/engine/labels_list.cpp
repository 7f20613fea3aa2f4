/*
 * Stores the labels of a series in a vector whose first FCount entries are live. Entries beyond
 * FCount are cleared strings kept so refilling reuses their memory. SetLabel, InsertLabel, Delete
 * and Assign ask the owner series to repaint through Changed, unless it is inside an update;
 * Exchange and Clear do not.
 */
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

// Cleared texts kept at most for reuse.
constexpr std::size_t kKeptTexts = 4096;

}  // namespace

const std::string& TLabelsList::GetLabel(int Index) const {
  static const std::string none;
  // Out-of-range indexes get a shared static empty string instead of throwing.
  if (Index < 0 || Index >= Count()) return none;
  return FItems[Index];
}

void TLabelsList::Resize(int Count) {
  // The vector only grows. Kept entries are reused and cleared; for example, with FCount 2 and
  // five entries, Resize(4) clears entries 2 and 3.
  if (Count > static_cast<int>(FItems.size())) FItems.resize(Count);
  for (int i = FCount; i < Count; ++i) FItems[i].clear();
  FCount = Count;
}

void TLabelsList::SetLabel(int Index, const std::string& Text) {
  if (Index < 0) return;
  if (Index >= Count()) {
    // Clearing a label past the end needs no growth, so the list stays as short as it is.
    if (Text.empty()) return;
    Resize(Index + 1);
  }
  FItems[Index] = Text;
  Changed();
}

void TLabelsList::InsertLabel(int Index, const std::string& Text) {
  if (Index < 0 || (Text.empty() && Count() == 0)) return;
  // Inserting past the end pads with empty labels first. With Count 2, InsertLabel(5, "a") resizes
  // to 5 and ends with Count 6.
  if (Index > Count()) Resize(Index);
  if (FCount < static_cast<int>(FItems.size())) {
    // A kept text takes the label and moves into its place.
    FItems[FCount] = Text;
    // For example, with FCount 3 and Index 1, kept entry 3 gets Text and the rotate moves it to 1,
    // shifting 1 and 2 to 2 and 3.
    std::rotate(FItems.begin() + Index, FItems.begin() + FCount, FItems.begin() + FCount + 1);
  } else {
    FItems.insert(FItems.begin() + Index, Text);
  }
  ++FCount;
  Changed();
}

void TLabelsList::DeleteLabel(int Index) { Delete(Index, 1); }

void TLabelsList::Delete(int Start, int Quantity) {
  if (Start < 0 || Start >= Count() || Quantity <= 0) return;
  const int end = Start + std::min(Quantity, Count() - Start);
  // Deleted entries leave the vector rather than being kept. With Count 5, Delete(3, 10) clamps
  // end to 5 and removes two labels.
  FItems.erase(FItems.begin() + Start, FItems.begin() + end);
  FCount -= end - Start;
  Changed();
}

void TLabelsList::Exchange(int Index1, int Index2) {
  const int needed = std::max(Index1, Index2) + 1;
  if (Index1 < 0 || Index2 < 0 || Count() == 0) return;
  // The list grows to cover the larger index. Nothing is swapped into an empty list.
  if (needed > Count()) Resize(needed);
  std::swap(FItems[Index1], FItems[Index2]);
}

int TLabelsList::IndexOfLabel(const std::string& Text, bool CaseSensitive) const {
  // Case-insensitive matching upper-cases both sides byte by byte with std::toupper.
  const std::string wanted = CaseSensitive ? Text : Upper(Text);
  for (int i = 0; i < Count(); ++i) {
    const std::string& label = GetLabel(i);
    if ((CaseSensitive ? label : Upper(label)) == wanted) return i;
  }
  return -1;
}

void TLabelsList::Assign(const TLabelsList& Other) {
  if (&Other != this) {
    Resize(Other.Count());
    // Only Other's live labels are copied, not its kept spare entries.
    std::copy(Other.FItems.begin(), Other.FItems.begin() + Other.Count(), FItems.begin());
  }
  Changed();
}

void TLabelsList::Clear() {
  // Past kKeptTexts entries the whole vector is freed rather than kept.
  if (FItems.size() > kKeptTexts) FItems.clear();
  // Only live labels need clearing, because kept entries are already empty.
  for (int i = 0; i < FCount && i < static_cast<int>(FItems.size()); ++i) FItems[i].clear();
  FCount = 0;
}

void TLabelsList::Changed() {
  // Within a bulk change the series repaints once at its end.
  if (FOwner && !FOwner->UpdateInProgress()) FOwner->Repaint();
}

}  // namespace lt
