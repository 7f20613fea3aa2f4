#pragma once
// The IrCOMM "Parameters" attribute of a device's information service: a sequence of
// parameters, each an identifier byte (PI), a length byte (PL) and PL value bytes (PV).

#include <cstddef>
#include <cstdint>

namespace lt {

// True when the service type parameter (PI 0) has the 9-wire bit 0x04 in its first value
// byte. Never reads past the sequence: a parameter that runs past its end is not read.
bool IrcommOffersNineWire(const std::uint8_t* octets, std::size_t size);

}  // namespace lt
