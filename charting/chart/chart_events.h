#pragma once
// Events an axis panel broadcasts to its listeners besides the panel's own: changes of
// its series list and of the current page.

#include "charting/engine/axis_panel.h"
#include "charting/panel/vod_events.h"

namespace lt {

// A series was added, removed or changed; none for a swap of two series.
class TVodSeriesEvent : public TVodEvent {
public:
  TChartSeriesEvent Event = seAdd;
  TCustomChartSeries* Series = nullptr;
};

// The current page or the points per page changed.
class TChartChangePage : public TVodEvent {};

}  // namespace lt
