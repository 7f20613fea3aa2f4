// Opening, closing and the packet exchange of the infrared link against the simulated
// recorder and its reply faults.
#include <QLabel>

#include "link/irda/irda_packets.h"
#include "tests/tools/irda_road.h"

namespace lt {
namespace {

using Fault = recsim::IrdaReplyFault;

// Fixture for the low-level link calls: opening and closing the socket, and one send/receive
// exchange with its retries under reply faults.
class IrdaLinkTest : public IrdaRoad {
protected:
  // One exchange of a command without arguments for a 128-byte reply.
  int exchange(std::uint8_t letter) {
    // The reply is read into the same buffer the command was built in. After a failure the buffer
    // shows whether any reply bytes reached it.
    BeginIrdaCommand(IrdaLink.PacketBuffer, letter);
    return IrdaSendReceive(IrdaLink, kIrdaCommandLength, kIrdaShortReplyLength, IrdaLink.PacketBuffer);
  }
  bool packetHoldsHeader() const {
    // True when the start of the packet buffer equals the recorder's header bytes, that is, when a
    // header reply arrived whole.
    return std::equal(recorder_.header.begin(), recorder_.header.end(), IrdaLink.PacketBuffer);
  }
  std::size_t count(char letter) const {
    const std::string sent = letters();
    return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), letter));
  }
};

TEST_F(IrdaLinkTest, OpensTheFirstRecorderInRangeIn9WireMode) {
  // A second session on the same recorder. It accepts no connection because only the first device
  // in range is opened.
  recsim::IrdaSession other(recorder_, {});
  inRange();
  irda_.addDevice(2, "second", other);
  EXPECT_EQ(IrdaOpen(IrdaLink), 0);
  EXPECT_TRUE(IrdaLink.Socket);
  EXPECT_TRUE(session_->connected());
  EXPECT_EQ(other.connectionsAccepted(), 0);
}

