#pragma once
// What feeds a series with points: the list of its data sources (other series, or
// series-source components that load points from elsewhere), and the base of those
// series-source components.

#include <functional>
#include <string>
#include <vector>

#include "platform/classes/component.h"

namespace lt {

class TChartSeries;
class TCustomAxisPanel;

// The components that feed one series, in order; entry 0 is the series' DataSource.
class TDataSourcesList {
public:
  explicit TDataSourcesList(TChartSeries* AOwner) : FOwner(AOwner) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  TComponent* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  TComponent* operator[](int Index) const { return Get(Index); }
  int IndexOf(const TComponent* Value) const;
  const std::vector<TComponent*>& Items() const { return FItems; }
  TChartSeries* Owner() const { return FOwner; }

  // Adds Value and keeps the other sources; the index of Value, -1 when it was there.
  int Add(TComponent* Value);
  // Unlinks the owner from its source series, empties the list (the owner lets go of
  // each source) and, unless the owner holds points of its own, clears its points.
  void Clear();

  // The plain list operations the owner series uses.
  void Append(TComponent* Value) { FItems.push_back(Value); }
  void Remove(const TComponent* Value);

private:
  TChartSeries* FOwner;
  std::vector<TComponent*> FItems;
};

// A component that loads points into a series from elsewhere (a file, a database). The
// kinds of source override Load; the base loads nothing.
class TVodSeriesSource : public TComponent {
public:
  explicit TVodSeriesSource(TComponent* AOwner);
  ~TVodSeriesSource() override;

  bool Active() const { return FActive; }
  // Activating loads the series (not while a form is read); deactivating clears it
  // unless KeepPoints is set or something is being destroyed.
  virtual void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close();
  // Loads again when active.
  void Refresh();
  // Deactivating leaves the series' points in place.
  bool KeepPoints = false;

  TChartSeries* Series() const { return FSeries; }
  // Binds the source to Value, which takes it as its data source (none: the old series
  // lets go of it).
  void SetSeries(TChartSeries* Value);
  // The series takes the source over (its data-source list does this).
  void AttachSeries(TChartSeries* Value) { FSeries = Value; }

  // Class queries of the kinds of source.
  virtual bool Available(TCustomAxisPanel*) const { return true; }
  virtual std::string Description() const { return {}; }
  virtual std::string Editor() const { return {}; }
  virtual bool HasNew() const { return false; }
  // Value's data source is of this kind of source.
  virtual bool HasSeries(const TChartSeries* Value) const;
  // Whether the chart may feed Series from this source (the chart asks).
  virtual bool IsValidSource(const TChartSeries*) const { return true; }

  void Loaded() override;

protected:
  virtual void Load() {}
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool FActive = false;
  TChartSeries* FSeries = nullptr;
};

// A kind of series source a program makes known, for editors that offer them.
struct TVodSeriesSourceClass {
  std::string Name;
  std::function<TVodSeriesSource*(TComponent* Owner)> Create;
};
// The kinds of series source registered, made on first use.
std::vector<TVodSeriesSourceClass>& VodSources();

}  // namespace lt
