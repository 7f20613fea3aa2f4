#pragma once
// Cole-Kripke sleep/wake scoring of one-minute zero-crossing counts.

#include <cstdint>

namespace lt {

// D of epoch i from the counts z[i-4] .. z[i+2]: the weighted sum in extended
// precision, rounded to a float. Needs i >= 4 and z[i+2] to exist.
float ColeKripkeIndex(const float* z, std::uint32_t i);
// 1.0 (sleep) when D <= 1.0, else 0.0 (wake).
float ColeKripkeScore(float d);

}  // namespace lt
