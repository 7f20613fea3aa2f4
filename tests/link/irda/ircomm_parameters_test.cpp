/*
 * Checks that IrcommOffersNineWire walks a run of parameters, each an identifier octet, a length
 * octet and that many value octets, and answers true when a parameter with identifier 0 has a
 * value with 0x04 set, without reading past the end of the buffer.
 */
#include <gtest/gtest.h>

#include "link/irda/ircomm_parameters.h"

namespace lt {
namespace {

TEST(IrcommParameters, NineWireIsBit4OfTheServiceType) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> octets;
    bool nineWire;
  };
  // For example, {0x01, 0x01, 0x01, 0x00, 0x01, 0x04} skips the one-octet parameter 1 and then
  // finds parameter 0 holding 0x04.
  const Case cases[] = {
      {"service type 9-wire", {0x00, 0x01, 0x04}, true},
      {"service type 3-wire raw", {0x00, 0x01, 0x01}, false},
      {"9-wire among other service types", {0x00, 0x01, 0x0E}, true},
      {"service type after the port type", {0x01, 0x01, 0x01, 0x00, 0x01, 0x04}, true},
      {"9-wire bit in another parameter only", {0x01, 0x01, 0x04, 0x00, 0x01, 0x02}, false},
      {"service type with an empty value", {0x00, 0x00, 0x04, 0x01}, false},
      {"empty value, then a 9-wire service type", {0x00, 0x00, 0x00, 0x01, 0x04}, true},
      {"a length running past the end", {0x01, 0x09, 0x00}, false},
      {"a last parameter without its value", {0x01, 0x01, 0x00, 0x00, 0x01}, false},
      {"too short to hold a parameter", {0x00, 0x01}, false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    // An exact-size heap copy, so a read past the end is caught by the sanitizer.
    const std::vector<std::uint8_t> octets = c.octets;
    EXPECT_EQ(IrcommOffersNineWire(octets.data(), octets.size()), c.nineWire) << c.what;
  }
}

}  // namespace
}  // namespace lt
