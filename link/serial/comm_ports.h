#pragma once
// Which serial port the recorder link talks on, and whether host-mode commands find it
// already open.

#include <cstdint>

namespace lt {

// The port of the link's conversations; the main window copies the selected port into it.
extern int ActiveCommPort;
// 1 while the diagnostic "Open Direct Comm" holds the port open for host-mode commands
// (the first of them opens it); the serial download clears it.
extern std::uint8_t DirectCommMode;

}  // namespace lt
