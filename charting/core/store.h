#pragma once
// The setter rule of the chart library: a new value is stored, and the caller notifies
// or repaints, only when it differs from the value held.

namespace lt {

template <class T>
bool StoreIfChanged(T& Field, T Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace lt
