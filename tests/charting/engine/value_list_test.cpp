/*
 * Tests TChartValueList on its own, built with no owner. It covers ordered insertion, statistics
 * figured on read, capacity growth, range checks on delete and count, locating, sorting, filling,
 * exchanging and Assign. It also checks when the date-time flag is stored, and the message for a
 * non-default multiplier, shown through ScriptedUi.
 */
#include <gtest/gtest.h>

#include <vector>

#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/value_list.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

std::vector<double> Values(const TChartValueList& list) {
  std::vector<double> v;
  for (int i = 0; i < list.Count(); ++i) v.push_back(list.Value(i));
  return v;
}

// Each case lists the values added, the index each AddChartValue returns and the contents expected
// at the end.
struct OrderCase {
  TChartListOrder order;
  std::vector<double> adds;
  std::vector<int> indexes;
  std::vector<double> stored;
};

// In ascending order, 3 goes to 0, 1 goes before it at 0 and the first 2 lands at 1. The second 2
// lands at 2, after the equal value already there. Descending works the same way: the second 3
// lands at 3, after the first.
TEST(ChartValueList, OrderedInsertKeepsArrivalOrderAmongEquals) {
  const OrderCase cases[] = {
      {loAscending, {3, 1, 2, 2}, {0, 0, 1, 2}, {1, 2, 2, 3}},
      {loNone, {3, 1, 2}, {0, 1, 2}, {3, 1, 2}},
      {loDescending, {5, 3, 4, 3}, {0, 1, 1, 3}, {5, 4, 3, 3}},
      {loAscending, {1, 2, 3}, {0, 1, 2}, {1, 2, 3}},
  };
  for (const OrderCase& c : cases) {
    TChartValueList list(nullptr, "X");
    list.SetOrder(c.order);
    std::vector<int> indexes;
    for (double v : c.adds) indexes.push_back(list.AddChartValue(v));
    EXPECT_EQ(indexes, c.indexes) << c.order;
    EXPECT_EQ(Values(list), c.stored) << c.order;
  }
}

// An empty list reports 0 for each figure. -2 and 5 give Total 3, TotalABS 7 and Range 7. After
// SetValue, the list holds {10, 5}, and Scroll turns it into {5, 10} with Total still 15.
TEST(ChartValueList, StatisticsAreComputedOnRead) {
  TChartValueList list(nullptr, "Y");
  EXPECT_EQ(list.MinValue(), 0);
  EXPECT_EQ(list.MaxValue(), 0);
  EXPECT_EQ(list.Total(), 0);
  EXPECT_EQ(list.TotalABS(), 0);
  list.AddChartValue(-2);
  list.AddChartValue(5);
  EXPECT_EQ(list.Total(), 3);
  EXPECT_EQ(list.TotalABS(), 7);
  EXPECT_EQ(list.Range(), 7);
  list.SetValue(0, 10);  // every write makes them stale
  EXPECT_EQ(list.MaxValue(), 10);
  EXPECT_EQ(list.MinValue(), 5);
  list.Scroll();  // moves values without changing the figures
  EXPECT_EQ(Values(list), (std::vector<double>{5, 10}));
  EXPECT_EQ(list.Total(), 15);
}

// 1000 values fit in the first block, and the 1001st doubles the capacity. Deletes keep the
// capacity; only ClearValues frees it to 0.
TEST(ChartValueList, GrowsInFixedSteps) {
  TChartValueList list(nullptr, "Y");
  for (int i = 0; i < 1000; ++i) list.AddChartValue(i);
  EXPECT_EQ(list.Capacity(), VodDefaultCapacity);
  list.AddChartValue(1000);
  EXPECT_EQ(list.Capacity(), 2 * VodDefaultCapacity);
  EXPECT_EQ(list.Count(), 1001);
  list.Delete(0, 500);
  EXPECT_EQ(list.Capacity(), 2 * VodDefaultCapacity);  // deletions never shrink it
  list.ClearValues();
  EXPECT_EQ(list.Capacity(), 0);
}

