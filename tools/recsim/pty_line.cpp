#include "tools/recsim/pty_line.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tools/recsim/paced_output.h"

namespace lt::recsim {

namespace {
// A pseudo-terminal hands bytes on with a latency of its own in each direction (tenths of
// a millisecond, more on a busy machine). Bytes are written that much ahead of their time
// on the line, so that they arrive about when they would from a UART.
constexpr std::uint64_t kTerminalLatencyUs = 1000;
}  // namespace

PtyLine::PtyLine(FrontEnd& frontEnd, std::uint32_t baudRate)
    : frontEnd_(frontEnd), baudRate_(baudRate), opens_(pty_.devicePath()) {}

PtyLine::~PtyLine() { stop(); }

void PtyLine::run(const std::function<bool()>& keepGoing) {
  if (!ok()) return;
  PacedOutput output(baudRate_);
  const auto start = std::chrono::steady_clock::now();
  auto nowUs = [start] {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  };
  std::vector<std::uint8_t> pending;  // released, not yet taken by the terminal
  std::uint8_t incoming[256];
  while (keepGoing()) {
    // Wake for the program's bytes, for the next byte due on the line (so bytes leave
    // close to their time, as from a UART), and at least every millisecond.
    std::int64_t waitUs = 1000;
    if (const std::uint64_t due = output.nextDueUs())
      waitUs = std::clamp<std::int64_t>(
          static_cast<std::int64_t>(due) - static_cast<std::int64_t>(nowUs() + kTerminalLatencyUs), 0, 1000);
    const timespec timeout{0, static_cast<long>(waitUs) * 1000};
    pollfd p[2] = {{pty_.peerFd(), POLLIN, 0}, {opens_.fd(), POLLIN, 0}};
    ppoll(p, 2, &timeout, nullptr);
    const long n = pty_.receive(incoming, sizeof incoming);
    // Looked at after the read: a program's bytes come after its open, so an open that
    // they follow is seen before the recorder answers them.
    if (opens_.openedAfresh()) {
      pty_.discardUnread();
      pending.clear();
    }
    std::uint64_t now = nowUs();
    output.setNow(now);
    for (long i = 0; i < n; ++i) frontEnd_.receive(incoming[i], now, output);
    frontEnd_.tick(now, output);
    const bool hangUpDue = output.release(now + kTerminalLatencyUs, pending);
    if (!pending.empty()) {
      const long sent = pty_.send(pending.data(), pending.size());
      if (sent > 0) pending.erase(pending.begin(), pending.begin() + sent);
    }
    if (hangUpDue && pending.empty()) {
      pty_.hangUp();
      hungUp_ = true;
      return;
    }
  }
}

void PtyLine::start() {
  stopRequested_ = false;
  thread_ = std::thread([this] { run([this] { return !stopRequested_.load(); }); });
}

void PtyLine::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace lt::recsim
