#pragma once
// Whether a serial port can be used now: its device is opened for this program alone
// and closed again at once, as the settings windows do before they keep a port.

namespace lt {

// port 0 = COM1. False for a port outside 0..15 and for a device that is missing or held
// by another user.
bool CommPortAvailable(int port);

}  // namespace lt
