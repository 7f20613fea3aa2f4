/*
 * Talks to the factory test jig on the port that JigCommPort names. A command is opened with
 * JigOpen or JigOpenOrWarn and sent with JigSend. The answer is read by JigReadAll and checked
 * with JigReplyBegins, or a sample block is read with JigReadSamples. Results stay in the JigReply
 * and JigSamples globals for callers.
 */
#include "link/jig/factory_jig.h"

#include <algorithm>
#include <cstring>

#include "link/serial/sio.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "recordings/app_settings.h"

namespace lt {

std::array<std::uint8_t, kJigReplySize> JigReply = {};
JigSampleArrays JigSamples;

namespace {

int Port() { return static_cast<int>(JigCommPort); }

void Sleep(unsigned milliseconds) { clock().sleepMs(milliseconds); }

int MissingResponse() {
  MessageBox("Missing Response", "Response Timeout");
  return -1;
}

}  // namespace

int JigOpen() {
  const int port = Port();
  // On a reset failure its code returns before the baud rate or lines are set.
  if (const int reset = SioReset(port, 2048, 1024); reset != 0) return reset;
  SioBaud(port, kJigBaud);
  SioDTR(port, 'S');
  SioRTS(port, 'S');
  return 0;
}

int JigClose() {
  const int port = Port();
  SioDTR(port, 'C');
  SioRTS(port, 'C');
  return SioDone(port);
}

bool JigOpenOrWarn() {
  if (JigOpen() == 0) return true;
  MessageDlg("Could Not Open Serial Port", MessageKind::Warning, MessageButtons::Ok);
  return false;
}

void JigSend(const std::string& bytes) {
  for (const char c : bytes) {
    SioPutc(Port(), static_cast<std::uint8_t>(c));
    Sleep(kJigCharacterPauseMs);
  }
}

int JigWaitFor(std::uint8_t character) {
  for (int poll = 0; poll < kJigPolls; ++poll) {
    Sleep(kJigPollMs);
    // Any other byte read here is consumed and lost; the longest wait is 100 × 50 = 5000 ms.
    if (SioGetc(Port()) == character) return 0;
  }
  return -1;
}

void JigReadAll() {
  JigReply.fill(0);
  std::size_t length = 0;
  while (SioRxQue(Port()) > 0) {
    const int code = SioGetc(Port());
    if (code < 0) break;
    // Bytes past the 108th are still read, so the queue is emptied.
    if (length < JigReply.size()) JigReply[length++] = static_cast<std::uint8_t>(code);
  }
}

// Compares exactly three bytes; a reply where nothing came is zeroed and fails.
bool JigReplyBegins(const char* echo) { return std::memcmp(JigReply.data(), echo, 3) == 0; }

int JigReadSamples() {
  if (JigWaitFor('D') != 0) return MissingResponse();
  Sleep(kJigSampleSettleMs);
  JigSampleArrays block;
  for (std::size_t i = 0; i < kJigSampleCount; ++i) {
    // Each sample takes X, Y then Z, high byte first: 64 × 3 × 2 = 384 bytes.
    for (std::uint16_t* axis : {&block.X[i], &block.Y[i], &block.Z[i]}) {
      const int high = SioGetc(Port());
      const int low = SioGetc(Port());
      // A byte that never came would turn a "no data" code into a sample.
      if (high < 0 || low < 0) return MissingResponse();
      *axis = static_cast<std::uint16_t>((high << 8) | low);
    }
  }
  // Replaced only once the whole block came; a short block leaves the previous one.
  JigSamples = block;
  // Whether 'C' and 'O' arrive does not change the result.
  JigWaitFor('C');
  JigWaitFor('O');
  return 0;
}

}  // namespace lt
