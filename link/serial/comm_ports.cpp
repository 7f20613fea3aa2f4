/*
 * Both link globals start at port 0 with direct mode off.
 */
#include "link/serial/comm_ports.h"

namespace lt {

int ActiveCommPort = 0;
std::uint8_t DirectCommMode = 0;

}  // namespace lt
