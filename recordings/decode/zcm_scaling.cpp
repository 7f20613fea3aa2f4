#include "recordings/decode/zcm_scaling.h"

namespace lt {

float ScaleZcmValue(float x) {
  if (!(x >= 120.0f)) return x;
  const double v = x;
  return static_cast<float>(v * v * 0.0008 + 0.5 * v);
}

}  // namespace lt
