#pragma once
// The waits of the recorder link: polling loops on the GUI thread over the active serial
// port that keep the windows alive (so Abort can be pressed) and take time only through
// the program's clock.

#include <cstdint>

#include "link/serial/comm_ports.h"

namespace lt {

// Pumps messages on a millisecond tick until milliseconds have passed.
void DelayMs(std::uint16_t milliseconds);
// The waits' clock, in microseconds, for DelayMsFrom.
std::uint64_t WaitClockUs();
// As DelayMs, counted from an earlier reading of WaitClockUs(): what was done since counts
// toward the wait.
void DelayMsFrom(std::uint64_t startUs, std::uint16_t milliseconds);
// Waits 100 ms, then drops what arrives until the line is quiet for 10 ms; returns the
// last SioGetc code.
int FlushReceive();
bool RxReady();
// One byte, waiting up to 100 rounds of 10 ms; a round ends as soon as a byte is there.
// On time-out: timedOut and 0. While DownloadAbort is set it returns 0 at once without a
// time-out.
std::uint8_t GetByteTimeout(bool& timedOut);
// 0 once awaited was read; -1 after 100 counts of 50 ms polls (each byte read counts twice).
int WaitForByte(std::uint8_t awaited);

}  // namespace lt
