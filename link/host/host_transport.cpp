#include "link/host/host_transport.h"

#include <string>

#include "link/host/host_packet.h"
#include "link/operation_progress.h"
#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"
#include "platform/text_format.h"
#include "recordings/app_settings.h"

namespace lt {

namespace {

constexpr std::uint32_t kKind0Baud = 115200;
constexpr std::uint32_t kKind1Baud = 38400;

void Status(const std::string& text, int level) { progress().Status(text, level); }

// After a packet met silence: NAKs until the recorder answers one with a NAK. Abort
// stops it, since every wait returns at once while Abort is set; so does a gone device.
bool Recovered() {
  for (int round = 0; round < kHostRecoveryRounds && !HostDeviceGone(); ++round) {
    SioPutc(ActiveCommPort, kNak);
    bool timedOut = false;
    const std::uint8_t byte = GetByteTimeout(timedOut);
    if (DownloadAbort) return false;
    if (!timedOut && byte == kNak) return true;
  }
  return false;
}

}  // namespace

bool HostDeviceGone() { return SioDeviceFailed(ActiveCommPort); }

int HostPortOpen() {
  const int port = ActiveCommPort;
  // In direct-comm mode the port stays open from the first host operation on, as long as
  // its device works: the look at its input finds one unplugged while the port sat idle.
  if (DirectCommMode == 1 && SioIsOpen(port)) {
    SioRxQue(port);
    if (!SioDeviceFailed(port)) return 0;
  }
  if (const int reset = SioReset(port, 2048, 1024); reset != 0) return reset;
  SioBaud(port, HostDeviceKind != 0 ? kKind1Baud : kKind0Baud);
  SioDTR(port, 'S');
  SioRTS(port, 'S');
  return 0;
}

int HostPortClose() {
  const int port = ActiveCommPort;
  // A device that failed is let go even in direct-comm mode, so the next operation opens
  // the port anew (a replugged cradle is a new device).
  if (DirectCommMode == 1 && !SioDeviceFailed(port)) return 0;
  SioDTR(port, 'C');
  SioRTS(port, 'C');
  return SioDone(port);
}

int SendPacket() {
  Status("SendPacket", 1);
  Status("Attempting to send", 1);
  for (int tries = kHostSendTries; tries > 0 && !HostDeviceGone(); --tries) {
    DelayMs(100);
    SealHostPacket(HostPacket, 0);
    SioPuts(ActiveCommPort, HostPacket, kHostPacketSize);
    DelayMs(10);
    bool timedOut = false;
    const std::uint8_t byte = GetByteTimeout(timedOut);
    // While Abort is set every wait returns a 0 byte at once: nothing of it is an answer.
    if (DownloadAbort) return -1;
    if (timedOut) {
      Status("Did not receive Ack/Nak", 1);
      Status("going into recovery mode", 0);
      if (!Recovered()) {
        Status("Could not recover.. Aborting", 0);
        return -1;
      }
      Status("Recovery Complete", 0);
    } else {
      Status(FormatText("DataByte Received %X", byte), 0);
      if (byte == kAck) {
        Status("ACK received", 1);
        return 1;
      }
      Status(byte == kNak ? "Nak Received" : "Invalid byte", 1);
    }
    Status("retry", 1);
  }
  return -1;
}

int GetPacket() {
  Status("Get Packet", 1);
  for (int tries = 0; tries < kHostReceiveTries && !HostDeviceGone(); ++tries) {
    unsigned sum = 0;
    bool timedOut = false;
    for (std::size_t i = 0; i < kHostSumOffset && !timedOut; ++i) {
      HostPacket[i] = GetByteTimeout(timedOut);
      // A wait that Abort cut short would fill the packet with zeros whose sum is right.
      if (DownloadAbort) return kHostReceiveFailed;
      sum += HostPacket[i];
    }
    if (timedOut) {
      Status("Did not get complete packet", 0);
      Status("Attempting Retry", 0);
      DelayMs(100);
      FlushReceive();
      SioPutc(ActiveCommPort, kNak);
      continue;
    }
    std::string dump = "Packet: ";
    for (std::size_t i = 0; i < kHostSumOffset; ++i) dump += FormatText("%2X ", HostPacket[i]);
    Status(dump, 1);
    const std::uint8_t received = GetByteTimeout(timedOut);
    if (DownloadAbort) return kHostReceiveFailed;
    if (timedOut) {
      Status("Did not Receive checksum", 0);
      return kHostNoSumByte;
    }
    HostPacket[kHostSumOffset] = received;
    Status(FormatText("Checksum = %2X", static_cast<std::uint8_t>(sum)), 1);
    FlushReceive();
    if (received == static_cast<std::uint8_t>(sum)) {
      Status("Send Ack", 1);
      DelayMs(1);
      SioPutc(ActiveCommPort, kAck);
      return kHostPacketReceived;
    }
    Status("Send Nak", 1);
    DelayMs(1);
    SioPutc(ActiveCommPort, kNak);
  }
  Status("Retries exausted. Could not get Packet", 0);
  return kHostReceiveFailed;
}

int Transact() {
  DelayMs(10);
  if (const int sent = SendPacket(); sent < 0) return sent;
  return GetPacket();
}

int TransactCommand(HostCommandCode code) {
  SetHostCommand(HostPacket, code);
  return Transact();
}

}  // namespace lt
