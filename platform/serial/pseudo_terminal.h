#pragma once
// A pseudo-terminal pair: the device side is a terminal device that a program opens
// like a serial port; the other side is held here, to play the peer on the line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/serial/serial_device.h"

namespace lt {

class PseudoTerminal {
public:
  // Opens a pair; ok() tells whether that worked, error() why not.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return peer_ >= 0; }
  int error() const { return error_; }
  // The path of the device side, which the program under test opens.
  const std::string& devicePath() const { return devicePath_; }
  // The peer's end, non-blocking, for poll().
  int peerFd() const { return peer_; }

  // Bytes the peer sends and receives; both return at once. Negative: errno code.
  long send(const std::uint8_t* data, std::size_t size);
  long receive(std::uint8_t* buffer, std::size_t size);

  // Drops what the peer sent and nobody on the device side has read yet.
  void discardUnread();

  // The line settings the device side has now (set by whoever opened it); 0 or errno.
  int deviceSettings(SerialLineSettings& settings) const;

  // The peer goes away: the device side sees the line hang up.
  void hangUp();

private:
  int peer_ = -1;
  // A handle on the device side, so that its raw settings last while nobody else has it open.
  int keeper_ = -1;
  int error_ = 0;
  std::string devicePath_;
};

}  // namespace lt
