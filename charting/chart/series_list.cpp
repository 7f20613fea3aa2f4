/*
 * These are plain vector operations over series pointers, and lookups go by pointer identity. The
 * panel's list adds a groups collection that it owns, created with the panel as that collection's
 * owner.
 */
#include "charting/chart/series_list.h"

#include <algorithm>
#include <utility>

#include "charting/chart/custom_axis_panel.h"
#include "charting/chart/series_groups.h"
#include "charting/engine/series.h"

namespace lt {

int TCustomSeriesList::IndexOf(const TChartSeries* Series) const {
  const auto found = std::find(FItems.begin(), FItems.end(), Series);
  // This is the first position holding Series, so Remove takes out only one copy of a series that
  // is listed twice.
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TCustomSeriesList::Delete(int Index) { FItems.erase(FItems.begin() + Index); }

void TCustomSeriesList::Remove(const TChartSeries* Series) {
  const int index = IndexOf(Series);
  if (index >= 0) Delete(index);
}

void TCustomSeriesList::Exchange(int A, int B) {
  std::swap(FItems[static_cast<std::size_t>(A)], FItems[static_cast<std::size_t>(B)]);
}

void TCustomSeriesList::ClearValues() {
  for (TChartSeries* series : FItems) series->Clear();
}

bool TCustomSeriesList::AllActive() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const TChartSeries* s) { return s->Active(); });
}

void TCustomSeriesList::SetAllActive(bool Value) {
  for (TChartSeries* series : FItems) series->SetActive(Value);
}

TChartSeriesList::TChartSeriesList(TCustomAxisPanel* Panel) : FPanel(Panel) {
  // The list owns the groups collection through unique_ptr and frees it with the list, while the
  // panel is passed as the collection's owner.
  FGroups = std::make_unique<TSeriesGroups>(static_cast<TPersistent*>(Panel));
}

TChartSeriesList::~TChartSeriesList() = default;

void TChartSeriesList::SetGroups(const TSeriesGroups* Value) { FGroups->Assign(Value); }

TSeriesGroup* TChartSeriesList::AddGroup(const std::string& Name) {
  TSeriesGroup* group = FGroups->Add();
  group->SetName(Name);
  return group;
}

// Only the groups are copied; the series items of Source are not.
void TChartSeriesList::Assign(const TChartSeriesList& Source) { SetGroups(Source.FGroups.get()); }

}  // namespace lt
