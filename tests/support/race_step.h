#pragma once
// A step of the test's own that the walk of names and the writer run in their race windows
// (resolved_path.h), for the life of the object: it makes a race happen every time.

#include <utility>

#include "platform/files/resolved_path.h"

namespace lt::test {

class ScopedRaceStep {
public:
  explicit ScopedRaceStep(RaceStep step) : before_(SetRaceStep(std::move(step))) {}
  ~ScopedRaceStep() { SetRaceStep(std::move(before_)); }
  ScopedRaceStep(const ScopedRaceStep&) = delete;
  ScopedRaceStep& operator=(const ScopedRaceStep&) = delete;

private:
  RaceStep before_;
};

}  // namespace lt::test
