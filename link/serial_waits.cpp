/*
 * Polling waits on ActiveCommPort built on the Sio layer: each wait pumps GUI messages between
 * short sleeps so the windows stay responsive, and times itself only by SioTimer differences.
 * FlushReceive, GetByteTimeout and WaitForByte all read through SioGetc or SioRxQue, which never
 * block.
 */
#include "link/serial_waits.h"

#include "link/download_progress.h"
#include "link/sio.h"
#include "platform/clock.h"
#include "platform/pump.h"

namespace lt {

void DelayMs(std::uint16_t milliseconds) {
  // Elapsed time, not an end time, so the wait is right across the counter's wrap.
  const std::uint32_t start = SioTimer();
  for (;;) {
    pump().processMessages();
    if (SioTimer() - start >= milliseconds) return;
    clock().sleepMs(1);
  }
}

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
    if (RxReady()) return static_cast<std::uint8_t>(SioGetc(ActiveCommPort));
    if (round == 100) {
      timedOut = true;
      return 0;
    }
    pump().processMessages();
    if (DownloadAbort) return 0;
    DelayMs(10);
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
