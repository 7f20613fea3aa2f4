#pragma once
// The start-up and shut-down of a library unit that other code relies on before main: a
// header declares one of these as an inline variable, so every program that links a user
// of the unit links the unit and runs its start-up before the user's own statics. The
// unit's functions keep a counter, so nested users share one start-up.

namespace lt {

template <void (*Initialization)(), void (*Finalization)()>
struct TVodUnit {
  TVodUnit() { Initialization(); }
  ~TVodUnit() { Finalization(); }
  TVodUnit(const TVodUnit&) = delete;
  TVodUnit& operator=(const TVodUnit&) = delete;
};

}  // namespace lt
