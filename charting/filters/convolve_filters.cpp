/*
 * 3 x 3 convolutions over the inside of a rectangle: the base Apply weights each channel's
 * neighbourhood and writes back; the blur resets its weights and repeats that pass, the other
 * filters set theirs at construction.
 */
#include "charting/filters/convolve_filters.h"

#include <algorithm>
#include <numeric>

#include "charting/core/rounding.h"
#include "charting/texts/vod_const.h"
#include "platform/classes/properties.h"

namespace lt {

void TConvolveFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  TVodFilter::Apply(Bitmap, R);
  if (Lines.empty()) return;
  const float sum = std::accumulate(Weights.begin(), Weights.end(), 0.0f);
  // Weights that add up to nothing leave the sum unscaled rather than divide by zero.
  Normaliser = sum != 0 ? 1.0f / sum : 1.0f;
  // The rectangle is clipped to the bitmap and shrunk by one on every side so each neighbour lies
  // inside: in a 100-row bitmap, rows 0..99 are worked as 1..98.
  const int top = std::max(R.Top, 0) + 1;
  const int bottom = std::min(R.Bottom, Bitmap.Height() - 1) - 1;
  const int left = std::max(R.Left, 0) + 1;
  const int right = std::min(R.Right, Bitmap.Width() - 1) - 1;
  if (top > bottom || left > right) return;
  const int rowBytes = 3 * (right - left + 1);
  // Results go to a separate buffer so every sum reads unchanged neighbours; they are copied back
  // only after the whole area is done.
  std::vector<std::uint8_t> result(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(bottom - top + 1));
  std::uint8_t* out = result.data();
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        double total = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            total += static_cast<double>(Weights[static_cast<std::size_t>(3 * (dy + 1) + dx + 1)]) *
                     Pixel(x + dx, y + dy)[channel];
        *out++ = static_cast<std::uint8_t>(std::clamp(Round(total * static_cast<double>(Normaliser)), 0, 255));
      }
    }
  }
  for (int y = top; y <= bottom; ++y)
    std::copy_n(result.data() + static_cast<std::ptrdiff_t>(y - top) * rowBytes, rowBytes, Pixel(left, y));
}

// ---- TBlurFilter ----

std::string TBlurFilter::Description() { return VodMsg_Blur; }

void TBlurFilter::Apply(TBitmap& Bitmap, const TRect& R) {
  // Amount 1 gives nine equal weights, a plain 3 x 3 mean; Amount 4 gives the centre 4/12 of the
  // result.
  Weights.fill(1.0f);
  Weights[4] = static_cast<float>(FAmount);
  CalcLines(Bitmap);
  LinesReady = true;
  // Each step convolves the previous step's output, with Lines computed once before the loop.
  for (int step = 0; step < FSteps; ++step) TConvolveFilter::Apply(Bitmap, R);
  LinesReady = false;
}

void TBlurFilter::GetProperties(TPropList& List) {
  TConvolveFilter::GetProperties(List);
  List.Integer("Amount", [this] { return FAmount; }, [this](int v) { SetAmount(v); }, 1);
  List.Integer("Steps", [this] { return FSteps; }, [this](int v) { SetSteps(v); }, 1);
}

// ---- Fixed kernels ----

TSharpenFilter::TSharpenFilter(TCollection* Collection) : TConvolveFilter(Collection) {
  Weights.fill(-0.125f);
  Weights[4] = 2.0f;
  Normaliser = 0.0625f;
}

TEmbossFilter::TEmbossFilter(TCollection* Collection) : TConvolveFilter(Collection) {
  Weights = {0, -1, 0, -1, 1, 1, 0, -1, 0};
  Normaliser = 1.0f;
}

TSoftenFilter::TSoftenFilter(TCollection* Collection) : TConvolveFilter(Collection) {
  Weights = {0, 0, 0, 0, 1, 1, 0, 1, 1};
  Normaliser = 0.25f;
}

}  // namespace lt