// Deleting 1 and 2 from {1, 2, 3, 4} leaves {1, 4}. Repeating that on two values fails and changes
// nothing. A single delete at Count or -1 raises EListError, as does inserting past the end.
// Deleting exactly Count values from 0 is allowed.
TEST(ChartValueList, DeleteRangesAndChecks) {
  TChartValueList list(nullptr, "Y");
  for (double v : {1, 2, 3, 4}) list.AddChartValue(v);
  list.Delete(1, 2);
  EXPECT_EQ(Values(list), (std::vector<double>{1, 4}));
  try {
    list.Delete(1, 2);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "Quantity of data to delete must be less than Count.");
  }
  EXPECT_EQ(Values(list), (std::vector<double>{1, 4}));
  EXPECT_THROW(list.Delete(2), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.InsertChartValue(5, 0), EListError);
  list.Delete(0, list.Count());
  EXPECT_EQ(list.Count(), 0);
}

// A negative count raises. SetCount(3) sets the count and grows the capacity to hold at least that
// many values.
TEST(ChartValueList, CountChecks) {
  TChartValueList list(nullptr, "Y");
  try {
    list.SetCount(-1);
    FAIL();
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "ValueList Count must be greater than zero.");
  }
  list.SetCount(3);  // room is made for the values it names
  EXPECT_GE(list.Capacity(), 3);
  EXPECT_EQ(list.Count(), 3);
}

// Locate returns the first equal index, or -1. A start after the end finds nothing. Sort follows
// the list's Order, and FillSequence writes each index as its value.
TEST(ChartValueList, LocateSortFillExchange) {
  TChartValueList list(nullptr, "Y");
  for (double v : {1.0, 2.0, 2.0}) list.AddChartValue(v);
  EXPECT_EQ(list.Locate(2.0), 1);
  EXPECT_EQ(list.Locate(3.0), -1);
  EXPECT_EQ(list.Locate(2.0, 2, 1), -1);
  list.Exchange(0, 2);
  EXPECT_EQ(Values(list), (std::vector<double>{2, 2, 1}));
  list.SetOrder(loDescending);
  list.SetValue(0, 0);
  list.Sort();
  EXPECT_EQ(Values(list), (std::vector<double>{2, 1, 0}));
  list.FillSequence();
  EXPECT_EQ(Values(list), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(list.ValueToString(1), "1");
}

// Assign takes order, date-time and value source, but keeps the target's own name and values.
TEST(ChartValueList, AssignCopiesSettingsNotValues) {
  TChartValueList a(nullptr, "A"), b(nullptr, "B");
  a.SetOrder(loDescending);
  a.SetDateTime(true);
  a.SetValueSource("Field");
  a.AddChartValue(9);
  b.AddChartValue(1);
  b.Assign(&a);
  EXPECT_EQ(b.Order(), loDescending);
  EXPECT_TRUE(b.DateTime());
  EXPECT_EQ(b.ValueSource(), "Field");
  EXPECT_EQ(b.Name(), "B");
  EXPECT_EQ(Values(b), (std::vector<double>{1}));
}

// InitDateTime changes the default too, so the flag only counts as stored once SetDateTime moves
// it away from that default.
TEST(ChartValueList, DateTimeIsStoredOnlyWhenItDiffersFromItsDefault) {
  TChartValueList list(nullptr, "X");
  EXPECT_FALSE(list.IsDateTimeStored());
  list.InitDateTime(true);
  EXPECT_FALSE(list.IsDateTimeStored());
  list.SetDateTime(false);
  EXPECT_TRUE(list.IsDateTimeStored());
}

// A multiplier of 1.0 is silent. Any other value reports the error through the UI.
TEST(ChartValueList, ObsoleteMultiplierTellsTheUser) {
  test::ScriptedUi ui;
  TChartValueList list(nullptr, "Y");
  list.ReadMultiplier(1.0);
  EXPECT_TRUE(ui.messages.empty());
  ui.expectMessage("Error: Multiplier property is obsolete.\rModify VodDefs.inc (enable Multiplier) and recompile.");
  list.ReadMultiplier(2.0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
}

}  // namespace
}  // namespace lt
