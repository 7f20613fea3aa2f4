/*
 * Stores one quantity of a series in a vector whose size is the capacity, while FCount counts the
 * values in use; Grow enlarges the vector in steps of VodDefaultCapacity and never shrinks it.
 * Most changes set FStatsStale, and the first read of MaxValue, MinValue, Total, TotalABS or Range
 * after that recomputes all four figures in one pass. AddChartValue keeps the list in Order by
 * scanning back from the end, which is cheap when values arrive nearly in order. SetValue,
 * Exchange and FillSequence also report veModify to the owning series, and TChartValueLists
 * deletes the lists it holds on Clear.
 */
#include "charting/engine/value_list.h"

#include <algorithm>
#include <cmath>

#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/engine/series_messages.h"
#include "charting/utils/number_format.h"
#include "charting/utils/vod_sort.h"

namespace lt {

// Growth step of every value list; Grow treats a value below 1 as 1.
int VodDefaultCapacity = 1000;

namespace {

void CheckIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

}  // namespace

// ClearValues starts the list with no storage and stale statistics.
TChartValueList::TChartValueList(TChartSeries* AOwner, const std::string& AName) : FName(AName), FOwner(AOwner) {
  if (FOwner) FOwner->ValuesList().Add(this);
  ClearValues();
}

TChartValueList::~TChartValueList() { ClearValues(); }

void TChartValueList::Assign(const TPersistent* Source) {
  if (auto* other = dynamic_cast<const TChartValueList*>(Source)) {
    FOrder = other->FOrder;
    FDateTime = other->FDateTime;
    FValueSource = other->FValueSource;
  } else {
    TPersistent::Assign(Source);
  }
}

// Capacity rises by whole steps until it covers Needed: with a step of 1000, capacity 0 and Needed
// 1 give 1000, and capacity 1000 and Needed 2500 give 3000.
void TChartValueList::Grow(int Needed) {
  if (Capacity() >= Needed) return;
  const int step = std::max(VodDefaultCapacity, 1);
  int capacity = Capacity();
  while (capacity < Needed) capacity += step;
  FValue.resize(capacity);
}

// A value that keeps the order is appended; otherwise the scan passes only values that are
// strictly greater (or strictly smaller when descending), so the new value lands behind equal
// ones: ascending [1,3,3,5] with TempValue 3 stops at index 2 and inserts at 3.
int TChartValueList::AddChartValue() {
  const int n = FCount;
  int index = n;
  if (n > 0) {
    if (FOrder == loAscending && TempValue < FValue[n - 1]) {
      int i = n - 1;
      while (i >= 0 && FValue[i] > TempValue) --i;
      index = i + 1;
    } else if (FOrder == loDescending && TempValue > FValue[n - 1]) {
      int i = n - 1;
      while (i >= 0 && FValue[i] < TempValue) --i;
      index = i + 1;
    }
  }
  InsertChartValue(index, TempValue);
  return index;
}

int TChartValueList::AddChartValue(double Value) {
  TempValue = Value;
  return AddChartValue();
}

void TChartValueList::InsertChartValue(int ValueIndex, double Value) {
  if (ValueIndex < 0 || ValueIndex > FCount)
    throw EListError("List index out of bounds (" + std::to_string(ValueIndex) + ")");
  // Room for one more value must exist before the tail is shifted one place right.
  Grow(FCount + 1);
  std::copy_backward(FValue.begin() + ValueIndex, FValue.begin() + FCount, FValue.begin() + FCount + 1);
  FValue[ValueIndex] = Value;
  ++FCount;
  FStatsStale = true;
}

void TChartValueList::Delete(int ValueIndex) {
  CheckIndex(ValueIndex, FCount);
  // The tail moves one place left; the slot freed at the end keeps its old content and the
  // capacity is unchanged.
  std::copy(FValue.begin() + ValueIndex + 1, FValue.begin() + FCount, FValue.begin() + ValueIndex);
  --FCount;
  FStatsStale = true;
}

void TChartValueList::Delete(int Start, int Quantity) {
  // The sum is widened to long long so a large Start plus Quantity cannot overflow int before the
  // comparison.
  VodAssert(static_cast<long long>(Start) + Quantity - 1 < FCount, "Quantity of data to delete must be less than Count.");
  if (Start < 0 || Quantity < 0) throw EListError("List index out of bounds (" + std::to_string(Start) + ")");
  std::copy(FValue.begin() + Start + Quantity, FValue.begin() + FCount, FValue.begin() + Start);
  FCount -= Quantity;
  FStatsStale = true;
}

void TChartValueList::ClearValues() {
  // Releases the storage, so Capacity becomes 0 until the next Grow.
  FValue = {};
  FCount = 0;
  FStatsStale = true;
}

void TChartValueList::SetValue(int Index, double AValue) {
  FValue[Index] = AValue;
  FStatsStale = true;
  NotifyOwner(Index);
}

int TChartValueList::Count() const {
  // The message is made only when the check fails: Count is read for every point drawn.
  if (FCount > Capacity())
    throw EAssertionFailed("ValueList Count (" + std::to_string(FCount) + ") greater than array length (" +
                           std::to_string(Capacity()) + ").");
  return FCount;
}

void TChartValueList::SetCount(int Value) {
  VodAssert(Value >= 0, "ValueList Count must be greater than zero.");
  // Room for the new count, so a count never names values that do not exist.
  Grow(Value);
  FCount = Value;
  FStatsStale = true;
}

// Every statistics getter goes through here, so a run of changes costs a single recalculation.
void TChartValueList::CheckStats() {
  if (FStatsStale) RecalcStats();
}

double TChartValueList::MaxValue() {
  CheckStats();
  return FMaxValue;
}

double TChartValueList::MinValue() {
  CheckStats();
  return FMinValue;
}

double TChartValueList::Total() {
  CheckStats();
  return FTotal;
}

double TChartValueList::TotalABS() {
  CheckStats();
  return FTotalABS;
}

double TChartValueList::Range() {
  CheckStats();
  return FMaxValue - FMinValue;
}

// Stale figures are recomputed first, so the pending recalculation does not overwrite the value
// set here; any later change recomputes and replaces it.
void TChartValueList::SetTotalABS(double Value) {
  CheckStats();
  FTotalABS = Value;
}

void TChartValueList::RecalcStats() {
  if (FCount < 1) {
    FMinValue = FMaxValue = FTotal = FTotalABS = 0;
    FStatsStale = false;
  } else {
    RecalcStats(0);
  }
}

// A StartIndex above 0 extends figures that must already cover indexes 0..StartIndex-1; values
// before it are not read again.
void TChartValueList::RecalcStats(int StartIndex) {
  if (StartIndex == 0) {
    if (FCount < 1) {
      RecalcStats();
      return;
    }
    FMinValue = FMaxValue = FTotal = FValue[0];
    FTotalABS = std::fabs(FValue[0]);
    StartIndex = 1;
  }
  for (int i = StartIndex; i < FCount; ++i) {
    const double v = FValue[i];
    // Min and max both start at the first value, so a value below the minimum can never also be
    // above the maximum.
    if (v < FMinValue) FMinValue = v;
    else if (v > FMaxValue) FMaxValue = v;
    FTotal += v;
    FTotalABS += std::fabs(v);
  }
  FStatsStale = false;
}

int TChartValueList::Locate(double Value) const { return Locate(Value, 0, FCount - 1); }

// A linear search for exact equality over the clamped range; it does not use Order.
int TChartValueList::Locate(double Value, int FirstIndex, int LastIndex) const {
  FirstIndex = std::max(FirstIndex, 0);
  LastIndex = std::min(LastIndex, FCount - 1);
  for (int i = FirstIndex; i <= LastIndex; ++i)
    if (FValue[i] == Value) return i;
  return -1;
}

void TChartValueList::Exchange(int Index1, int Index2) {
  std::swap(FValue[Index1], FValue[Index2]);
  FStatsStale = true;
  NotifyOwner(Index1);
}

void TChartValueList::FillSequence() {
  for (int i = 0; i < FCount; ++i) FValue[i] = i;
  FStatsStale = true;
  NotifyOwner(0);
}

// Rotating keeps the same values, so the statistics are left valid.
void TChartValueList::Scroll() {
  if (FCount > 1) std::rotate(FValue.begin(), FValue.begin() + 1, FValue.begin() + FCount);
}

void TChartValueList::Sort() {
  if (FOrder == loNone) return;
  // The comparison reads this list only, but with an owner each swap goes through the series so
  // that all of its lists move together.
  VodSort(
      0, FCount - 1, [this](int a, int b) { return CompareValueIndex(a, b); },
      [this](int a, int b) {
        if (FOwner) FOwner->SwapValueIndex(a, b);
        else std::swap(FValue[a], FValue[b]);
      });
  FStatsStale = true;
}

int TChartValueList::CompareValueIndex(int a, int b) const {
  const int result = FValue[a] < FValue[b] ? -1 : (FValue[a] > FValue[b] ? 1 : 0);
  // Negating the ascending result gives the descending order.
  return FOrder == loDescending ? -result : result;
}

std::string TChartValueList::ValueToString(int Index) const { return FloatToStr(FValue[Index]); }

// The value is only checked and never stored.
void TChartValueList::ReadMultiplier(double Value) {
  if (Value != 1.0)
    ShowMessageUser("Error: Multiplier property is obsolete.\rModify VodDefs.inc (enable Multiplier) and recompile.");
}

void TChartValueList::SetDateTime(bool Value) {
  // With an owner the change goes through the series; without one the field is set directly.
  if (FOwner) FOwner->SetBooleanProperty(FDateTime, Value);
  else FDateTime = Value;
}

void TChartValueList::InitDateTime(bool Value) {
  FDateTime = Value;
  FDefaultDateTime = Value;
}

void TChartValueList::SetValueSource(const std::string& Value) {
  // An unchanged source does not ask the owner to check its data source again.
  if (FValueSource == Value) return;
  FValueSource = Value;
  if (FOwner) FOwner->CheckDataSource();
}

void TChartValueList::NotifyOwner(int Index) {
  if (FOwner) FOwner->NotifyValue(veModify, Index);
}

void TChartValueLists::Remove(TChartValueList* List) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), List), FItems.end());
}

int TChartValueLists::IndexOf(const TChartValueList* List) const {
  const auto found = std::find(FItems.begin(), FItems.end(), List);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TChartValueLists::Clear() {
  // The collection owns its lists: each one is deleted here, and destroying a list by itself does
  // not remove it from this collection.
  for (TChartValueList* list : FItems) delete list;
  FItems.clear();
}

}  // namespace lt
