#pragma once
// Runs an action when a scope ends, also when it ends by an exception: the restoring
// half of a temporary change (a flag, a pen, a range switched for one drawing).

#include <utility>

namespace lt {

template <class Action>
class ScopeExit {
public:
  explicit ScopeExit(Action A) : FAction(std::move(A)) {}
  ~ScopeExit() { FAction(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

private:
  Action FAction;
};

}  // namespace lt
