// Sleep, suspend/resume and vibrate, and the retries and recovery of a packet exchange,
// against the simulated recorder in host mode.
#include "link/host/host_packet.h"
#include "link/host/host_transport.h"
#include "link/host/host_unit_commands.h"
#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"
#include "tests/tools/host_road.h"

namespace lt {
namespace {

using recsim::HostFaults;
using Phase = recsim::HostSession::Phase;

class HostCommands : public HostRoad {};

TEST_F(HostCommands, SleepPutsTheRecorderToSleepAndFollowsWith03) {
  serve();
  ui_.expectMessage("Sleep Unit Complete");
  SleepUnitHost();
  EXPECT_EQ(session_->commands(), std::vector<HostCommandCode>{kHostSleep});
  EXPECT_TRUE(session_->state().sleeping);
  EXPECT_EQ(session_->state().sleepFollowUps, 1);
  EXPECT_EQ(session_->phase(), Phase::Asleep);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Information);
  EXPECT_FALSE(line_->isOpen());
  // No progress window is shown for it.
  EXPECT_FALSE(ProgressWindow().isVisible());
}

TEST_F(HostCommands, AFailedSleepStillSends03) {
  serve(HostFaults{.lostReplies = 5});
  ui_.expectMessage("Could not sleep unit");
  SleepUnitHost();
  EXPECT_EQ(line_->sentByProgram().back(), kHostSleepFollowUp);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
  EXPECT_FALSE(line_->isOpen());
}

TEST_F(HostCommands, TheSleepCommandsLaterRoundsWaitForAGreetingEvenFromAWasplet) {
  // The Wasplet kind never greets, so a missed first echo cannot be made up.
  HostDeviceKind = 1;
  serve(HostFaults{.missedHandshakes = 1});
  ui_.expectMessage("Could not connect to unit");
  SleepUnitHost();
  EXPECT_EQ(sentCount(kHostHandshake), 1u);
  EXPECT_TRUE(session_->commands().empty());
}

TEST_F(HostCommands, SuspendAndResumeCarryTheirFlag) {
  serve();
  ui_.expectMessage("Operation Sucessful").expectMessage("Operation Sucessful");
  SuspendResumeUnitHost(1);
  EXPECT_TRUE(session_->state().suspended);
  EXPECT_EQ(session_->packets().back()[kHostPayloadOffset], 1);
  clock_.advance(3000);  // the recorder greets again once the session is over
  SuspendResumeUnitHost(0);
  EXPECT_FALSE(session_->state().suspended);
  EXPECT_EQ(session_->packets().back()[kHostPayloadOffset], 0);
  EXPECT_EQ(session_->handshakes(), 2);
  EXPECT_EQ(ui_.messages[0].caption, "Success!");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Plain);
}

TEST_F(HostCommands, TheWaspletKindVibratesWithoutAHandshake) {
  HostDeviceKind = 1;
  serve();
  ui_.expectMessage("Operation Sucessful");
  VibrateUnitHost();
  EXPECT_EQ(session_->state().vibrations, 1);
  EXPECT_EQ(sentCount(kHostHandshake), 0u);
  EXPECT_EQ(line_->settings().baudRate, 38400u);
}

TEST_F(HostCommands, APortThatDoesNotOpenIsReportedInEachCommandsWords) {
  struct Case {
    const char* name;
    void (*run)();
    const char* text;
    MessageKind kind;
    const char* caption;
  };
  const Case cases[] = {
      {"sleep", [] { SleepUnitHost(); }, "Could not open Comm Port", MessageKind::Warning, ""},
      {"suspend", [] { SuspendResumeUnitHost(1); }, "Could not Open Comm Port", MessageKind::Warning, ""},
      {"vibrate", [] { VibrateUnitHost(); }, "Could not open Comm Port", MessageKind::Plain, "Warning"},
  };
  serve();
  line_->setBusy(true);
  for (const Case& c : cases) {
    ui_.messages.clear();
    ui_.expectMessage(c.text);
    c.run();
    ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui_.messages[0].kind, c.kind) << c.name;
    EXPECT_EQ(ui_.messages[0].caption, c.caption) << c.name;
  }
  EXPECT_TRUE(line_->sentByProgram().empty());
}