TEST_F(IrdaLinkTest, OpenFailuresLeaveTheLinkClosedAndShowNothing) {
  EXPECT_EQ(IrdaOpen(IrdaLink), 1);  // nobody in range
  EXPECT_FALSE(IrdaLink.Socket);

  recsim::IrdaFaults threeWire;
  threeWire.noNineWire = true;
  inRange({}, threeWire);
  EXPECT_EQ(IrdaOpen(IrdaLink), 1);
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_EQ(irda_.connections(), 0);

  using Call = InProcessIrda::Call;
  // Each step of opening is made to fail in turn. Every failure returns 1 and leaves no connection
  // open. The failure is switched off again at the end of each round.
  for (const Call call : {Call::Create, Call::Option, Call::Enumerate, Call::IasQuery, Call::NineWire, Call::Connect}) {
    irda_.removeDevice(kRecorderDeviceId);
    inRange();
    irda_.failCall(call);
    EXPECT_EQ(IrdaOpen(IrdaLink), 1) << static_cast<int>(call);
    EXPECT_FALSE(IrdaLink.Socket);
    EXPECT_EQ(irda_.openConnections(), 0);
    irda_.failCall(call, false);
  }
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(IrdaLinkTest, OpeningAnOpenLinkClosesItFirstAndClosingTwiceIsHarmless) {
  inRange();
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  // The second open closes the first connection before making a new one, so two connections were
  // made and one is open.
  EXPECT_EQ(irda_.connections(), 2);
  EXPECT_EQ(irda_.openConnections(), 1);
  EXPECT_EQ(IrdaClose(IrdaLink), 0);
  EXPECT_EQ(irda_.openConnections(), 0);
  EXPECT_EQ(IrdaClose(IrdaLink), 0);

  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  irda_.failCall(InProcessIrda::Call::Close);
  // A close that fails still returns 1 and clears the socket.
  EXPECT_EQ(IrdaClose(IrdaLink), 1);
  EXPECT_FALSE(IrdaLink.Socket);
}

TEST_F(IrdaLinkTest, AnExchangeLogsItsStepsAtTheirLevels) {
  inRange();
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  // Level 4 is needed for the level-4 step lines between the level-3 entry and exit.
  DebugLog.SetLevel(4);
  EXPECT_EQ(exchange(kIrdaReadHeader), 0);
  const std::string text = log();
  std::size_t at = 0;
  for (const char* line : {" Level 3:   Enter Send/Receive Packet\n", " Level 4:    Fill xfr buffer\n",
                           " Level 4:    Send Packet\n", " Level 4:    Packet send successful\n",
                           " Level 4:    Delay for Watch to process packet\n", " Level 4:    Receive Results\n",
                           " Level 4:    Xfring data into Buffer\n",
                           " Level 3:   Successful Exit Send/Receive Packet\n"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << text;
  }
}

TEST_F(IrdaLinkTest, ASplitReplyIsGatheredWhole) {
  // A split reply is gathered from its pieces within a single send.
  inRange({}, {false, 0, {{Fault::Kind::Split, 'h', 0, 1, 1500, 60}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  EXPECT_EQ(exchange(kIrdaReadHeader), 0);
  EXPECT_TRUE(packetHoldsHeader());
  EXPECT_EQ(count('h'), 1u);
  EXPECT_EQ(IrdaLink.LastReceiveCount, 128);
}

TEST_F(IrdaLinkTest, AShortReplyIsAFailedTryNeverPaddedWithOldBytes) {
  inRange({}, {false, 0, {{Fault::Kind::Short, 'h', 0, 1, 0, 1}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  EXPECT_EQ(exchange(kIrdaReadHeader), 0);
  EXPECT_TRUE(packetHoldsHeader());
  // The short first reply counts as a failed try, and the second send gets the whole header.
  EXPECT_EQ(count('h'), 2u);

  // Short every time: the packet keeps the command, not part of a reply.
  irda_.removeDevice(kRecorderDeviceId);
  inRange({}, {false, 0, {{Fault::Kind::Short, 'h', 0, 4, 0, 1}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  EXPECT_EQ(exchange(kIrdaReadHeader), -1);
  EXPECT_EQ(count('h'), 4u);
  // After four short replies the buffer still holds the command 'C', 'h', 0, with none of the
  // partial reply bytes in it.
  EXPECT_EQ(IrdaLink.PacketBuffer[0], 'C');
  EXPECT_EQ(IrdaLink.PacketBuffer[1], 'h');
  EXPECT_EQ(IrdaLink.PacketBuffer[2], 0);
}

TEST_F(IrdaLinkTest, FourMissingRepliesFailAfterFourSendsOfTheSamePacket) {
  inRange({}, {false, 0, {{Fault::Kind::Missing, 'R', 0, 4}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  // An open progress window is what receives the failure text checked below.
  DownloadProgressBegin(ProgressWindow(), "Downloading Unit", "Records Downloaded", 1);
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(exchange(kIrdaGetSerialNumber), -1);
  EXPECT_EQ(letters(), "RRRR");
  for (const auto& packet : session_->commands()) EXPECT_EQ(packet, session_->commands().front());
  // Each try: 10 ms for the recorder, the 3 s time-out, 100 ms before the next (and the
  // progress window's pump of its failure text).
  EXPECT_EQ(clock_.monotonicMs() - start, 4u * (10 + 3000 + 100 + 1));
  EXPECT_EQ(IrdaLink.LastReceiveCount, -1);
  const std::string text = log();
  EXPECT_NE(text.find(" Level 1: Retrying Command\n"), std::string::npos);
  EXPECT_NE(text.find(" Level 1: Retries exausted Send/Receive Packed Failed\n"), std::string::npos);
  EXPECT_NE(text.find("recv Failed. Error code 110."), std::string::npos);  // ETIMEDOUT
  EXPECT_EQ(ProgressWindow().CurrOperation->text(), "recv Failed. Error code 110.");
  ProgressWindow().Close();
}

TEST_F(IrdaLinkTest, ALateReplyIsDroppedNotTakenForTheNextCommand) {
  // The reply comes 4000 ms late, past the 3 s wait, so the first try fails. The late reply is
  // then thrown away, so the next header read gets the header and not this answer.
  inRange({}, {false, 0, {{Fault::Kind::Late, 's', 0, 1, 4000}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  EXPECT_EQ(exchange(kIrdaGetSleepGoal), 0);  // the second try
  EXPECT_EQ(SleepGoalFromReply(IrdaLink.PacketBuffer), 8.0f);
  EXPECT_EQ(exchange(kIrdaReadHeader), 0);  // the second 's' reply is still waiting
  EXPECT_TRUE(packetHoldsHeader());
}

TEST_F(IrdaLinkTest, AHangUpFailsEveryTry) {
  inRange({}, {false, 0, {{Fault::Kind::HangUp, 'h', 0, 1, 0, 10}}});
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(exchange(kIrdaReadHeader), -1);
  // After the hang-up, later sends fail at once instead of waiting 3 s, which keeps the whole call
  // under a second.
  EXPECT_EQ(count('h'), 1u);  // the later tries find no one to send to
  EXPECT_LT(clock_.monotonicMs() - start, 1000u);
  EXPECT_EQ(IrdaLink.LastSendCount, -1);
  const std::string text = log();
  EXPECT_NE(text.find(" Level 1: recv Failed. Error code 104.\n"), std::string::npos);  // ECONNRESET
  EXPECT_NE(text.find(" Level 1: Send Command Failed. Error code 104.\n"), std::string::npos);
}

TEST_F(IrdaLinkTest, LengthsOutsideThePacketBufferAreRefused) {
  inRange();
  ASSERT_EQ(IrdaOpen(IrdaLink), 0);
  // Send lengths 0 and 1025 and reply lengths 0 and 1024 are refused before anything is sent.
  for (const auto& [send, reply] : {std::pair{0, 128}, {1025, 128}, {100, 0}, {100, 1024}}) {
    EXPECT_EQ(IrdaSendReceive(IrdaLink, send, reply, IrdaLink.PacketBuffer), -1) << send << " " << reply;
  }
  EXPECT_TRUE(session_->commands().empty());
  // A reply length of 1023 passes the check and is sent, but no reply is ever that long, so the
  // exchange fails after its four sends.
  EXPECT_EQ(IrdaSendReceive(IrdaLink, 100, 1023, IrdaLink.PacketBuffer), -1);  // no reply that long
  EXPECT_EQ(session_->commands().size(), 4u);
}

}  // namespace
}  // namespace lt
