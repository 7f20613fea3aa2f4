// Sending and receiving one host-mode packet, with the recorder's bytes written out here
// rather than made by the simulator.
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "link/host/host_packet.h"
#include "link/host/host_transport.h"
#include "link/operation_progress.h"
#include "link/serial/comm_ports.h"
#include "link/serial/sio.h"
#include "support/fake_time.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

constexpr std::uint8_t kAckByte = 0x06, kNakByte = 0x15;

// A reply as a recorder sends it: the mark, its device number, the command, a payload
// and the sum of the 44 bytes.
std::vector<std::uint8_t> Reply(std::uint8_t fill, bool spoilSum = false) {
  std::vector<std::uint8_t> bytes = {'K', 'V', 'X', 'A', 0x00, 0xC0, 0xFF, 0xEE, 'C', 0, 2, 0};
  for (int i = 0; i < 32; ++i) bytes.push_back(static_cast<std::uint8_t>(fill + i));
  const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0u);
  bytes.push_back(static_cast<std::uint8_t>(sum + (spoilSum ? 1 : 0)));
  return bytes;
}

class HostTransport : public ::testing::Test {
protected:
  HostTransport() {
    ActiveCommPort = 2;
    DownloadAbort = 0;
    EXPECT_EQ(SioReset(2, 2048, 1024), 0);
    start_ = clock_.monotonicMs();
  }
  ~HostTransport() override {
    SioDone(2);
    DownloadAbort = 0;
  }

  std::vector<std::uint8_t> received() const { return {HostPacket, HostPacket + kHostPacketSize}; }

  test::FakeClock clock_;
  test::FakePump pump_{&clock_, 1};
  test::FakeSerialLine line_;
  std::uint64_t start_ = 0;
};

TEST_F(HostTransport, AGoodReplyIsTakenAndAcknowledged) {
  const auto reply = Reply(0x30);
  line_.arriveNow(reply);
  EXPECT_EQ(GetPacket(), kHostPacketReceived);
  EXPECT_EQ(received(), reply);
  EXPECT_EQ(line_.sent, std::vector<std::uint8_t>{kAckByte});
}

TEST_F(HostTransport, ABadSumIsAnsweredWithNakAndTheReplyTakenAgain) {
  line_.arriveNow(Reply(0x30, true));
  const auto good = Reply(0x50);
  line_.arriveAt(start_ + 600, good);
  EXPECT_EQ(GetPacket(), kHostPacketReceived);
  EXPECT_EQ(received(), good);
  EXPECT_EQ(line_.sent, (std::vector<std::uint8_t>{kNakByte, kAckByte}));
}

TEST_F(HostTransport, FiveBadRepliesExhaustTheTries) {
  for (int i = 0; i < 5; ++i) line_.arriveAt(start_ + 600 * i, Reply(0x30, true));
  EXPECT_EQ(GetPacket(), kHostReceiveFailed);
  EXPECT_EQ(line_.sent, std::vector<std::uint8_t>(5, kNakByte));
}

TEST_F(HostTransport, AReplyWithoutItsSumEndsAtOnce) {
  auto reply = Reply(0x30);
  reply.pop_back();
  line_.arriveNow(reply);
  EXPECT_EQ(GetPacket(), kHostNoSumByte);
  EXPECT_TRUE(line_.sent.empty());
}

TEST_F(HostTransport, AReplyThatStopsIsAskedForAgainAfterTheLineIsQuiet) {
  const auto reply = Reply(0x30);
  line_.arriveNow(std::vector<std::uint8_t>(reply.begin(), reply.begin() + 20));
  line_.arriveAt(start_ + 2000, reply);
  EXPECT_EQ(GetPacket(), kHostPacketReceived);
  EXPECT_EQ(received(), reply);
  EXPECT_EQ(line_.sent, (std::vector<std::uint8_t>{kNakByte, kAckByte}));
}

TEST_F(HostTransport, AbortIsNeverTakenForAReply) {
  // While Abort is set each wait gives a 0 byte at once; 44 zeros and a zero sum would
  // otherwise pass as a packet.
  DownloadAbort = 1;
  EXPECT_EQ(GetPacket(), kHostReceiveFailed);
  EXPECT_EQ(SendPacket(), -1);
  EXPECT_EQ(line_.sent.size(), kHostPacketSize);  // the packet went out once; no ACK, no NAK
}

TEST_F(HostTransport, APacketGoesOutWithTheMarkNoDeviceNumberAndItsSum) {
  std::fill(std::begin(HostPacket), std::end(HostPacket), 0x01);  // a reply's bytes left behind
  SetHostCommand(HostPacket, kHostSleep);
  line_.arriveAt(start_ + 150, {kAckByte});
  EXPECT_EQ(SendPacket(), 1);
  std::vector<std::uint8_t> expected = {'K', 'V', 'X', 'A', 0, 0, 0, 0, 'C', 0, 13, 0};
  expected.reserve(45);
  expected.resize(44, 0x01);  // the payload as the buffer held it
  expected.push_back(static_cast<std::uint8_t>(0x7D + 13 + 32));
  EXPECT_EQ(line_.sent, expected);
  EXPECT_GE(clock_.monotonicMs() - start_, 110u);  // 100 ms before the packet, 10 after
}

}  // namespace
}  // namespace lt
