#pragma once
// What the cursor shows: the time of its epoch, per chart the foot and value-label
// texts for the channel's value there, and where the cursor line and the two marker
// lines go on each chart.

#include <cstdint>
#include <string>

namespace lt {

struct ChannelRecord;
struct PageBins;

struct SlotReadout {
  std::string foot;        // the chart's foot title, left under the chart
  std::string valueLabel;  // the value label beside the chart
};

// The read-out of one channel at epoch e. An invalid epoch, or one the channel does not
// hold, reads "No Data"; a measured channel its value ("< 19 C" below 19 for
// temperature); a two-state channel "Event", "Asleep" or "Awake" by its type.
SlotReadout ReadCursor(const ChannelRecord& channel, bool numeric, std::int64_t epoch);

// A line shape from (x0, y0) to (x1, y1) in axis values.
struct ShapeLine {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;

  bool operator==(const ShapeLine&) const = default;
};

// The cursor line: one bin either side of the cursor's bin, over the whole left axis.
ShapeLine CursorShape(const PageBins& bins, std::int32_t cursorOffset, double leftMin, double leftMax);

struct MarkerShape {
  bool active = false;
  ShapeLine line;

  bool operator==(const MarkerShape&) const = default;
};

// A marker line over the upper half of the left axis, or inactive when the marker is
// unset or off the page.
MarkerShape MarkerShapeFor(std::int32_t markerEpoch, std::int32_t pageStart, std::int32_t pageLength,
                           const PageBins& bins, double leftMax);

}  // namespace lt
