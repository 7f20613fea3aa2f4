// How a series is linked to what feeds it: other series (which then tell it of their
// changes), series-source components and a function.

#include <algorithm>

#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/engine/vod_function.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/text_format.h"

namespace lt {

// The first entry of the source list counts as the series' data source; an empty list gives null.
TComponent* TChartSeries::DataSource() const {
  return FDataSources->Count() > 0 ? FDataSources->Get(0) : nullptr;
}

// A non-null value replaces every other source, because InternalSetDataSource runs with
// ClearOthers set. Null removes only the first source, and removing the first source empties the
// whole list.
void TChartSeries::SetDataSource(TComponent* Value) {
  if (Value)
    InternalSetDataSource(Value, true);
  else if (TComponent* current = DataSource())
    InternalRemoveDataSource(current);
}

// With no function, any series may feed this one; otherwise the function alone decides.
bool TChartSeries::IsValidSeriesSource(TChartSeries* Value) const {
  return !FFunction || FFunction->IsValidSource(Value);
}

// Only another series, never this one, can pass here; a plain component such as a series-source
// fails. It is used when the series has no parent chart.
bool TChartSeries::IsValidDataSource(TComponent* Value) const {
  auto* series = dynamic_cast<TChartSeries*>(Value);
  return Value != this && series && IsValidSeriesSource(series);
}

// Depth-first walk over FLinkedSeries, the series that take their data from this one. The seen
// list makes a series reached by two paths be walked once. Example: if A feeds B and
// A.SetDataSource(B) is asked, B is in A's FLinkedSeries, so this throws.
void TChartSeries::CheckOtherSeries(TChartSeries* Source) const {
  // The series that take their data from this one, and theirs, ... never reach Source.
  std::vector<const TChartSeries*> seen;
  std::vector<const TChartSeries*> pending{this};
  while (!pending.empty()) {
    const TChartSeries* series = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), series) != seen.end()) continue;
    seen.push_back(series);
    for (const TChartSeries* linked : series->FLinkedSeries) {
      if (linked == Source) throw ChartException(VodMsg_CircularSeries);
      pending.push_back(linked);
    }
  }
}

// Returns the new source's index, or -1 for null or for a source already in the list. Invalid
// sources throw. The parent chart judges validity when there is one, otherwise IsValidDataSource
// does.
int TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearOthers) {
  if (!Value) return -1;
  if (FParentChart) {
    if (!FParentChart->IsValidDataSource(this, Value)) {
      // The message names the component, or its class when the name is empty.
      const std::string name = Value->Name().empty() ? Value->ClassName() : Value->Name();
      throw ChartException(VodFormat(VodMsg_SeriesInvDataSource, {name}));
    }
  } else if (!IsValidDataSource(Value)) {
    throw ChartException(VodMsg_SeriesSetDataSource);
  }
  if (FDataSources->IndexOf(Value) != -1) return -1;
  // A chain back to this series would feed itself for ever, on a chart or off one.
  if (auto* series = dynamic_cast<TChartSeries*>(Value)) CheckOtherSeries(series);
  // While loading, sources accumulate, so a stored list of several sources is rebuilt whole
  // instead of each one replacing the last.
  if (ClearOthers && !HasState(csLoading)) FDataSources->Clear();
  const int index = InternalAddDataSource(Value);
  CheckDataSource();
  return index;
}

// Appends with no validation and returns the new last index. HasManualData is cleared because the
// points now come from the source.
int TChartSeries::InternalAddDataSource(TComponent* Value) {
  if (!Value) return -1;
  FDataSources->Append(Value);
  HasManualData = false;
  // A feeding series records this one among its links, which CheckOtherSeries walks. Any other
  // component gets a free notification instead.
  if (auto* series = dynamic_cast<TChartSeries*>(Value)) {
    series->AddLinkedSeries(this);
  } else {
    FreeNotification(Value);
    // A series-source serves one series at a time, so it is closed and detached from its old
    // series. Ownership moves too if the old series owned it. The source is reopened only if it
    // was active before.
    if (auto* source = dynamic_cast<TVodSeriesSource*>(Value); source && source->Series() != this) {
      const bool wasActive = source->Active();
      TChartSeries* old = source->Series();
      if (old) {
        source->Close();
        if (source->Owner() == old) {
          old->RemoveComponent(source);
          InsertComponent(source);
        }
        old->RemoveDataSource(source);
      }
      source->AttachSeries(this);
      source->FreeNotification(this);
      if (wasActive) source->Open();
    }
  }
  return FDataSources->Count() - 1;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Value) {
  if (HasState(csDestroying) || !Value) return;
  if (auto* series = dynamic_cast<TChartSeries*>(Value))
    series->RemoveLinkedSeries(this);
  else
    RemoveFreeNotification(Value);
  // The chart is told before the list changes, and only while some source exists.
  if (FParentChart && DataSource()) FParentChart->RemovedDataSource(this, Value);
  if (DataSource() == Value)
    FDataSources->Clear();
  else
    // A later source leaves the list too, or a destroyed one would stay in it.
    FDataSources->Remove(Value);
  CheckDataSource();
}

// The series owns its function. The old one is detached and deleted first, and FFunction is nulled
// during that delete so it never points at the object being destroyed.
void TChartSeries::SetFunction(TVodFunction* Value) {
  if (FFunction == Value) return;
  TVodFunction* old = std::exchange(FFunction, nullptr);
  if (old) {
    old->ForgetParentSeries();
    delete old;
  }
  FFunction = Value;
  if (!Value) return;
  // A function still held by another series is taken from it, so one function never has two
  // parents.
  if (TChartSeries* previous = Value->ParentSeries(); previous && previous != this) previous->ForgetFunction();
  Value->FParent = this;
  HasManualData = false;
  FreeNotification(Value);
  CheckDataSource();
}

// Changing where colours come from re-runs CheckDataSource; SetXLabelsSource does the same for
// labels.
void TChartSeries::SetColorSource(const std::string& Value) {
  if (FColorSource == Value) return;
  FColorSource = Value;
  CheckDataSource();
}

void TChartSeries::SetXLabelsSource(const std::string& Value) {
  if (FXLabelsSource == Value) return;
  FXLabelsSource = Value;
  CheckDataSource();
}

}  // namespace lt
