#include "charting/core/rounding.h"

namespace lt {

std::int64_t Round64(double X) { return ClampedInteger<std::int64_t>(std::rint(X)); }
int Trunc(double X) { return ClampedInteger<int>(std::trunc(X)); }

}  // namespace lt
