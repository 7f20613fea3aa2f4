#pragma once
// Pixel arithmetic of the charting library: Round sends halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); Trunc cuts toward zero. Integer '/' of C++ already
// truncates toward zero, as the library's integer division does.

#include <cmath>
#include <cstdint>
#include <limits>

namespace lt {

// X cut to an integer of type Int; beyond its range clamped to it, NaN 0.
template <class Int>
Int ClampedInteger(double X) {
  if (std::isnan(X)) return 0;
  // The bounds as doubles: the upper one rounds up to 2^(bits-1), hence '>='.
  if (X >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  if (X <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  return static_cast<Int>(X);
}

// Results beyond the integer range are clamped to it; NaN gives 0. Inline, and by
// std::rint (which the compiler inlines, unlike std::nearbyint): every point of a
// series is placed through it. Both round in the current mode, which the program never
// changes from round-to-nearest-even.
inline int Round(double X) { return ClampedInteger<int>(std::rint(X)); }
std::int64_t Round64(double X);
int Trunc(double X);

}  // namespace lt
