#include "link/serial/block_receive.h"

#include <cstddef>

#include "link/operation_progress.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"

namespace lt {

namespace {

// One frame into dest. Every failed try counts toward the block's limit: a bad sum, a
// time-out on the sequence or sum bytes, and each NAK answered by something other than
// SOH, so no resynchronisation goes on without bound. Abort ends the block at once.
int ReceiveBlock(std::uint8_t* dest, std::size_t length, bool isHeader) {
  int failedTries = 0;
  DelayMs(10);
  std::uint8_t lead = kSoh;  // consumed by the caller, or by the resynchronisation below
  for (;;) {
    bool timedOut = false;
    unsigned sum = lead;
    for (int i = 0; i < 2 && !timedOut; ++i) {
      sum += GetByteTimeout(timedOut);
      if (DownloadAbort) return -1;
    }
    if (!timedOut) {
      for (std::size_t i = 0; i < length; ++i) {
        dest[i] = GetByteTimeout(timedOut);
        if (timedOut || DownloadAbort) return -1;
        sum += dest[i];
      }
      const std::uint8_t received = GetByteTimeout(timedOut);
      if (DownloadAbort) return -1;
      if (isHeader) DelayMs(35);
      if (!timedOut) {
        if (received == static_cast<std::uint8_t>(sum)) break;
        FlushReceive();
      }
    }
    ++failedTries;
    for (;;) {
      if (failedTries >= kMaxBlockTries) return -1;
      SioPutc(ActiveCommPort, kNak);
      DelayMs(35);
      lead = GetByteTimeout(timedOut);
      if (timedOut || DownloadAbort) return -1;
      if (lead == kSoh) break;
      ++failedTries;
    }
  }
  DelayMs(5);
  return 0;
}

}  // namespace

int ReceiveHeaderBlock(std::uint8_t* dest) { return ReceiveBlock(dest, kHeaderFrameBlock, true); }

int ReceiveDataBlock(std::uint8_t* dest) { return ReceiveBlock(dest, kDataFrameBlock, false); }

}  // namespace lt
