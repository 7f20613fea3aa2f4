/*
 * Applies one press of a scale button to a channel header's display range. ApplyScaleButton first
 * checks the position's limit or the floor of 1. It then either doubles or halves displayMax alone
 * or, for type 202 at the places PlaceInGroup and ScalesAboutCentre pick, widens or narrows the
 * range about its centre.
 */
#include "app/graphs/scale_buttons.h"

#include <algorithm>

#include "recordings/channel_header.h"

namespace lt {
namespace {

constexpr float kWideLimit = 10'000'000.0f;
constexpr float kNarrowLimit = 100'000.0f;
constexpr float kScaleDownFloor = 1.0f;
constexpr std::uint16_t kCentredType = 202;

// Positions within each group of five charts; the three groups are charts 1-5, 11-15
// and 16-20 (charts 6-10 have their own limit and no centred scaling).
int PlaceInGroup(int visiblePosition) {
  if (visiblePosition >= 5 && visiblePosition < 10) return -1;
  // Example: position 12 gives place 2, position 17 gives 2 and position 3 gives 3.
  return (visiblePosition < 10 ? visiblePosition : visiblePosition - 10) % 5;
}

void ScaleUp(ChannelHeader& header, bool aboutCentre) {
  if (!aboutCentre) {
    header.displayMax *= 2.0f;
    return;
  }
  // Half-width twice the range, but never so wide that the minimum falls below 0.
  const float centre = (header.displayMax + header.displayMin) / 2.0f;
  // Example: 40..60 becomes 10..90. For 10..30 the centre is 20, so the half-width is capped at 20
  // and the result is 0..40.
  const float halfWidth = std::min(2.0f * (header.displayMax - header.displayMin), std::max(centre, 0.0f));
  header.displayMax = centre + halfWidth;
  header.displayMin = centre - halfWidth;
}

void ScaleDown(ChannelHeader& header, bool aboutCentre) {
  if (!aboutCentre) {
    header.displayMax /= 2.0f;
    return;
  }
  // Example: 40..60 loses 5 on each side and becomes 45..55, halving the span.
  const float quarter = (header.displayMax - header.displayMin) / 4.0f;
  header.displayMax -= quarter;
  header.displayMin += quarter;
}

}  // namespace

float ScaleUpLimit(int visiblePosition) {
  return visiblePosition >= 5 && visiblePosition < 10 ? kNarrowLimit : kWideLimit;
}

bool ScalesAboutCentre(int visiblePosition, ScaleDirection direction) {
  const int place = PlaceInGroup(visiblePosition);
  return direction == ScaleDirection::Up ? place == 0 : place >= 0 && place <= 2;
}

bool ApplyScaleButton(ChannelHeader& header, int visiblePosition, ScaleDirection direction) {
  const bool aboutCentre = header.type == kCentredType && ScalesAboutCentre(visiblePosition, direction);
  if (direction == ScaleDirection::Up) {
    // The limit is tested before doubling, so one press can pass it. Example: 6,000,000 becomes
    // 12,000,000 at a wide position.
    if (header.displayMax >= ScaleUpLimit(visiblePosition)) return false;
    ScaleUp(header, aboutCentre);
  } else {
    if (header.displayMax <= kScaleDownFloor) return false;
    ScaleDown(header, aboutCentre);
  }
  return true;
}

}  // namespace lt
