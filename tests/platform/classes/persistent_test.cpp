/*
 * Checks the error message of TPersistent's Assign, and TCollection's handling of item life,
 * change reports and copying. TValueItems passes TCollection a factory lambda, so Add makes
 * TValueItem instances, and its Update override counts each change report. TValueItem::SetValue
 * calls Changed(false), which reaches that Update. Its Assign copies Value from another TValueItem
 * and hands any other source to the base class, which raises EConvertError.
 */
#include <gtest/gtest.h>

#include "platform/classes/collection.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/persistent.h"

namespace lt {
namespace {

class TValueItem : public TCollectionItem {
public:
  using TCollectionItem::TCollectionItem;
  int Value = 0;
  void SetValue(int v) {
    Value = v;
    Changed(false);
  }
  void Assign(const TPersistent* Source) override {
    // Any other source, null included, falls to TPersistent::Assign, which raises with both class
    // names, or with "nil" for null.
    if (auto* s = dynamic_cast<const TValueItem*>(Source))
      Value = s->Value;
    else
      TPersistent::Assign(Source);
  }
};

class TValueItems : public TCollection {
public:
  // Add and Assign make their items through this factory.
  TValueItems() : TCollection([](TCollection* c) { return new TValueItem(c); }) {}
  int Updates = 0;
  TValueItem* Item(int i) const { return static_cast<TValueItem*>(Items(i)); }

protected:
  void Update(TCollectionItem*) override { ++Updates; }
};

TEST(Persistent, AssignBetweenUnrelatedClassesNamesBoth) {
  TValueItems items;
  TValueItem loose(nullptr);
  try {
    loose.Assign(&items);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TValueItems to a TValueItem");
  }
  try {
    loose.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TValueItem");
  }
}

TEST(Collection, ItemsJoinLeaveAndReportChanges) {
  TValueItems items;
  auto* first = static_cast<TValueItem*>(items.Add());
  items.Add();
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(first->Collection(), &items);
  EXPECT_EQ(first->GetOwner(), &items);

  // Reset so that only the reports from the SetValue calls below are counted.
  items.Updates = 0;
  first->SetValue(3);
  EXPECT_EQ(items.Updates, 1);
  items.BeginUpdate();
  first->SetValue(4);
  first->SetValue(5);
  items.EndUpdate();
  // SetValue(3) gave one report. The two calls inside BeginUpdate and EndUpdate add a single
  // report when the bracket closes, so the total is 1 + 1 = 2.
  EXPECT_EQ(items.Updates, 2);  // one report for the bracket

  // Moving first to index 1 shifts the other item down to index 0.
  first->SetIndex(1);
  EXPECT_EQ(items.Items(1), first);
  EXPECT_NE(items.Item(0)->ID(), first->ID());

  // Deleting an item takes it out of its collection, so Count goes from 2 to 1 and only index 0 is
  // left.
  delete first;
  EXPECT_EQ(items.Count(), 1);
  EXPECT_THROW(items.Delete(1), EListError);
  EXPECT_THROW(items.Items(-1), EListError);
}

TEST(Collection, AssignCopiesItems) {
  TValueItems source;
  static_cast<TValueItem*>(source.Add())->Value = 7;
  static_cast<TValueItem*>(source.Add())->Value = 9;
  TValueItems copy;
  copy.Add();
  copy.Add();
  copy.Add();
  // The copy held three items beforehand; afterwards it holds exactly the source's two, with
  // values copied through TValueItem::Assign.
  copy.Assign(&source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Item(0)->Value, 7);
  EXPECT_EQ(copy.Item(1)->Value, 9);
}

}  // namespace
}  // namespace lt
