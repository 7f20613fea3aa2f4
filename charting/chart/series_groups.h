#pragma once
// Series groups: named sets of series of one chart that are shown or hidden together.

#include <string>
#include <vector>

#include "charting/chart/series_list.h"
#include "platform/classes/collection.h"

namespace lt {

enum TSeriesGroupActive { gaYes, gaNo, gaSome };

class TSeriesGroup : public TCollectionItem {
public:
  // Joins Collection, named "Group" and the collection's item count ("Group1" first).
  explicit TSeriesGroup(TCollection* Collection);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  // The series of the group (not owned by it).
  TCustomSeriesList& Series() { return FSeries; }
  const TCustomSeriesList& Series() const { return FSeries; }
  void SetSeries(const TCustomSeriesList& Value) { FSeries = Value; }
  bool IsSeriesStored() const { return FSeries.Count() > 0; }
  void Add(TChartSeries* ASeries) { FSeries.Add(ASeries); }

  // gaYes when the group is empty or every series is active, gaNo when none is, else
  // gaSome. Setting gaSome, or the state the group is in, changes nothing.
  TSeriesGroupActive Active() const;
  void SetActive(TSeriesGroupActive Value);
  void Show() { SetActive(gaYes); }
  void Hide() { SetActive(gaNo); }

  // From another group: its name and the same series.
  void Assign(const TPersistent* Source) override;
  // Name and Active; the series stream by name ("Series") and are found again once the
  // chart's series are read (LinkSeries).
  void GetProperties(TPropList& List) override;
  void DefineProperties(TFiler& Filer) override;
  // Adds the series of Chart named in the stream.
  void LinkSeries(const TCustomSeriesList& ChartSeries);

private:
  std::string FName;
  TCustomSeriesList FSeries;
  std::vector<std::string> FSeriesNames;
};

class TSeriesGroups : public TOwnedCollection {
public:
  explicit TSeriesGroups(TPersistent* AOwner);

  TSeriesGroup* Items(int Index) const { return static_cast<TSeriesGroup*>(TCollection::Items(Index)); }
  void Put(int Index, const TSeriesGroup* Value) { Items(Index)->Assign(Value); }
  TSeriesGroup* Add() { return static_cast<TSeriesGroup*>(TCollection::Add()); }
  // The index of the first group holding ASeries, or -1.
  int Contains(const TChartSeries* ASeries) const;
  // The first group of that name (compared in upper case unless CaseSensitive), or none.
  TSeriesGroup* FindByName(const std::string& AName, bool CaseSensitive) const;
  // Takes ASeries out of every group.
  void RemoveSeries(const TChartSeries* ASeries);
};

}  // namespace lt
