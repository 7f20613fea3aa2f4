#pragma once
// A clock and a pump for tests: time moves only when the code under test sleeps,
// pumps or reads the clock, so a five-second wait takes no real time.

#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/pump.h"

namespace lt::test {

class FakeClock : public Clock {
public:
  FakeClock();   // installs itself
  ~FakeClock();  // restores the clock before it

  std::uint64_t monotonicMs() override;
  LocalDateTime now() override { return local_; }
  void sleepMs(unsigned milliseconds) override;

  void advance(std::uint64_t milliseconds) { ms_ += milliseconds; }
  void setNow(const LocalDateTime& t) { local_ = t; }
  // Each read of the counter moves time on by this much (0: time stands still),
  // so polling loops that only read the clock still progress.
  void setStepPerRead(std::uint64_t milliseconds) { stepPerRead_ = milliseconds; }

private:
  std::uint64_t ms_ = 1'000'000;
  std::uint64_t stepPerRead_ = 0;
  LocalDateTime local_;
  Clock* previous_ = nullptr;
};

class FakePump : public Pump {
public:
  explicit FakePump(FakeClock* clock = nullptr, std::uint64_t msPerPump = 1);  // installs itself
  ~FakePump();  // restores the pump before it

  void processMessages() override;

  // Runs on each pump, e.g. to let a simulated peer act or to press a button.
  std::function<void()> onPump;
  std::uint64_t pumps = 0;

private:
  FakeClock* clock_;
  std::uint64_t msPerPump_;
  Pump* previous_ = nullptr;
};

}  // namespace lt::test
