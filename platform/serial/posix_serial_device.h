#pragma once
// A serial device of this system: a terminal device opened non-blocking and locked for
// one user, switched to raw bytes with termios2 (which takes any rate, not only the
// standard ones).

#include <memory>
#include <string>

#include "platform/serial/serial_device.h"

namespace lt {

std::unique_ptr<SerialDevice> OpenPosixSerialDevice(const std::string& path, int& error);

// The settings of an open terminal device, and raw bytes with the given settings; 0 or
// an errno code.
int ReadTerminalSettings(int fd, SerialLineSettings& settings);
int ConfigureTerminal(int fd, const SerialLineSettings& settings);

}  // namespace lt
