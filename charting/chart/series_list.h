#pragma once
// The lists of series an axis panel keeps: a plain list of series (which does not own
// them; series are owned components) and the panel's own list, which also holds the
// panel's series groups.

#include <memory>
#include <string>
#include <vector>

namespace lt {

class TChartSeries;
class TCustomAxisPanel;
class TSeriesGroup;
class TSeriesGroups;

class TCustomSeriesList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TChartSeries* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  void Put(int Index, TChartSeries* Value) { FItems[static_cast<std::size_t>(Index)] = Value; }
  TChartSeries* First() const { return FItems.empty() ? nullptr : FItems.front(); }
  TChartSeries* Last() const { return FItems.empty() ? nullptr : FItems.back(); }
  int IndexOf(const TChartSeries* Series) const;
  void Add(TChartSeries* Series) { FItems.push_back(Series); }
  void Delete(int Index);
  // Takes Series off the list; nothing when it is not there.
  void Remove(const TChartSeries* Series);
  void Exchange(int A, int B);
  void Clear() { FItems.clear(); }
  // Every series empties its points.
  void ClearValues();
  // True when every series is active, also for an empty list.
  bool AllActive() const;
  void SetAllActive(bool Value);
  const std::vector<TChartSeries*>& Items() const { return FItems; }

private:
  std::vector<TChartSeries*> FItems;
};

class TChartSeriesList : public TCustomSeriesList {
public:
  explicit TChartSeriesList(TCustomAxisPanel* Panel);
  ~TChartSeriesList();

  TCustomAxisPanel* OwnerPanel() const { return FPanel; }
  TSeriesGroups& Groups() { return *FGroups; }
  void SetGroups(const TSeriesGroups* Value);
  // A new group of that name.
  TSeriesGroup* AddGroup(const std::string& Name);
  // Takes the groups of Source.
  void Assign(const TChartSeriesList& Source);

private:
  TCustomAxisPanel* FPanel;
  std::unique_ptr<TSeriesGroups> FGroups;
};

}  // namespace lt
