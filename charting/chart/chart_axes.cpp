/*
 * Keeps the panel's list of axis pointers and the collection of custom axes. The getters for the
 * built-in axes and the behind and visible switches only forward to the panel. The list drives the
 * bulk operations: choosing the calc routine again, returning to automatic scales and freeing
 * every axis. The collection's item factory makes each new item a TChartAxis of the panel.
 */
#include "charting/chart/chart_axes.h"

#include <algorithm>

#include "charting/chart/custom_axis_panel.h"
#include "charting/engine/axis.h"

namespace lt {

TChartAxes::~TChartAxes() { Clear(); }

int TChartAxes::IndexOf(const TChartAxis* Axis) const {
  const auto found = std::find(FItems.begin(), FItems.end(), Axis);
  // -1 when Axis is not in the list.
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TChartAxes::Remove(const TChartAxis* Axis) {
  const int index = IndexOf(Axis);
  // An axis that is not listed is ignored, so removing the same axis twice does nothing the second
  // time.
  if (index >= 0) FItems.erase(FItems.begin() + index);
}

TChartAxis* TChartAxes::LeftAxis() const { return FPanel->LeftAxis(); }
TChartAxis* TChartAxes::TopAxis() const { return FPanel->TopAxis(); }
TChartAxis* TChartAxes::RightAxis() const { return FPanel->RightAxis(); }
TChartAxis* TChartAxes::BottomAxis() const { return FPanel->BottomAxis(); }
TChartAxis* TChartAxes::DepthAxis() const { return FPanel->DepthAxis(); }
TChartAxis* TChartAxes::DepthTopAxis() const { return FPanel->DepthTopAxis(); }

bool TChartAxes::Behind() const { return FPanel->AxisBehind(); }
void TChartAxes::SetBehind(bool Value) { FPanel->SetAxisBehind(Value); }
bool TChartAxes::Visible() const { return FPanel->AxisVisible(); }
void TChartAxes::SetVisible(bool Value) { FPanel->SetAxisVisible(Value); }

void TChartAxes::SetFastCalc(bool Value) {
  FFastCalc = Value;
  // Each axis chooses its value-to-pixel routine again, so the new setting applies at once and not
  // only to axes made later.
  for (TChartAxis* axis : FItems) axis->SetCalcPosValue();
}

void TChartAxes::Reset() {
  for (TChartAxis* axis : FItems) axis->SetAutomatic(true);
}

void TChartAxes::Clear() {
  // Each axis leaves the list as it is destroyed.
  while (!FItems.empty()) {
    TChartAxis* axis = FItems.back();
    delete axis;
    // Remove only compares the pointer value. If the destructor already took the axis out, Remove
    // finds nothing. The loop still ends, because the last item leaves the list either way.
    Remove(axis);
  }
}

// The factory lambda makes every item a TChartAxis of Panel and this collection, which is why Get
// and Add can cast the items back.
TChartCustomAxes::TChartCustomAxes(TCustomAxisPanel* Panel)
    : TOwnedCollection(Panel, [Panel](TCollection* Collection) { return new TChartAxis(Panel, Collection); }) {}

TChartAxis* TChartCustomAxes::Get(int Index) const { return static_cast<TChartAxis*>(Items(Index)); }

// Copies Value's settings into the axis already at Index; the axis object itself stays in place.
void TChartCustomAxes::Put(int Index, const TChartAxis* Value) { Get(Index)->Assign(Value); }

TChartAxis* TChartCustomAxes::Add() { return static_cast<TChartAxis*>(TCollection::Add()); }

// No axis of this library follows another as its master, so no custom axis takes
// another's bounds.
void TChartCustomAxes::ResetScales(TChartAxis*) {}

}  // namespace lt
