#pragma once
// A serial line on a real pseudo-terminal: the program opens devicePath() like a serial
// port, and a front end of the simulator answers on the other side in real time, with
// its bytes paced at the chosen rate. As with a serial port, the program finds nothing of
// what was sent before it opened the device (when nobody else had it open).

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/serial/pseudo_terminal.h"
#include "tools/recsim/device_opens.h"
#include "tools/recsim/line.h"

namespace lt::recsim {

class PtyLine {
public:
  PtyLine(FrontEnd& frontEnd, std::uint32_t baudRate);
  ~PtyLine();  // stops the thread of start()
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  bool ok() const { return pty_.ok() && opens_.ok(); }
  int error() const { return pty_.ok() ? opens_.error() : pty_.error(); }
  const std::string& devicePath() const { return pty_.devicePath(); }

  // Serves the line on this thread while keepGoing() is true (asked every millisecond)
  // and the line is up.
  void run(const std::function<bool()>& keepGoing);
  // Serves the line on a thread of its own until stop(); the front end is the thread's
  // until then.
  void start();
  void stop();
  bool hungUp() const { return hungUp_; }

private:
  FrontEnd& frontEnd_;
  std::uint32_t baudRate_;
  PseudoTerminal pty_;
  DeviceOpens opens_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> hungUp_{false};
};

}  // namespace lt::recsim
