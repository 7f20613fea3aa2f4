/*
 * Keeps an ordered list of items that the collection owns, linked both ways. An item's
 * constructor, SetCollection and destructor call the private InsertItem and RemoveItem, which keep
 * FItems, the item's back pointer and its ID in step. Each change ends in Changed, which calls the
 * virtual Update only while no BeginUpdate is open. Add expects the factory to build the item
 * inside this collection; for an item outside it, Index is -1 and SetIndex moves nothing.
 */
#include "platform/classes/collection.h"

#include <algorithm>
#include <string>

#include "platform/classes/exceptions.h"

namespace lt {

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  const int current = Index();
  if (current < 0 || Value == current) return;
  auto& items = FCollection->FItems;
  // The clamp uses the size before the erase, so a value that is too large moves the item to the
  // end. For [A,B,C], A.SetIndex(9) clamps to 2, erases to [B,C] and inserts at 2, giving [B,C,A].
  Value = std::clamp(Value, 0, static_cast<int>(items.size()) - 1);
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(ItemFactory MakeItem) : FMakeItem(std::move(MakeItem)) {}

TCollection::~TCollection() {
  // Items are deleted without telling an owner that is going away itself.
  FUpdateCount = 1;
  // With the count already at 1, Clear's EndUpdate and each RemoveItem stop short of Update.
  Clear();
}

TCollectionItem* TCollection::Add() {
  TCollectionItem* item = FMakeItem(this);
  Changed();
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

void TCollection::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TCollection::Delete(int Index) {
  CheckIndex(Index);
  TCollectionItem* item = FItems[static_cast<std::size_t>(Index)];
  // cnDeleting comes first; the destructor then removes the item, which sends cnExtracting and
  // calls Changed.
  Notify(item, TCollectionNotification::cnDeleting);
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  // Each delete below erases its item from FItems through the item's destructor, and that is what
  // ends the loop; the open update makes EndUpdate report once.
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

TCollectionItem* TCollection::Items(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TCollection*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  if (source == this) return;
  BeginUpdate();
  // If an item's Assign throws, the catch still ends the update so BeginUpdate and EndUpdate stay
  // paired.
  try {
    Clear();
    for (TCollectionItem* item : source->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  // FNextID only grows, so no ID is handed out twice in one collection; an item moved in from
  // another collection gets a new one.
  Item->FID = FNextID++;
  Notify(Item, TCollectionNotification::cnAdded);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, TCollectionNotification::cnExtracting);
  std::erase(FItems, Item);
  Item->FCollection = nullptr;
  Changed();
}

}  // namespace lt
