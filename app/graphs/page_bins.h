#pragma once
// How one page of epochs is cut into the bins that the charts plot: at most 1024 bins
// of whole epochs, the first ones one epoch longer when the page does not divide evenly,
// and the largest and smallest value of a channel within a bin.

#include <array>
#include <cstdint>
#include <span>

namespace lt {

inline constexpr int kMaxBinsPerPage = 1024;

struct PageBins {
  int pointsPerPage = 0;
  // First page offset of each bin; edges[pointsPerPage] closes the last bin.
  std::array<int, kMaxBinsPerPage + 1> edges{};

  // The bin holding page offset o: the number of bin starts at or before o, less one
  // (-1 before the page, the last bin after it).
  int BinOfOffset(int offset) const;
};

PageBins ComputeBinEdges(int pageLength);

// An empty bin (or one beyond the epochs that the channel holds) plots these.
inline constexpr float kEmptyBinMaximum = 0.0f;
inline constexpr float kEmptyBinMinimum = 100000.0f;

// The largest value of values[first .. last-1], never below 0.0; epochs beyond the
// channel's own values count as absent.
float BinMaximum(std::span<const float> values, std::int64_t first, std::int64_t last);
// The smallest value of the same epochs, 100000.0 when there is none below that.
float BinMinimum(std::span<const float> values, std::int64_t first, std::int64_t last);

}  // namespace lt
