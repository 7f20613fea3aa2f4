#include "link/host/host_unit_commands.h"

#include "link/host/host_configuration.h"
#include "link/host/host_packet.h"
#include "link/host/host_transport.h"
#include "link/init_failure.h"
#include "link/operation_progress.h"
#include "link/serial/comm_ports.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"
#include "platform/ui.h"
#include "recordings/app_settings.h"

namespace lt {

namespace {

constexpr const char* kNoConnection = "Could not connect to unit";

void Warn(const char* text) { MessageDlg(text, MessageKind::Warning, MessageButtons::Ok); }

// How a command reaches the recorder: up to three rounds of 'P' answered by 'P', 2 s
// apart, each after the line was flushed and, where asked, the recorder's greeting came.
// A device that has gone gets no further round.
struct HandshakePlan {
  bool flushFirst;     // the first round flushes the line
  bool greetingFirst;  // the first round waits for the greeting
  bool greetingLater;  // the later rounds do
};

bool Handshake(const HandshakePlan& plan) {
  for (int round = 0; round < kHostHandshakeRounds && !HostDeviceGone(); ++round) {
    const bool first = round == 0;
    if (!first) DelayMs(kHostHandshakePauseMs);
    if (!first || plan.flushFirst) FlushReceive();
    if ((first ? plan.greetingFirst : plan.greetingLater) && WaitForByte(kHostGreeting) != 0) return false;
    SioPutc(ActiveCommPort, kHostHandshake);
    if (WaitForByte(kHostHandshake) == 0) return true;
  }
  return false;
}

bool Kind0() { return HostDeviceKind == 0; }

// No progress window shows during these commands, so no Abort can be meant for them; one
// left over from an earlier transfer would cut every wait short.
void ForgetEarlierAbort() { DownloadAbort = 0; }

// The end of suspend/resume and vibrate.
void ReportOutcome(int result) {
  if (result >= 1) {
    HostPortClose();
    MessageBox("Operation Sucessful", "Success!");
  } else {
    MessageBox("Operation Failed", "Warning");
    HostPortClose();
  }
}

}  // namespace

bool InitializeUnitHost() {
  OperationProgress& window = progress();
  window.Begin("Initializing Unit", "", 1);
  if (HostPortOpen() != 0) {
    ReportInitFailure("Could not Open Comm Port", MessageKind::Warning);
    window.Close();
    return false;
  }
  if (!Handshake({true, Kind0(), Kind0()})) {
    ReportInitFailure(kNoConnection, MessageKind::Warning);
    HostPortClose();
    window.Close();
    return false;
  }
  if (SendDeviceInformationRequest() < 1) {
    ReportInitFailure("Could not get Device Information", MessageKind::Warning);
    HostPortClose();
    window.Close();
    return false;
  }
  // A failed configuration has told the user itself.
  const bool configured = SendConfiguration() >= 1;
  HostPortClose();
  if (configured) MessageDlg("Initialization Complete", MessageKind::Confirmation, MessageButtons::Ok);
  window.Close();
  return configured;
}

void SleepUnitHost() {
  ForgetEarlierAbort();
  if (HostPortOpen() != 0) {
    Warn("Could not open Comm Port");
    return;
  }
  if (!Handshake({Kind0(), Kind0(), true})) {
    Warn(kNoConnection);
    HostPortClose();
    return;
  }
  const int result = TransactCommand(kHostSleep);
  SioPutc(ActiveCommPort, kHostSleepFollowUp);
  if (result >= 1) {
    HostPortClose();
    MessageDlg("Sleep Unit Complete", MessageKind::Information, MessageButtons::Ok);
  } else {
    Warn("Could not sleep unit");
    HostPortClose();
  }
}

void SuspendResumeUnitHost(std::uint8_t flag) {
  ForgetEarlierAbort();
  if (HostPortOpen() != 0) {
    Warn("Could not Open Comm Port");
    return;
  }
  if (Kind0() && !Handshake({true, true, true})) {
    MessageBox(kNoConnection, "Warning");
    HostPortClose();
    return;
  }
  HostPacket[kHostPayloadOffset] = flag;
  ReportOutcome(TransactCommand(kHostSuspendResume));
}

void VibrateUnitHost() {
  ForgetEarlierAbort();
  if (HostPortOpen() != 0) {
    MessageBox("Could not open Comm Port", "Warning");
    return;
  }
  if (Kind0() && !Handshake({true, true, true})) {
    MessageBox(kNoConnection, "Warning");
    HostPortClose();
    return;
  }
  ReportOutcome(TransactCommand(kHostVibrate));
}

}  // namespace lt