TEST_F(HostCommands, AFailedCommandIsReportedAndThePortClosed) {
  serve(HostFaults{.nakSendings = 20});
  ui_.expectMessage("Operation Failed");
  VibrateUnitHost();
  EXPECT_EQ(ui_.messages[0].caption, "Warning");
  EXPECT_EQ(session_->packetSendings(), 20);
  EXPECT_FALSE(line_->isOpen());

  clock_.advance(3000);
  ui_.expectMessage("Could not connect to unit");
  serve(HostFaults{.noGreeting = true});
  SuspendResumeUnitHost(0);
  EXPECT_EQ(ui_.messages[1].caption, "Warning");
  EXPECT_EQ(ui_.messages[1].kind, MessageKind::Plain);
  EXPECT_FALSE(line_->isOpen());
}

TEST_F(HostCommands, AnAbortLeftFromAnEarlierTransferDoesNotFailACommand) {
  serve();
  DownloadAbort = 1;  // pressed in a download that has ended
  ui_.expectMessage("Sleep Unit Complete");
  SleepUnitHost();
  EXPECT_TRUE(session_->state().sleeping);
}

TEST_F(HostCommands, InDirectCommModeThePortIsLeftAsItWas) {
  serve();
  ASSERT_EQ(SioReset(ActiveCommPort, 2048, 1024), 0);
  DirectCommMode = 1;
  ui_.expectMessage("Operation Sucessful");
  VibrateUnitHost();
  EXPECT_EQ(session_->state().vibrations, 1);
  EXPECT_TRUE(line_->isOpen());
  EXPECT_EQ(line_->opens(), 1);
  EXPECT_EQ(line_->settings().baudRate, 19200u);  // as it was opened, not set for host mode
  SioDone(ActiveCommPort);
}

// "Open Direct Comm" before anything opened the port: the first host operation opens it,
// set up for host mode, and it stays open for the next ones.
TEST_F(HostCommands, InDirectCommModeTheFirstHostOperationOpensThePortAndKeepsItOpen) {
  serve();
  DirectCommMode = 1;
  ui_.expectMessage("Operation Sucessful").expectMessage("Operation Sucessful");
  VibrateUnitHost();
  EXPECT_TRUE(line_->isOpen());
  EXPECT_EQ(line_->settings().baudRate, 115200u);
  VibrateUnitHost();
  EXPECT_EQ(session_->state().vibrations, 2);
  EXPECT_EQ(line_->opens(), 1);
  EXPECT_TRUE(line_->isOpen());
  SioDone(ActiveCommPort);
}

// "Open Direct Comm", then the cradle is unplugged and plugged in again: the port whose
// device went is not kept, so the host operations reach the recorder again.
TEST_F(HostCommands, InDirectCommModeAPortWhoseDeviceWentIsOpenedAgain) {
  serve();
  DirectCommMode = 1;
  ui_.allowAnyMessage();
  ASSERT_TRUE(InitializeUnitHost());
  ASSERT_TRUE(SioIsOpen(ActiveCommPort));

  // Replugged while nothing ran: the next operation opens the new device.
  line_->hangUp();
  line_->replug();
  clock_.advance(3000);  // the recorder greets again once its session is over
  EXPECT_TRUE(InitializeUnitHost());
  EXPECT_EQ(line_->opens(), 2);

  // Pulled while an operation ran: that one fails and closes the port, the next opens it.
  clock_.advance(3000);
  const std::size_t before = session_->packets().size();
  pump_.onPump = [this, before] {
    if (session_->packets().size() == before + 2) line_->hangUp();
  };
  EXPECT_FALSE(InitializeUnitHost());
  EXPECT_FALSE(SioIsOpen(ActiveCommPort));
  pump_.onPump = nullptr;
  line_->replug();
  clock_.advance(3000);
  EXPECT_TRUE(InitializeUnitHost());
  EXPECT_EQ(line_->opens(), 3);
  EXPECT_TRUE(SioIsOpen(ActiveCommPort));
  EXPECT_EQ(DirectCommMode, 1);
  SioDone(ActiveCommPort);
}

