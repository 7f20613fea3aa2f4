#pragma once
// The change rule of chart properties: a setter stores a new value and repaints only
// when the value really changed.

#include <utility>

namespace lt {

// Stores Value into Variable; true when it differed.
template <class T, class V>
bool StoreChanged(T& Variable, V&& Value) {
  if (Variable == Value) return false;
  Variable = std::forward<V>(Value);
  return true;
}

}  // namespace lt
