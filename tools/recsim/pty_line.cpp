#include "tools/recsim/pty_line.h"

#include <poll.h>

#include <chrono>
#include <vector>

#include "tools/recsim/paced_output.h"

namespace lt::recsim {

PtyLine::PtyLine(FrontEnd& frontEnd, std::uint32_t baudRate) : frontEnd_(frontEnd), baudRate_(baudRate) {}

PtyLine::~PtyLine() { stop(); }

void PtyLine::run(const std::function<bool()>& keepGoing) {
  if (!pty_.ok()) return;
  PacedOutput output(baudRate_);
  const auto start = std::chrono::steady_clock::now();
  auto nowUs = [start] {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  };
  std::vector<std::uint8_t> pending;  // released, not yet taken by the terminal
  std::uint8_t incoming[256];
  while (keepGoing()) {
    pollfd p{pty_.peerFd(), POLLIN, 0};
    poll(&p, 1, 1);
    const long n = pty_.receive(incoming, sizeof incoming);
    std::uint64_t now = nowUs();
    output.setNow(now);
    for (long i = 0; i < n; ++i) frontEnd_.receive(incoming[i], now, output);
    frontEnd_.tick(now, output);
    const bool hangUpDue = output.release(now, pending);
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
