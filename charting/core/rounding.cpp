#include "charting/core/rounding.h"

#include <cmath>
#include <limits>

namespace lt {

namespace {

template <class Int>
Int Clamped(double X) {
  if (std::isnan(X)) return 0;
  // The bounds as doubles: the upper one rounds up to 2^(bits-1), hence '>='.
  if (X >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  if (X <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  return static_cast<Int>(X);
}

}  // namespace

// std::nearbyint rounds in the current mode, which the program never changes from
// round-to-nearest-even.
int Round(double X) { return Clamped<int>(std::nearbyint(X)); }
std::int64_t Round64(double X) { return Clamped<std::int64_t>(std::nearbyint(X)); }
int Trunc(double X) { return Clamped<int>(std::trunc(X)); }

}  // namespace lt
