#pragma once
// What one page puts into each chart's series: one point per bin of the channel's bin
// maximum, or, for the high-rate channels, a maximum and a minimum point per bin on the
// line series. Every point's x is its bin and its label the time text of the bin's
// first epoch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/colors.h"

namespace lt {

struct ChannelRecord;
struct ChartTimeBase;
struct PageBins;

enum class SeriesKind { Bar, Line };

// Every point and both series' pens are drawn in blue.
inline constexpr TColor kSeriesColour = clBlue;

struct SeriesPoints {
  SeriesKind kind = SeriesKind::Bar;
  std::vector<double> x;
  std::vector<double> y;
  // One per point: a view of the page's bin label (valid until the next page is filled).
  std::vector<std::string_view> labels;
  TColor colour = kSeriesColour;
};

// Types 200..289 and 17: a maximum-minimum pair per bin on the line series.
bool HoldsMinMaxPairs(std::uint16_t type);
// The series that holds a channel's points: lines for the pairs, bars for event types 6
// and 99, else bars in bar mode and lines in line mode.
SeriesKind SeriesKindFor(std::uint16_t type, bool barMode);
// The bin of a point of the series that holds the channel's points; -1 for no point
// (index -1), which half of would otherwise give bin 0.
int BinOfPoint(std::uint16_t type, int pointIndex);

// The time text of each bin's first epoch.
std::vector<std::string> BinLabels(const ChartTimeBase& base, std::int32_t pageStart, const PageBins& bins);

// The points of one channel for the page. A two-state channel plots 1.0 for any
// positive bin.
SeriesPoints FillSlot(const ChannelRecord& channel, bool numeric, bool barMode, std::int32_t pageStart,
                      const PageBins& bins, const std::vector<std::string>& binLabels);

}  // namespace lt
