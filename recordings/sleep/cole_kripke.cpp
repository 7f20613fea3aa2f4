#include "recordings/sleep/cole_kripke.h"

namespace lt {

float ColeKripkeIndex(const float* z, std::uint32_t i) {
  // The weights are double constants; products and sum are formed in long double.
  using X = long double;
  X sum = X(1.06) * z[i - 4];
  sum += X(0.54) * z[i - 3];
  sum += X(0.58) * z[i - 2];
  sum += X(0.76) * z[i - 1];
  sum += X(2.30) * z[i];
  sum += X(0.74) * z[i + 1];
  sum += X(0.67) * z[i + 2];
  return float(X(0.0033) * sum);
}

float ColeKripkeScore(float d) {
  return d <= 1.0f ? 1.0f : 0.0f;
}

}  // namespace lt
