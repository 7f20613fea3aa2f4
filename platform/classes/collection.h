#pragma once
// Collections: an ordered list of items of one class that the collection owns. An item
// reports its changes to the collection (Update), which an owner overrides to repaint.

#include <functional>
#include <vector>

#include "platform/classes/persistent.h"

namespace lt {

class TCollection;

class TCollectionItem : public TPersistent {
public:
  // The new item is appended to Collection (none: a free item).
  explicit TCollectionItem(TCollection* Collection);
  // Leaves the collection.
  ~TCollectionItem() override;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  TCollection* Collection() const { return FCollection; }
  // Moves the item into another collection (none: out of every collection).
  void SetCollection(TCollection* Value);
  int Index() const;
  void SetIndex(int Value);
  // Unique within the collection, never reused.
  int ID() const { return FID; }
  TPersistent* GetOwner() const override;

protected:
  // Tells the collection that this item (AllItems: every item) changed.
  void Changed(bool AllItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
public:
  using ItemFactory = std::function<TCollectionItem*(TCollection*)>;

  // MakeItem creates an item of the collection's item class inside the given collection.
  explicit TCollection(ItemFactory MakeItem);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  // EListError "List index out of bounds (<index>)" for an index outside 0..Count-1.
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  TCollectionItem* FindItemID(int ID) const;

  // Changes made between BeginUpdate and EndUpdate are reported once, at the end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Replaces the items by copies of Source's items (Source must be a collection).
  void Assign(const TPersistent* Source) override;

protected:
  // An item changed (none: the whole collection). Nothing by default.
  virtual void Update(TCollectionItem* Item);
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  void Changed();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void CheckIndex(int Index) const;

  ItemFactory FMakeItem;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
};

// A collection that names its owner (for GetOwner and the owner's repaint).
class TOwnedCollection : public TCollection {
public:
  TOwnedCollection(TPersistent* AOwner, ItemFactory MakeItem) : TCollection(std::move(MakeItem)), FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }

private:
  TPersistent* FOwner;
};

}  // namespace lt
