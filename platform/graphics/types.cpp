/*
 * Scales an int by a ratio through a 64-bit product, so the product cannot overflow, and rounds
 * half away from zero.
 */
#include "platform/graphics/types.h"

#include <cstdlib>
#include <limits>

namespace lt {

int MulDiv(int Number, int Numerator, int Denominator) {
  if (Denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(Number) * Numerator;
  std::int64_t quotient = product / Denominator;
  const std::int64_t remainder = product % Denominator;
  // E.g. 5*1/2 gives quotient 2 and remainder 1, so 3; -5*1/2 truncates to -2, so -3.
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(Denominator)))
    quotient += ((product < 0) != (Denominator < 0)) ? -1 : 1;
  if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(quotient);
}

}  // namespace lt
