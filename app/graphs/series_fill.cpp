/*
 * Turns one channel's held values into chart points for a page. BinLabels is built once per page
 * from the PageBins, and FillSlot then plots each bin's maximum, plus its minimum for pair types.
 * Each point's label is a view into those label strings. SeriesKindFor and BinOfPoint match this
 * layout.
 */
#include "app/graphs/series_fill.h"

#include <span>

#include "app/graphs/chart_times.h"
#include "app/graphs/page_bins.h"
#include "recordings/data_manager.h"

namespace lt {

bool HoldsMinMaxPairs(std::uint16_t type) { return (type >= 200 && type <= 289) || type == 17; }

SeriesKind SeriesKindFor(std::uint16_t type, bool barMode) {
  if (HoldsMinMaxPairs(type)) return SeriesKind::Line;
  if (type == 6 || type == 99) return SeriesKind::Bar;
  return barMode ? SeriesKind::Bar : SeriesKind::Line;
}

int BinOfPoint(std::uint16_t type, int pointIndex) {
  if (pointIndex < 0) return -1;
  return HoldsMinMaxPairs(type) ? pointIndex / 2 : pointIndex;
}

std::vector<std::string> BinLabels(const ChartTimeBase& base, std::int32_t pageStart, const PageBins& bins) {
  std::vector<std::string> labels;
  labels.reserve(static_cast<std::size_t>(bins.pointsPerPage));
  for (int b = 0; b < bins.pointsPerPage; ++b)
    labels.push_back(EpochTimeText(base, std::int64_t(pageStart) + bins.edges[static_cast<std::size_t>(b)]));
  return labels;
}

SeriesPoints FillSlot(const ChannelRecord& channel, bool numeric, bool barMode, std::int32_t pageStart,
                      const PageBins& bins, const std::vector<std::string>& binLabels) {
  const std::uint16_t type = channel.header.type;
  const bool pairs = HoldsMinMaxPairs(type);
  // Only held epochs are visible, so bins beyond them get the empty-bin values.
  const std::span<const float> values(channel.values.data(), channel.HeldEpochs());
  SeriesPoints points;
  points.kind = SeriesKindFor(type, barMode);
  const std::size_t count = static_cast<std::size_t>(bins.pointsPerPage) * (pairs ? 2 : 1);
  points.x.reserve(count);
  points.y.reserve(count);
  points.labels.reserve(count);
  // binLabels needs an entry for each bin and must outlive the returned points, because labels
  // only view its strings.
  const auto add = [&](int bin, double y) {
    points.x.push_back(bin);
    points.y.push_back(y);
    points.labels.push_back(binLabels[static_cast<std::size_t>(bin)]);
  };
  for (int b = 0; b < bins.pointsPerPage; ++b) {
    // Example: a page start of 1000 with edges 6 and 8 covers epochs 1006 and 1007.
    const std::int64_t first = std::int64_t(pageStart) + bins.edges[static_cast<std::size_t>(b)];
    const std::int64_t last = std::int64_t(pageStart) + bins.edges[static_cast<std::size_t>(b) + 1];
    float v = BinMaximum(values, first, last);
    if (!numeric && v > 0.0f) v = 1.0f;
    add(b, v);
    // The minimum directly follows the maximum, so points 2b and 2b+1 both belong to bin b, as
    // BinOfPoint expects.
    if (pairs) add(b, BinMinimum(values, first, last));
  }
  return points;
}

}  // namespace lt
