/*
 * Keeps the lines and their per-line values in two parallel vectors of equal length, which every
 * mutator changes together. Each mutator that alters content ends in Changed, which calls OnChange
 * at once or, inside BeginUpdate/EndUpdate, only records the change so the outermost EndUpdate
 * reports it once.
 */
#include "platform/classes/string_list.h"

#include <utility>

#include "platform/classes/exceptions.h"
#include "platform/classes/streaming.h"

namespace lt {

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TStringList::Changed() {
  if (FUpdateCount > 0)
    FChangedInUpdate = true;
  else if (OnChange)
    OnChange(this);
}

void TStringList::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing; after two nested BeginUpdate calls,
  // only the second EndUpdate can reach the notification.
  if (FUpdateCount == 0 || --FUpdateCount > 0) return;
  if (std::exchange(FChangedInUpdate, false)) Changed();
}

const std::string& TStringList::Strings(int Index) const {
  CheckIndex(Index);
  return FLines[static_cast<std::size_t>(Index)];
}

std::intptr_t TStringList::Objects(int Index) const {
  CheckIndex(Index);
  return FObjects[static_cast<std::size_t>(Index)];
}

int TStringList::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (FLines[static_cast<std::size_t>(i)] == S) return i;
  return -1;
}

int TStringList::AddObject(const std::string& S, std::intptr_t Object) {
  FLines.push_back(S);
  FObjects.push_back(Object);
  Changed();
  return Count() - 1;
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  FLines.erase(FLines.begin() + Index);
  FObjects.erase(FObjects.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FLines.empty()) return;
  FLines.clear();
  FObjects.clear();
  Changed();
}

void TStringList::SetLines(const std::vector<std::string>& Lines) {
  // Because the values are reset to 0, the call is a no-op only when the lines match and every
  // current value is already 0.
  if (Lines == FLines && FObjects == std::vector<std::intptr_t>(Lines.size(), 0)) return;
  FLines = Lines;
  FObjects.assign(Lines.size(), 0);
  Changed();
}

void TStringList::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TStringList*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  if (other == this || (other->FLines == FLines && other->FObjects == FObjects)) return;
  FLines = other->FLines;
  FObjects = other->FObjects;
  Changed();
}

// Only the lines are streamed, so reading back sets every value to 0; an empty list writes
// nothing.
void TStringList::DefineProperties(TFiler& Filer) {
  Filer.DefineProperty(
      "Strings", [this](TReader& Reader) { SetLines(ReadStrings(Reader)); },
      [this](TWriter& Writer) { WriteStrings(Writer, FLines); }, !FLines.empty());
}

}  // namespace lt
