#pragma once
// The axes of an axis panel: the list of every axis in creation order (the six built-in
// axes, then the custom axes) and the collection that owns the custom axes.

#include <vector>

#include "charting/engine/axis_panel.h"
#include "platform/classes/collection.h"

namespace lt {

class TChartAxis;
class TCustomAxisPanel;

class TChartAxes {
public:
  explicit TChartAxes(TCustomAxisPanel* Panel) : FPanel(Panel) {}
  ~TChartAxes();
  TChartAxes(const TChartAxes&) = delete;
  TChartAxes& operator=(const TChartAxes&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TChartAxis* Get(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
  int IndexOf(const TChartAxis* Axis) const;
  // An axis joins the list when it is created and leaves it when it is destroyed.
  void Add(TChartAxis* Axis) { FItems.push_back(Axis); }
  void Remove(const TChartAxis* Axis);

  TChartAxis* LeftAxis() const;
  TChartAxis* TopAxis() const;
  TChartAxis* RightAxis() const;
  TChartAxis* BottomAxis() const;
  TChartAxis* DepthAxis() const;
  TChartAxis* DepthTopAxis() const;
  // The panel's AxisBehind and AxisVisible.
  bool Behind() const;
  void SetBehind(bool Value);
  bool Visible() const;
  void SetVisible(bool Value);
  // Value-to-pixel without the clamp; every axis chooses its routine again.
  bool FastCalc() const { return FFastCalc; }
  void SetFastCalc(bool Value);
  // Every axis back to automatic scales.
  void Reset();
  void Hide() { SetVisible(false); }
  // Frees every axis, then empties the list.
  void Clear();
  // The room an axis' labels take, given the room they ask for (none: as asked). Nothing
  // in this program sets it.
  TAxisLabelsSizeHook LabelsSizeHook;

private:
  TCustomAxisPanel* FPanel;
  bool FFastCalc = false;
  std::vector<TChartAxis*> FItems;
};

// The custom axes; each is also in the panel's axes list.
class TChartCustomAxes : public TOwnedCollection {
public:
  explicit TChartCustomAxes(TCustomAxisPanel* Panel);

  TChartAxis* Get(int Index) const;
  // Assigns Value into the axis at Index.
  void Put(int Index, const TChartAxis* Value);
  TChartAxis* Add();
  // Every custom axis whose master is Axis takes Axis' current bounds.
  void ResetScales(TChartAxis* Axis);
};

}  // namespace lt
