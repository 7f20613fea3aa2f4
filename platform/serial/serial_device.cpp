#include "platform/serial/serial_device.h"

#include <cstring>

#include "platform/serial/posix_serial_device.h"

namespace lt {

namespace {
SerialDeviceOpener& installed() {
  static SerialDeviceOpener opener;
  return opener;
}
}  // namespace

std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path, int& error) {
  if (installed()) return installed()(path, error);
  return OpenPosixSerialDevice(path, error);
}

SerialDeviceOpener SetSerialDeviceOpener(SerialDeviceOpener opener) {
  SerialDeviceOpener before = std::move(installed());
  installed() = std::move(opener);
  return before;
}

std::string SerialErrorText(int error) {
  char buffer[256] = {};
  // The GNU form returns the text, which need not be in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace lt
