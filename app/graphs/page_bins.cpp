/*
 * Cuts a page of epochs into at most kMaxBinsPerPage bins. It also reduces a channel's values
 * within one bin to their largest or smallest value. ComputeBinEdges builds the edges that
 * BinOfOffset searches and that callers offset by the page start before passing them to BinMaximum
 * and BinMinimum.
 */
#include "app/graphs/page_bins.h"

#include <algorithm>

namespace lt {
namespace {

// The part of [first, last) that lies within the channel's values.
std::span<const float> Epochs(std::span<const float> values, std::int64_t first, std::int64_t last) {
  const std::int64_t held = static_cast<std::int64_t>(values.size());
  // Both ends are clamped into [0, size], and last is never below first. A range that is reversed
  // or lies past the held values therefore yields an empty span, and the bin keeps its empty
  // value.
  first = std::clamp<std::int64_t>(first, 0, held);
  last = std::clamp<std::int64_t>(last, first, held);
  return values.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

}  // namespace

int PageBins::BinOfOffset(int offset) const {
  const auto* end = edges.begin() + pointsPerPage;
  return static_cast<int>(std::upper_bound(edges.begin(), end, offset) - edges.begin()) - 1;
}

PageBins ComputeBinEdges(int pageLength) {
  PageBins bins;
  int step = 1;
  int longer = 0;  // the first bins that hold one epoch more
  if (pageLength < kMaxBinsPerPage) {
    // Shorter pages get one epoch per bin. A negative length gives no bins, with only edges[0] =
    // 0.
    bins.pointsPerPage = std::max(pageLength, 0);
  } else {
    bins.pointsPerPage = kMaxBinsPerPage;
    // Example: a page of 2050 epochs gives step 2 and longer 2. Bins 0 and 1 then hold three
    // epochs, the edges run 0, 3, 6, 8, …, and edges[1024] is 2050.
    step = pageLength / kMaxBinsPerPage;
    longer = pageLength % kMaxBinsPerPage;
  }
  int sum = 0;
  for (int i = 0; i <= bins.pointsPerPage; ++i) {
    bins.edges[static_cast<std::size_t>(i)] = sum;
    sum += step + (i < longer ? 1 : 0);
  }
  return bins;
}

float BinMaximum(std::span<const float> values, std::int64_t first, std::int64_t last) {
  float maximum = kEmptyBinMaximum;
  for (float v : Epochs(values, first, last))
    if (v > maximum) maximum = v;
  return maximum;
}

float BinMinimum(std::span<const float> values, std::int64_t first, std::int64_t last) {
  float minimum = kEmptyBinMinimum;
  for (float v : Epochs(values, first, last))
    if (v < minimum) minimum = v;
  return minimum;
}

}  // namespace lt
