/*
 * Manages a panel's listener list, which searches linearly by pointer and holds each listener only
 * once, and the drag rectangle of zooming or panning.
 */
#include "charting/panel/vod_events.h"

#include <algorithm>
#include <utility>

namespace lt {

int TVodEventListeners::IndexOf(IVodEventListener* Listener) const {
  const auto found = std::find(FItems.begin(), FItems.end(), Listener);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

int TVodEventListeners::Add(IVodEventListener* Listener) {
  const int index = IndexOf(Listener);
  if (index >= 0) return index;
  FItems.push_back(Listener);
  // A new listener goes at the end, so its index is the count minus one.
  return Count() - 1;
}

int TVodEventListeners::Remove(IVodEventListener* Listener) {
  const int index = IndexOf(Listener);
  if (index >= 0) FItems.erase(FItems.begin() + index);
  return index;
}

void TZoomPanning::Activate(int X, int Y) {
  X0 = X1 = X;
  Y0 = Y1 = Y;
  Active = true;
}

// Called after a drag in any direction, so that code that uses the rectangle can rely on X0 and Y0
// being the smaller values.
void TZoomPanning::Check() {
  if (X0 > X1) std::swap(X0, X1);
  if (Y0 > Y1) std::swap(Y0, Y1);
}

}  // namespace lt
