#pragma once
// A serial line for the link's tests: while it lives, every device the program opens is
// this line. Bytes arrive at set times of the (fake) clock; what the program sends and
// sets is kept; failures can be injected.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/serial/serial_device.h"

namespace lt::test {

class FakeSerialLine {
public:
  FakeSerialLine();   // installs itself as the opener
  ~FakeSerialLine();  // restores the opener before it

  // Bytes that arrive when the clock reaches atMs (or now).
  void arriveAt(std::uint64_t atMs, const std::vector<std::uint8_t>& bytes);
  void arriveNow(const std::vector<std::uint8_t>& bytes);

  // Injected failures (errno codes, 0 for none).
  int openError = 0;
  int configureError = 0;
  bool modemLines = true;
  bool hungUp = false;

  // What the program did.
  std::vector<std::string> openedPaths;
  std::vector<SerialLineSettings> configured;
  std::vector<std::uint8_t> sent;
  int closes = 0;
  bool isOpen = false;
  bool dtr = false, rts = false;

private:
  class Device;
  // Bytes due by now move to the input queue.
  void deliver();
  std::multimap<std::uint64_t, std::vector<std::uint8_t>> scheduled_;
  std::vector<std::uint8_t> input_;
  SerialDeviceOpener previous_;
};

}  // namespace lt::test
