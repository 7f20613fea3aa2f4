#include "link/serial/serial_waits.h"

#include <algorithm>

#include "link/operation_progress.h"
#include "link/serial/sio.h"
#include "platform/clock.h"
#include "platform/pump.h"

namespace lt {

namespace {

// Pumps messages on a millisecond tick until milliseconds have passed since startUs, or
// until done() holds (looked at after each tick).
// Timed in microseconds: a millisecond counter may tick just after the start and cut the
// wait short. Sleeps end a little before the end, since a woken thread may start late;
// the rest is spent pumping. The 64-bit count does not wrap.
template <typename Done>
void PumpedWait(std::uint64_t startUs, std::uint16_t milliseconds, Done done) {
  constexpr std::uint64_t kWakeMarginUs = 300;
  const std::uint64_t length = std::uint64_t{milliseconds} * 1000;
  pump().processMessages();
  for (;;) {
    const std::uint64_t elapsed = clock().monotonicUs() - startUs;
    if (elapsed >= length) return;
    const std::uint64_t left = length - elapsed;
    if (left > kWakeMarginUs) clock().sleepUs(static_cast<unsigned>(std::min<std::uint64_t>(left - kWakeMarginUs, 1000)));
    if (done()) return;
    // The end is checked before the next pump, so handling messages never lengthens the wait.
    if (clock().monotonicUs() - startUs >= length) return;
    pump().processMessages();
  }
}

bool Never() { return false; }

}  // namespace

std::uint64_t WaitClockUs() { return clock().monotonicUs(); }

void DelayMs(std::uint16_t milliseconds) { DelayMsFrom(WaitClockUs(), milliseconds); }

void DelayMsFrom(std::uint64_t startUs, std::uint16_t milliseconds) { PumpedWait(startUs, milliseconds, Never); }

int FlushReceive() {
  DelayMs(100);
  int code;
  while ((code = SioGetc(ActiveCommPort)) >= 0) DelayMs(10);
  return code;
}

bool RxReady() { return SioRxQue(ActiveCommPort) > 0; }

std::uint8_t GetByteTimeout(bool& timedOut) {
  timedOut = false;
  for (int round = 0;; ++round) {
    // A byte that is there comes from the read-ahead without asking the system first.
    if (const int code = SioGetc(ActiveCommPort); code >= 0) return static_cast<std::uint8_t>(code);
    if (round == 100) {
      timedOut = true;
      return 0;
    }
    pump().processMessages();
    if (DownloadAbort) return 0;
    // A round ends early when the byte comes: the reader of a block that catches up with
    // the line goes on within a millisecond of each byte instead of at the next 10 ms poll.
    PumpedWait(WaitClockUs(), 10, RxReady);
  }
}

int WaitForByte(std::uint8_t awaited) {
  int last = -1;  // nothing read yet
  std::int8_t count = 0;
  while (last != awaited && count < 100) {
    DelayMs(50);
    const int code = SioGetc(ActiveCommPort);
    if (code >= 0) {
      last = code;
      ++count;
    }
    ++count;
  }
  return last == awaited ? 0 : -1;
}

}  // namespace lt
