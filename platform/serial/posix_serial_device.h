#pragma once
// A serial device of this system: a terminal device opened non-blocking and locked for
// one user, switched to raw bytes with termios2 (which takes any rate, not only the
// standard ones).

#include <memory>
#include <string>

#include "platform/serial/serial_device.h"

namespace lt {

std::unique_ptr<SerialDevice> OpenPosixSerialDevice(const std::string& path, int& error);

}  // namespace lt
