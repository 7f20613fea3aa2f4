#pragma once
// One quantity of a series (X, Y or a further one): a growable array of doubles kept in
// an order, with statistics computed on first read after a change.

#include <string>
#include <vector>

#include "platform/classes/persistent.h"

namespace lt {

class TChartSeries;

enum TChartListOrder { loNone, loAscending, loDescending };

class TChartValueList : public TPersistent {
public:
  // Appends itself to AOwner's value lists when an owner is given.
  TChartValueList(TChartSeries* AOwner, const std::string& AName);
  ~TChartValueList() override;
  TChartValueList(const TChartValueList&) = delete;
  TChartValueList& operator=(const TChartValueList&) = delete;

  // Copies order, date-time flag and value source of another value list (not the name,
  // not the values).
  void Assign(const TPersistent* Source) override;

  // Inserts TempValue where Order puts it (behind equal values) and returns its index.
  virtual int AddChartValue();
  int AddChartValue(double Value);
  // Inserts Value at ValueIndex (0..Count), without looking at the order.
  virtual void InsertChartValue(int ValueIndex, double Value);
  // EListError for an index outside 0..Count-1.
  virtual void Delete(int ValueIndex);
  // Removes Quantity values from Start; EAssertionFailed when they run past the end.
  void Delete(int Start, int Quantity);
  // Count 0 and the storage released.
  virtual void ClearValues();

  // Values are not range-checked: callers keep indexes within 0..Count-1.
  double Value(int Index) const { return FValue[Index]; }
  double operator[](int Index) const { return FValue[Index]; }
  // Overwrites a value and tells the owner (veModify).
  void SetValue(int Index, double AValue);
  double First() const { return FValue[0]; }
  double Last() const { return FValue[FCount - 1]; }
  int Count() const;
  void SetCount(int Value);
  int Capacity() const { return static_cast<int>(FValue.size()); }
  // The storage, for the engine's loops over many values.
  const double* Values() const { return FValue.data(); }
  double* Values() { return FValue.data(); }

  double MaxValue();
  double MinValue();
  double Total();
  double TotalABS();
  double Range();
  // The read functions of the Value, MaxValue, MinValue, Total and TotalABS properties
  // under the names the series types call them by.
  double GetValue(int Index) const { return FValue[Index]; }
  double GetMaxValue() { return MaxValue(); }
  double GetMinValue() { return MinValue(); }
  double GetTotal() { return Total(); }
  double GetTotalABS() { return TotalABS(); }
  // The pie keeps its own absolute total.
  void SetTotalABS(double Value);
  void RecalcStats();
  // The values were written in place: statistics are recomputed on their next read.
  void MarkStatsStale() { FStatsStale = true; }
  // Continues the figures from StartIndex (0: starts them anew).
  void RecalcStats(int StartIndex);

  // First index holding exactly Value, -1 when none.
  int Locate(double Value) const;
  int Locate(double Value, int FirstIndex, int LastIndex) const;

  void Exchange(int Index1, int Index2);
  // Value i := i for every index.
  void FillSequence();
  // The first value moves to the last place; the statistics stay valid.
  void Scroll();
  // Sorts the owner's points by this list when Order is not loNone.
  void Sort();
  int CompareValueIndex(int a, int b) const;

  // The general text of a value (15 significant digits, locale decimal separator).
  std::string ValueToString(int Index) const;
  std::string ToString(int Index) const { return ValueToString(Index); }

  // The obsolete stream property "Multiplier": anything but 1 tells the user that it is
  // no longer supported; the value is not kept.
  void ReadMultiplier(double Value);
  // DateTime, Name, Order and ValueSource; "Multiplier" is only read.
  void GetProperties(TPropList& List) override;
  void DefineProperties(TFiler& Filer) override;

  bool DateTime() const { return FDateTime; }
  void SetDateTime(bool Value);
  // Sets DateTime and its default together.
  void InitDateTime(bool Value);
  // Whether DateTime is written to a stream (it differs from its default).
  bool IsDateTimeStored() const { return FDateTime != FDefaultDateTime; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  TChartListOrder Order() const { return FOrder; }
  void SetOrder(TChartListOrder Value) { FOrder = Value; }
  TChartSeries* Owner() const { return FOwner; }
  const std::string& ValueSource() const { return FValueSource; }
  void SetValueSource(const std::string& Value);

  // The value that the next AddChartValue() inserts.
  double TempValue = 0;

private:
  void Grow(int Needed);
  void NotifyOwner(int Index);
  void CheckStats();

  int FCount = 0;
  bool FDateTime = false;
  bool FDefaultDateTime = false;
  double FMaxValue = 0;
  double FMinValue = 0;
  std::string FName;
  TChartListOrder FOrder = loNone;
  TChartSeries* FOwner = nullptr;
  double FTotal = 0;
  double FTotalABS = 0;
  std::string FValueSource;
  bool FStatsStale = true;
  std::vector<double> FValue;
};

// The value lists of one series, X first and Y second.
class TChartValueLists {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TChartValueList* Get(int Index) const { return FItems[Index]; }
  TChartValueList* operator[](int Index) const { return FItems[Index]; }
  void Add(TChartValueList* List) { FItems.push_back(List); }
  void Remove(TChartValueList* List);
  int IndexOf(const TChartValueList* List) const;
  void Put(int Index, TChartValueList* List) { FItems[Index] = List; }
  // Destroys every list, in index order, then empties itself.
  void Clear();

private:
  std::vector<TChartValueList*> FItems;
};

}  // namespace lt
