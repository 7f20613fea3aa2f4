#pragma once
// Time as the program sees it: a monotonic millisecond counter, local date and time,
// and sleeping. Tests install a fake clock so waits take no real time.

#include <cstdint>

namespace lt {

struct LocalDateTime {
  int year = 1980;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 2;  // 1 = Sunday .. 7 = Saturday (1980-01-01 was a Tuesday)
};

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; never goes backwards, never wraps.
  virtual std::uint64_t monotonicMs() = 0;
  virtual LocalDateTime now() = 0;
  virtual void sleepMs(unsigned milliseconds) = 0;
  // The same counter and sleep at microsecond resolution, for waits that must be exact to
  // well under a millisecond. A clock without it counts whole milliseconds.
  virtual std::uint64_t monotonicUs() { return monotonicMs() * 1000; }
  virtual void sleepUs(unsigned microseconds) { sleepMs((microseconds + 999) / 1000); }
};

Clock& clock();
// Installs a clock; nullptr restores the system clock. Returns the one installed before.
Clock* setClock(Clock* replacement);

}  // namespace lt
