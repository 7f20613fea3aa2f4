/*
 * Walks the PI, PL, PV sequence one parameter at a time, stepping PL + 2 bytes, and reports
 * whether the service-type parameter carries the 9-wire bit.
 */
#include "link/irda/ircomm_parameters.h"

namespace lt {

namespace {

constexpr std::uint8_t kServiceTypePi = 0;
constexpr std::uint8_t kNineWireBit = 0x04;

}  // namespace

bool IrcommOffersNineWire(const std::uint8_t* octets, std::size_t size) {
  for (std::size_t pos = 0; pos + 2 < size; pos += static_cast<std::size_t>(octets[pos + 1]) + 2) {
    const std::uint8_t length = octets[pos + 1];
    if (octets[pos] == kServiceTypePi && length >= 1 && (octets[pos + 2] & kNineWireBit)) return true;
  }
  return false;
}

}  // namespace lt
