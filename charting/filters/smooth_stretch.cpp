/*
 * Resamples one 24-bit bitmap into another's size in two separable passes. MakeContributors first
 * lists, for every output column and then every output row, which source indices feed it and with
 * what weight scaled by 1024. The horizontal pass writes a dstW x srcH byte buffer, and the
 * vertical pass reads that buffer into Dst. Channel divides each sum back by 1024 and clamps it to
 * a byte.
 */
#include "charting/filters/smooth_stretch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "charting/core/rounding.h"

namespace lt {

namespace {

struct Contributor {
  int Index;
  int Weight;  // x 1024
};
using Contributors = std::vector<std::vector<Contributor>>;

// Only reached with T nonzero, because Lanczos3 returns 1 for 0 itself.
double Sinc(double T) { return std::sin(T) / T; }

double Lanczos3(double X) {
  if (X == 0) return 1;
  if (std::fabs(X) < 3) return Sinc(std::numbers::pi * X) * Sinc(std::numbers::pi * X / 3);
  return 0;
}

double Triangle(double X) { return std::fabs(X) < 1 ? 1 - std::fabs(X) : 0; }

// The source samples each of Count destination positions takes, at Scale destination
// pixels per source pixel; a shrinking scale widens the filter.
Contributors MakeContributors(int Count, int SourceCount, double Scale, double (*Filter)(double), double Support) {
  // When shrinking, the kernel is widened by 1 / Scale and its height lowered by Scale, so the
  // weights still sum to about 1024; when enlarging, fs stays 1.
  const double fs = Scale < 1 ? Scale : 1;
  const double width = Support / fs;
  Contributors list(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    // Maps destination to source so the first and last pixels line up: with srcW = 5 and dstW = 9,
    // Scale is 2 and i = 8 gives centre 4.
    const double centre = i / Scale;
    auto& entries = list[static_cast<std::size_t>(i)];
    for (int j = static_cast<int>(std::floor(centre - width)); j <= static_cast<int>(std::ceil(centre + width)); ++j) {
      const int weight = Round(Filter((centre - j) * fs) * fs * 1024);
      if (weight == 0) continue;
      // Taps outside the source mirror at its edges: j = -1 reads index 1, and j = SourceCount
      // reads SourceCount - 1.
      int index = j < 0 ? -j : j >= SourceCount ? 2 * SourceCount - 1 - j : j;
      // Mirroring alone cannot bring a sample of a wide filter on a tiny source inside.
      index = std::clamp(index, 0, SourceCount - 1);
      entries.push_back({index, weight});
    }
  }
  return list;
}

std::uint8_t Channel(int Sum) { return static_cast<std::uint8_t>(std::clamp(Sum >> 10, 0, 255)); }

}  // namespace

void SmoothStretch(TBitmap& Src, TBitmap& Dst, TSmoothStretchOption Option) {
  const int srcW = Src.Width(), srcH = Src.Height();
  const int dstW = Dst.Width(), dstH = Dst.Height();
  // A 1-pixel source dimension would make sx or sy divide by zero.
  if (srcW <= 1 || srcH <= 1 || dstW < 2 || dstH < 2) return;
  auto* filter = Option == ssBestQuality ? &Lanczos3 : &Triangle;
  const double support = Option == ssBestQuality ? 3 : 1;
  const double sx = static_cast<double>(dstW - 1) / (srcW - 1);
  const double sy = static_cast<double>(dstH - 1) / (srcH - 1);

  // Horizontal pass: dstW x srcH.
  const Contributors columns = MakeContributors(dstW, srcW, sx, filter, support);
  std::vector<std::uint8_t> work(static_cast<std::size_t>(dstW) * static_cast<std::size_t>(srcH) * 3);
  for (int y = 0; y < srcH; ++y) {
    const std::uint8_t* row = Src.ScanLine(y);
    std::uint8_t* out = work.data() + static_cast<std::ptrdiff_t>(y) * dstW * 3;
    for (int x = 0; x < dstW; ++x) {
      int sum[3] = {0, 0, 0};
      for (const Contributor& c : columns[static_cast<std::size_t>(x)])
        for (int k = 0; k < 3; ++k) sum[k] += c.Weight * row[3 * c.Index + k];
      for (int k = 0; k < 3; ++k) out[3 * x + k] = Channel(sum[k]);
    }
  }

  // Vertical pass into Dst.
  const Contributors rows = MakeContributors(dstH, srcH, sy, filter, support);
  for (int y = 0; y < dstH; ++y) {
    std::uint8_t* out = Dst.ScanLine(y);
    for (int x = 0; x < dstW; ++x) {
      int sum[3] = {0, 0, 0};
      for (const Contributor& c : rows[static_cast<std::size_t>(y)]) {
        const std::uint8_t* in = work.data() + (static_cast<std::ptrdiff_t>(c.Index) * dstW + x) * 3;
        for (int k = 0; k < 3; ++k) sum[k] += c.Weight * in[k];
      }
      for (int k = 0; k < 3; ++k) out[3 * x + k] = Channel(sum[k]);
    }
  }
}

}  // namespace lt