struct ExchangeCase {
  const char* name;
  HostFaults faults;
  int result;          // of Transact
  int sendings;        // of the packet, as the recorder counted them
  int replySendings;
  std::vector<std::string> statuses;  // the level-0 texts, in order
};

void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

class HostExchange : public HostRoad, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(HostExchange, RetriesAndRecoversAsFarAsItsCountsGo) {
  const ExchangeCase& c = GetParam();
  HostDeviceKind = 1;
  serve(c.faults);
  ProgressWindow().StatusLevel = 1;
  recordStatuses();
  ASSERT_EQ(HostPortOpen(), 0);
  std::fill(std::begin(HostPacket), std::end(HostPacket), 0);
  EXPECT_EQ(TransactCommand(kHostVibrate), c.result);
  HostPortClose();
  EXPECT_EQ(session_->packetSendings(), c.sendings);
  EXPECT_EQ(session_->replySendings(), c.replySendings);
  std::vector<std::string> levelZero;
  for (const std::string& text : statuses_)
    if (text != "DataByte Received 6") levelZero.push_back(text);
  EXPECT_EQ(levelZero, c.statuses);
}

const char* const kNakText = "DataByte Received 15";
const char* const kNoiseText = "DataByte Received 7E";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostExchange,
    ::testing::Values(
        ExchangeCase{"clean", {}, 1, 1, 1, {}},
        ExchangeCase{"19 NAKs", HostFaults{.nakSendings = 19}, 1, 20, 1, {kNakText}},
        ExchangeCase{"20 NAKs", HostFaults{.nakSendings = 20}, -1, 20, 0, {kNakText}},
        ExchangeCase{"neither ACK nor NAK", HostFaults{.invalidAnswers = 3}, 1, 4, 1, {kNoiseText}},
        ExchangeCase{"silence, then recovery", HostFaults{.ignoredSendings = 1}, 1, 2, 1,
                     {"going into recovery mode", "Recovery Complete"}},
        ExchangeCase{"silence for good", HostFaults{.deadFromPacket = 0}, -1, 1, 0,
                     {"going into recovery mode", "Could not recover.. Aborting"}},
        ExchangeCase{"4 bad reply sums", HostFaults{.badReplySums = 4}, 1, 1, 5, {}},
        // The fifth NAK brings a sixth sending that nobody reads.
        ExchangeCase{"5 bad reply sums", HostFaults{.badReplySums = 5}, kHostReceiveFailed, 1, 6,
                     {"Retries exausted. Could not get Packet"}},
        ExchangeCase{"a reply that stops", HostFaults{.cutReplyPacket = 0, .cutReplyOffset = 20}, 1, 1, 2,
                     {"Did not get complete packet", "Attempting Retry"}},
        ExchangeCase{"a reply without its sum", HostFaults{.cutReplyPacket = 0, .cutReplyOffset = 44},
                     kHostNoSumByte, 1, 1, {"Did not Receive checksum"}}));

TEST_F(HostCommands, RecoveryStopsAfter100UnansweredNaks) {
  HostDeviceKind = 1;
  serve(HostFaults{.deadFromPacket = 0});
  ASSERT_EQ(HostPortOpen(), 0);
  EXPECT_EQ(SendPacket(), -1);
  HostPortClose();
  EXPECT_EQ(sentCount(kNak), 100u);
}

}  // namespace
}  // namespace lt
