/*
 * Checks the bytes a socket-folder device and its client exchange. Requests (a query for a class
 * and attribute, or a connect with a service name and nine-wire flag) must decode to what was
 * encoded, each shorter prefix must ask for more, and bytes after a request stay unused. Unknown
 * kinds are refused, and an overlong name is not encoded. Query replies round-trip for octet and
 * integer attributes and for not found, and device ids depend only on the name.
 */
#include <gtest/gtest.h>

#include "platform/irda/socket_folder_wire.h"

namespace lt {
namespace {

using irdawire::Parse;

// Only the fields of a query are set; the rest keep their defaults, which the round trip compares
// too.
irdawire::Request Query(const std::string& cls, const std::string& attribute) {
  irdawire::Request r;
  r.kind = irdawire::kQuery;
  r.className = cls;
  r.attributeName = attribute;
  return r;
}

irdawire::Request Connect(bool nineWire, const std::string& service) {
  irdawire::Request r;
  r.kind = irdawire::kConnect;
  r.nineWire = nineWire;
  r.serviceName = service;
  return r;
}

TEST(IrdaWire, RequestsRoundTripAndEveryPrefixAsksForMore) {
  for (const irdawire::Request& sent :
       {Query("IrDA:IrCOMM", "Parameters"), Query("", ""), Connect(true, "IrDA:IrCOMM"), Connect(false, "x")}) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(irdawire::EncodeRequest(sent, bytes));
    // Each n below the size is a strict prefix, and none may give Done or Bad, so a reader can
    // call DecodeRequest after every recv.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      irdawire::Request partial;
      std::size_t used = 0;
      EXPECT_EQ(irdawire::DecodeRequest({bytes.begin(), bytes.begin() + static_cast<long>(n)}, partial, used),
                Parse::NeedMore)
          << n;
    }
    // Bytes after the request belong to the service and are not taken.
    bytes.push_back(0xAB);
    irdawire::Request got;
    std::size_t used = 0;
    // used counts only the request's own bytes, leaving the trailing 0xAB to the caller.
    ASSERT_EQ(irdawire::DecodeRequest(bytes, got, used), Parse::Done);
    EXPECT_EQ(used, bytes.size() - 1);
    EXPECT_EQ(got.kind, sent.kind);
    EXPECT_EQ(got.className, sent.className);
    EXPECT_EQ(got.attributeName, sent.attributeName);
    EXPECT_EQ(got.nineWire, sent.nineWire);
    EXPECT_EQ(got.serviceName, sent.serviceName);
  }
}

TEST(IrdaWire, UnknownRequestsAndOverlongNamesAreRefused) {
  irdawire::Request got;
  std::size_t used = 0;
  // 'X' is not a request kind, so the two bytes give Bad rather than a request for more.
  EXPECT_EQ(irdawire::DecodeRequest({'X', 0}, got, used), Parse::Bad);
  std::vector<std::uint8_t> bytes;
  // A 256-byte class name cannot be encoded, and EncodeRequest returns false.
  EXPECT_FALSE(irdawire::EncodeRequest(Query(std::string(256, 'a'), "b"), bytes));
}

TEST(IrdaWire, QueryRepliesRoundTrip) {
  IasAttribute octets;
  octets.type = kIasAttribOctetSeq;
  octets.bytes = {0x00, 0x01, 0x04};
  IasAttribute integer;
  integer.type = kIasAttribInteger;
  integer.integer = -2;
  for (const IasAttribute* sent : {&octets, &integer}) {
    const auto bytes = irdawire::EncodeQueryReply(sent);
    bool found = false;
    IasAttribute got;
    // Without its last byte a reply gives NeedMore, so Done means the whole reply is in.
    EXPECT_EQ(irdawire::DecodeQueryReply({bytes.begin(), bytes.end() - 1}, found, got), Parse::NeedMore);
    ASSERT_EQ(irdawire::DecodeQueryReply(bytes, found, got), Parse::Done);
    EXPECT_TRUE(found);
    EXPECT_EQ(got.type, sent->type);
    EXPECT_EQ(got.bytes, sent->bytes);
    EXPECT_EQ(got.integer, sent->integer);
  }
  // found starts true so the not-found reply is seen to clear it.
  bool found = true;
  IasAttribute got;
  EXPECT_EQ(irdawire::DecodeQueryReply(irdawire::EncodeQueryReply(nullptr), found, got), Parse::Done);
  EXPECT_FALSE(found);
}

// The same name gives the same id on every call and a one-character change gives another, so a
// listed id can later find the same socket again.
TEST(IrdaWire, DeviceIdentifiersAreStablePerName) {
  EXPECT_EQ(irdawire::DeviceIdForName("recsim-1234567"), irdawire::DeviceIdForName("recsim-1234567"));
  EXPECT_NE(irdawire::DeviceIdForName("recsim-1234567"), irdawire::DeviceIdForName("recsim-1234568"));
}

}  // namespace
}  // namespace lt
