#pragma once
// Restores state when a scope ends, also when drawing or printing raised.

#include <utility>

namespace lt {

template <class F>
class Finally {
public:
  explicit Finally(F Restore) : FRestore(std::move(Restore)) {}
  ~Finally() { FRestore(); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

private:
  F FRestore;
};

}  // namespace lt
