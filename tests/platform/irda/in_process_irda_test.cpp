/*
 * Checks the in-process infrared neighbourhood: devices are added under an id with a peer object
 * that answers queries, accepts connections and gets the bytes sent, and sockets made through
 * irdaStack() while an InProcessIrda is alive reach those peers. EchoPeer queues what it receives
 * and sends it back from tick once its delay has passed, so receive's waiting is measured on the
 * fake clock rather than real time. The tests cover listing, IAS queries, nine-wire connects,
 * timeouts, hang-ups, devices leaving, calls made to fail on demand, and sockets that outlive the
 * neighbourhood.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "platform/irda/in_process_irda.h"
#include "support/fake_time.h"

namespace lt {
namespace {

// Echoes what it gets, after delayMs; hangs up after echoing when told to.
class EchoPeer : public IrdaPeer {
public:
  // Only IrDA:IrCOMM / Parameters is known, answered with a fixed octet sequence; any other pair
  // returns false, which the socket reports as a failed query.
  bool iasQuery(const std::string& cls, const std::string& attribute, IasAttribute& out) override {
    if (cls != "IrDA:IrCOMM" || attribute != "Parameters") return false;
    out.type = kIasAttribOctetSeq;
    out.bytes = {0, 1, 4};
    return true;
  }
  // The nine-wire flag is recorded so a test can check that the socket passed it on; refuse makes
  // accept fail, which the socket reports as ECONNREFUSED.
  bool accept(const std::string& service, bool nineWire) override {
    lastNineWire = nineWire;
    return service == "IrDA:IrCOMM" && !refuse;
  }
  // Bytes are only queued here; each arrival moves the due time to nowMs + delayMs, so everything
  // pending is echoed delayMs after the latest chunk.
  void receive(const std::uint8_t* data, std::size_t size, std::uint64_t nowMs, IrdaPeerLink&) override {
    pending.insert(pending.end(), data, data + size);
    dueMs = nowMs + delayMs;
  }
  // Once due, the whole pending buffer goes back in one send, and with hangUpAfterEcho the link is
  // closed straight after, so the socket holds the echo before it sees the hang-up.
  void tick(std::uint64_t nowMs, IrdaPeerLink& link) override {
    if (pending.empty() || nowMs < dueMs) return;
    link.send(pending.data(), pending.size());
    pending.clear();
    if (hangUpAfterEcho) link.hangUp();
  }
  // Counts the times the neighbourhood told this peer its connection ended; the last test checks
  // that the count stays 0 when the neighbourhood is gone first.
  void disconnected() override { ++disconnects; }

  std::vector<std::uint8_t> pending;
  std::uint64_t dueMs = 0;
  unsigned delayMs = 0;
  bool refuse = false, hangUpAfterEcho = false, lastNineWire = false;
  int disconnects = 0;
};

class InProcessIrdaTest : public ::testing::Test {
protected:
  // Opens a nine-wire IrCOMM connection to device id; the device must already be added, or the
  // EXPECTs fail and the socket comes back unconnected.
  std::unique_ptr<IrdaSocket> connected(std::uint32_t id = 7) {
    auto socket = irdaStack().createSocket();
    EXPECT_TRUE(socket->setNineWireMode(true));
    EXPECT_TRUE(socket->connect(id, "IrDA:IrCOMM"));
    return socket;
  }

  test::FakeClock clock_;
  InProcessIrda irda_;
  EchoPeer peer_, other_;
};

// enumerateDevices replaces the list instead of appending to it: with limit 1 a single entry is
// left, and after removeDevice(7) only id 9 remains.
TEST_F(InProcessIrdaTest, ListsTheDevicesInRangeInOrderUpToTheLimit) {
  irda_.addDevice(7, "first", peer_);
  irda_.addDevice(9, "second", other_);
  auto socket = irdaStack().createSocket();
  std::vector<IrdaDeviceInfo> devices;
  ASSERT_TRUE(socket->enumerateDevices(5, devices));
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].deviceId, 7u);
  EXPECT_EQ(devices[1].name, "second");
  ASSERT_TRUE(socket->enumerateDevices(1, devices));
  EXPECT_EQ(devices.size(), 1u);
  irda_.removeDevice(7);
  ASSERT_TRUE(socket->enumerateDevices(5, devices));
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].deviceId, 9u);
}

TEST_F(InProcessIrdaTest, QueriesAndConnectsThroughThePeer) {
  irda_.addDevice(7, "first", peer_);
  auto socket = irdaStack().createSocket();
  IasAttribute attribute;
  // The query goes through device 7 to EchoPeer::iasQuery; an unknown attribute fails, and an id
  // with no device fails with EHOSTUNREACH.
  ASSERT_TRUE(socket->iasQuery(7, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(attribute.bytes, (std::vector<std::uint8_t>{0, 1, 4}));
  EXPECT_FALSE(socket->iasQuery(7, "IrDA:IrCOMM", "Other", attribute));
  EXPECT_FALSE(socket->iasQuery(8, "IrDA:IrCOMM", "Parameters", attribute));
  EXPECT_EQ(socket->lastError(), EHOSTUNREACH);

  // A refused connect leaves the socket usable: the same socket connects once refuse is cleared.
  peer_.refuse = true;
  EXPECT_FALSE(socket->connect(7, "IrDA:IrCOMM"));
  EXPECT_EQ(socket->lastError(), ECONNREFUSED);
  peer_.refuse = false;
  ASSERT_TRUE(socket->setNineWireMode(true));
  ASSERT_TRUE(socket->connect(7, "IrDA:IrCOMM"));
  EXPECT_TRUE(peer_.lastNineWire);
  // openConnections counts live links; close brings it back to 0 and tells the peer exactly once.
  EXPECT_EQ(irda_.openConnections(), 1);
  EXPECT_TRUE(socket->close());
  EXPECT_EQ(irda_.openConnections(), 0);
  EXPECT_EQ(peer_.disconnects, 1);
}

// With a 250 ms echo delay, a 100 ms receive times out and moves the fake clock exactly 100 ms.
// The next receive waits until 250 and returns only the 3 bytes that fit; the fourth is kept for a
// later call.
TEST_F(InProcessIrdaTest, ReceiveWaitsOnTheProgramsClockAndTakesWhatCame) {
  irda_.addDevice(7, "first", peer_);
  auto socket = connected();
  peer_.delayMs = 250;
  const std::uint8_t sent[] = {1, 2, 3, 4};
  ASSERT_EQ(socket->send(sent, sizeof sent), 4);
  std::uint8_t got[8] = {};
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(socket->receive(got, sizeof got, 100), -1);
  EXPECT_EQ(socket->lastError(), ETIMEDOUT);
  EXPECT_EQ(clock_.monotonicMs() - start, 100u);
  EXPECT_EQ(socket->receive(got, 3, 1000), 3);  // at most the capacity
  EXPECT_EQ(clock_.monotonicMs() - start, 250u);
  // Timeout 0 still returns the byte already received, so leftover bytes are kept between calls.
  EXPECT_EQ(socket->receive(got + 3, 5, 0), 1);
  EXPECT_EQ(got[3], 4);
}

// The echo comes before the hang-up, so the first receive gets both bytes; only after they are
// taken does receive fail with ECONNRESET, and send fails from then on.
TEST_F(InProcessIrdaTest, AHangUpDeliversWhatWasSentAndThenFails) {
  irda_.addDevice(7, "first", peer_);
  auto socket = connected();
  peer_.hangUpAfterEcho = true;
  const std::uint8_t sent[] = {5, 6};
  ASSERT_EQ(socket->send(sent, sizeof sent), 2);
  std::uint8_t got[4];
  EXPECT_EQ(socket->receive(got, sizeof got, 10), 2);
  EXPECT_EQ(socket->receive(got, sizeof got, 10), -1);
  EXPECT_EQ(socket->lastError(), ECONNRESET);
  EXPECT_EQ(socket->send(sent, sizeof sent), -1);
}

// Removing a connected device resets its link: send fails, and receive fails with ECONNRESET.
TEST_F(InProcessIrdaTest, ADeviceLeavingRangeCutsItsConnection) {
  irda_.addDevice(7, "first", peer_);
  auto socket = connected();
  irda_.removeDevice(7);
  const std::uint8_t sent[] = {5};
  EXPECT_EQ(socket->send(sent, 1), -1);
  std::uint8_t got[1];
  EXPECT_EQ(socket->receive(got, 1, 10), -1);
  EXPECT_EQ(socket->lastError(), ECONNRESET);
}

// failCall(call) makes that call fail and failCall(call, false) lets it work again; a failed
// Create gives a null socket.
TEST_F(InProcessIrdaTest, RefusedSystemCallsFail) {
  irda_.addDevice(7, "first", peer_);
  using Call = InProcessIrda::Call;
  irda_.failCall(Call::Create);
  EXPECT_EQ(irdaStack().createSocket(), nullptr);
  irda_.failCall(Call::Create, false);
  auto socket = irdaStack().createSocket();
  std::vector<IrdaDeviceInfo> devices;
  IasAttribute attribute;
  irda_.failCall(Call::Option);
  EXPECT_FALSE(socket->setOption(IrdaSocketOption::SendTimeoutMs, 3000));
  irda_.failCall(Call::Enumerate);
  EXPECT_FALSE(socket->enumerateDevices(5, devices));
  irda_.failCall(Call::IasQuery);
  EXPECT_FALSE(socket->iasQuery(7, "IrDA:IrCOMM", "Parameters", attribute));
  irda_.failCall(Call::NineWire);
  EXPECT_FALSE(socket->setNineWireMode(true));
  irda_.failCall(Call::Connect);
  EXPECT_FALSE(socket->connect(7, "IrDA:IrCOMM"));
  irda_.failCall(Call::Close);
  EXPECT_FALSE(socket->close());
}

// The neighbourhood is destroyed in the inner scope while the socket lives on; send then fails,
// and destroying the socket does not call the peer's disconnected.
TEST(InProcessIrda, SocketsMayOutliveTheNeighbourhood) {
  test::FakeClock clock;
  EchoPeer peer;
  std::unique_ptr<IrdaSocket> socket;
  {
    InProcessIrda irda;
    irda.addDevice(7, "first", peer);
    socket = irdaStack().createSocket();
    ASSERT_TRUE(socket->connect(7, "IrDA:IrCOMM"));
  }
  const std::uint8_t sent[] = {5};
  EXPECT_EQ(socket->send(sent, 1), -1);
  socket.reset();
  EXPECT_EQ(peer.disconnects, 0);
}

}  // namespace
}  // namespace lt
