/*
 * Named groups of series, each a list of series it does not own, whose shown or hidden state is
 * worked out from the series and pushed back to them. The owned collection of groups finds a group
 * by series or by name, and it can drop a series from every group.
 */
#include "charting/chart/series_groups.h"

#include <algorithm>

#include "charting/engine/series.h"
#include "platform/classes/component.h"

namespace lt {

TSeriesGroup::TSeriesGroup(TCollection* Collection) : TCollectionItem(Collection) {
  // A null collection gives the name Group0.
  FName = "Group" + std::to_string(Collection ? Collection->Count() : 0);
}

TSeriesGroupActive TSeriesGroup::Active() const {
  const auto& items = FSeries.Items();
  const auto active = std::count_if(items.begin(), items.end(), [](const TChartSeries* s) { return s->Active(); });
  // An empty group counts as active, because zero active series out of zero items equals the size.
  if (active == static_cast<std::ptrdiff_t>(items.size())) return gaYes;
  return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive Value) {
  // Any other value sets every series of the group at once; for example, gaNo on a partly active
  // group deactivates all of them.
  if (Value == gaSome || Value == Active()) return;
  FSeries.SetAllActive(Value == gaYes);
}

void TSeriesGroup::Assign(const TPersistent* Source) {
  if (const auto* group = dynamic_cast<const TSeriesGroup*>(Source)) {
    FName = group->FName;
    FSeries = group->FSeries;
    return;
  }
  TCollectionItem::Assign(Source);
}

TSeriesGroups::TSeriesGroups(TPersistent* AOwner)
    : TOwnedCollection(AOwner, [](TCollection* Collection) { return new TSeriesGroup(Collection); }) {}

int TSeriesGroups::Contains(const TChartSeries* ASeries) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Series().IndexOf(ASeries) >= 0) return i;
  return -1;
}

TSeriesGroup* TSeriesGroups::FindByName(const std::string& AName, bool CaseSensitive) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& name = Items(i)->Name();
    if (CaseSensitive ? name == AName : SameText(name, AName)) return Items(i);
  }
  return nullptr;
}

void TSeriesGroups::RemoveSeries(const TChartSeries* ASeries) {
  for (int i = 0; i < Count(); ++i) Items(i)->Series().Remove(ASeries);
}

}  // namespace lt
