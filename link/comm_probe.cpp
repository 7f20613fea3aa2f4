/*
 * Opens the port's serial device and closes it at once; only whether the open succeeded is
 * returned, not its error.
 */
#include "link/comm_probe.h"

#include "link/sio.h"
#include "platform/serial/serial_device.h"

namespace lt {

bool CommPortAvailable(int port) {
  if (port < 0 || port >= kSioPortCount) return false;
  int error = 0;
  auto device = OpenSerialDevice(SioDevicePath(port), error);
  if (!device) return false;
  device->close();
  return true;
}

}  // namespace lt
