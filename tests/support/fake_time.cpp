/*
 * Each fake installs itself on construction and restores what it replaced on destruction;
 * monotonicMs returns the count before adding the per-read step, and each pump advances the linked
 * clock before onPump runs.
 */
#include "support/fake_time.h"

namespace lt::test {

FakeClock::FakeClock() : previous_(setClock(this)) {}

FakeClock::~FakeClock() { setClock(previous_); }

std::uint64_t FakeClock::monotonicMs() {
  const std::uint64_t now = ms_;
  ms_ += stepPerRead_;
  return now;
}

void FakeClock::sleepMs(unsigned milliseconds) { ms_ += milliseconds; }

FakePump::FakePump(FakeClock* clock, std::uint64_t msPerPump)
    : clock_(clock), msPerPump_(msPerPump), previous_(setPump(this)) {}

FakePump::~FakePump() { setPump(previous_); }

void FakePump::processMessages() {
  ++pumps;
  if (clock_) clock_->advance(msPerPump_);
  if (onPump) onPump();
}

}  // namespace lt::test
