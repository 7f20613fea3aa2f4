/*
 * Keeps the ordered list of components feeding a series, and the base of components that load
 * points into one series. The list appends nothing itself; additions and removals go through the
 * owner series, and Clear first unlinks the owner from source series before dropping each source.
 * A series source tracks its series through free notification. Activating it calls Load,
 * deactivating clears the series unless KeepPoints is set, and when the series is destroyed the
 * source forgets it and turns inactive.
 */
#include "charting/engine/data_sources.h"

#include <algorithm>

#include "charting/engine/series.h"

namespace lt {

// ---- TDataSourcesList ----

int TDataSourcesList::IndexOf(const TComponent* Value) const {
  // Linear search by pointer, giving -1 when Value is absent.
  const auto found = std::find(FItems.begin(), FItems.end(), Value);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

// The owner series performs the addition, and its result is returned as is.
int TDataSourcesList::Add(TComponent* Value) { return FOwner->InternalSetDataSource(Value, false); }

// std::erase drops every occurrence of Value, not just the first.
void TDataSourcesList::Remove(const TComponent* Value) { std::erase(FItems, Value); }

void TDataSourcesList::Clear() {
  // Source series are told to stop notifying the owner before the list is emptied.
  for (TComponent* source : FItems)
    if (auto* series = dynamic_cast<TChartSeries*>(source)) series->RemoveLinkedSeries(FOwner);
  // The list is empty before the owner hears of each source, so it asks nothing of it.
  const std::vector<TComponent*> removed = std::exchange(FItems, {});
  for (TComponent* source : removed) FOwner->InternalRemoveDataSource(source);
  // A series with manual data keeps its points after losing its sources.
  if (!FOwner->HasManualData) FOwner->Clear();
}

// ---- TVodSeriesSource ----

TVodSeriesSource::TVodSeriesSource(TComponent* AOwner) : TComponent(AOwner) {}

// Destroying() comes before Close(), whose guard skips SetActive once destruction is under way.
TVodSeriesSource::~TVodSeriesSource() {
  Destroying();
  Close();
}

void TVodSeriesSource::SetActive(bool Value) {
  if (FActive == Value) return;
  if (FSeries) {
    if (Value) {
      // While a form is read, loading waits for Loaded, which calls Refresh.
      if (!HasState(csLoading)) Load();
    } else if (!HasState(csDestroying) && !FSeries->HasState(csDestroying) && !KeepPoints) {
      FSeries->Clear();
    }
  }
  FActive = Value;
}

void TVodSeriesSource::Close() {
  if (!HasState(csLoading) && !HasState(csDestroying)) SetActive(false);
}

void TVodSeriesSource::Refresh() {
  if (FActive && !HasState(csLoading)) Load();
}

void TVodSeriesSource::SetSeries(TChartSeries* Value) {
  if (FSeries == Value) return;
  // Closing first lets the old series be cleared, unless KeepPoints is set, while it is still
  // bound.
  Close();
  TChartSeries* old = FSeries;
  if (old) RemoveFreeNotification(old);
  FSeries = Value;
  if (Value) {
    FreeNotification(Value);
    Value->SetDataSource(this);
  } else if (old && old->DataSource() == this) {
    old->SetDataSource(nullptr);
  }
}

bool TVodSeriesSource::HasSeries(const TChartSeries* Value) const {
  const TComponent* source = Value ? Value->DataSource() : nullptr;
  // Any source whose class name matches this one's counts, not only this instance.
  return source && source->ClassName() == ClassName();
}

void TVodSeriesSource::Loaded() {
  TComponent::Loaded();
  Refresh();
}

void TVodSeriesSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FSeries) {
    // The series is going: nothing of it may be touched any more.
    FSeries = nullptr;
    // FActive is reset directly, because SetActive would touch the series that is going.
    FActive = false;
  }
}

// A function-local static, created on the first call and shared afterwards.
std::vector<TVodSeriesSourceClass>& VodSources() {
  static std::vector<TVodSeriesSourceClass> sources;
  return sources;
}

}  // namespace lt
