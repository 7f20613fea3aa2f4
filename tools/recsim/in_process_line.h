#pragma once
// A serial line inside the test process: while it lives, every serial device the program
// opens is this line, with a front end of the simulator at its far end. Time is the
// program's clock, so with a fake clock a whole download runs in no real time and the
// same way every time.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/serial/serial_device.h"
#include "tools/recsim/line.h"
#include "tools/recsim/paced_output.h"

namespace lt::recsim {

class InProcessLine {
public:
  // Installs itself as the serial device opener; a rate of 0 delivers bytes at once.
  InProcessLine(FrontEnd& frontEnd, std::uint32_t baudRate);
  ~InProcessLine();  // puts back the opener it replaced
  InProcessLine(const InProcessLine&) = delete;
  InProcessLine& operator=(const InProcessLine&) = delete;

  // What the program did to the line.
  bool isOpen() const { return open_; }
  int opens() const { return opens_; }
  bool dtr() const { return dtr_; }
  bool rts() const { return rts_; }
  const SerialLineSettings& settings() const { return settings_; }
  const std::vector<std::uint8_t>& sentByProgram() const { return sentByProgram_; }
  // The line goes away now (a cable pulled).
  void hangUp() { hungUp_ = true; }
  // The line comes back as a new device (a cradle plugged in again): a handle opened
  // before stays dead, the device can be opened anew, and the far end goes on as it was.
  void replug();
  // A device that another user holds: opening fails with EBUSY.
  void setBusy(bool busy) { busy_ = busy; }

private:
  class Device;
  friend class Device;

  // Lets the far end act up to the present: timers, then the bytes that have arrived.
  void advance();
  std::uint64_t nowUs() const;

  FrontEnd& frontEnd_;
  PacedOutput output_;
  SerialDeviceOpener previous_;
  std::deque<std::uint8_t> toProgram_;
  std::vector<std::uint8_t> sentByProgram_;
  SerialLineSettings settings_;
  bool open_ = false, busy_ = false, hungUp_ = false, dtr_ = false, rts_ = false;
  int opens_ = 0;
  int generation_ = 0;  // of the device; a replug starts the next
};

}  // namespace lt::recsim
