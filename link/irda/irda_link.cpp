/*
 * Manages the single infrared socket held in IrdaLinkRecord. IrdaOpen replaces any open socket
 * with a new one, sets its time-out and buffer sizes, and takes the first discovered device. It
 * requires that device's IrCOMM Parameters attribute to offer 9-wire mode, then connects, and any
 * failed step closes the link again. IrdaSendReceive drains stale input, sends a private copy of
 * the command and pauses for the recorder. It then gathers the reply under one overall time-out,
 * retrying as a whole up to kIrdaSendReceiveTries times, and copies the reply to the caller only
 * when it is complete.
 */
#include "link/irda/irda_link.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "link/irda/ircomm_parameters.h"
#include "link/operation_progress.h"
#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/logger.h"

namespace lt {

IrdaLinkRecord IrdaLink;

namespace {

// Every failing step of IrdaOpen ends here, so a half-set-up socket is never left in the link.
int CloseAfterFailure(IrdaLinkRecord& link) {
  IrdaClose(link);
  return 1;
}

// Drops whatever has arrived and not been asked for.
void DrainInput(IrdaSocket& socket) {
  std::uint8_t scrap[256];
  // Receives with a zero wait until nothing comes back, so only bytes already queued are dropped.
  while (socket.receive(scrap, sizeof scrap, 0) > 0) {
  }
}

// Gathers length bytes into buffer until they are all there or the time-out has passed:
// the count gathered (short of length on a failure), or -1 when nothing came.
int GatherReply(IrdaSocket& socket, std::uint8_t* buffer, int length) {
  const std::uint64_t start = clock().monotonicMs();
  int gathered = 0;
  while (gathered < length) {
    const std::uint64_t spent = clock().monotonicMs() - start;
    // Each receive waits only for what remains of one shared time-out, so pieces cannot stretch a
    // reply past 3000 ms. Once that time is spent, the receive gets a zero wait.
    const unsigned left = spent >= kIrdaSocketTimeoutMs ? 0 : static_cast<unsigned>(kIrdaSocketTimeoutMs - spent);
    const int n = socket.receive(buffer + gathered, static_cast<std::size_t>(length - gathered), left);
    if (n <= 0) break;
    gathered += n;
  }
  // A partial reply returns its count, which the caller treats as failure because it differs from
  // length. The result is -1 only when no byte came.
  return gathered > 0 ? gathered : -1;
}

// Counts one failed try; true when another is left.
bool AnotherTry(int& tries) {
  // Every failed try pauses 100 ms, the last one included. With 4 tries, the fourth failure
  // returns false.
  clock().sleepMs(kIrdaRetryPauseMs);
  if (--tries == 0) {
    DebugLog.Log("Retries exausted Send/Receive Packed Failed", 1);
    return false;
  }
  DebugLog.Log("Retrying Command", 1);
  return true;
}

}  // namespace

int IrdaOpen(IrdaLinkRecord& link) {
  IrdaClose(link);
  link.Socket = irdaStack().createSocket();
  if (!link.Socket) return 1;
  IrdaSocket& socket = *link.Socket;

  if (!socket.setOption(IrdaSocketOption::SendTimeoutMs, static_cast<int>(kIrdaSocketTimeoutMs)) ||
      !socket.setOption(IrdaSocketOption::ReceiveBufferBytes, kIrdaSocketBufferBytes) ||
      !socket.setOption(IrdaSocketOption::SendBufferBytes, kIrdaSocketBufferBytes))
    return CloseAfterFailure(link);

  std::vector<IrdaDeviceInfo> devices;
  if (!socket.enumerateDevices(kIrdaMaxDevices, devices) || devices.empty()) return CloseAfterFailure(link);
  // Only the first device is used, even when several answered.
  const std::uint32_t device = devices.front().deviceId;

  IasAttribute parameters;
  if (!socket.iasQuery(device, kIrcommClassName, kIrcommParametersAttribute, parameters))
    return CloseAfterFailure(link);
  // Anything other than an octet sequence of at least 3 bytes is refused before the 9-wire check.
  if (parameters.type != kIasAttribOctetSeq || parameters.bytes.size() < 3) return CloseAfterFailure(link);
  if (!IrcommOffersNineWire(parameters.bytes.data(), parameters.bytes.size())) return CloseAfterFailure(link);

  if (!socket.setNineWireMode(true)) return CloseAfterFailure(link);
  if (!socket.connect(device, kIrcommClassName)) return CloseAfterFailure(link);
  return 0;
}

int IrdaSendReceive(IrdaLinkRecord& link, int sendLength, int replyLength, std::uint8_t* packet) {
  DebugLog.Log("Enter Send/Receive Packet", 3);
  // These limits keep both copies inside the 1024-byte transfer buffer, with a reply taking at
  // most 1023 bytes of it.
  if (sendLength < 1 || sendLength > static_cast<int>(kIrdaPacketBufferSize) || replyLength < 1 ||
      replyLength > kIrdaMaxReplyLength) {
    DebugLog.Log(FormatText("Send/Receive Packet lengths refused: %i, %i", sendLength, replyLength), 1);
    return -1;
  }
  std::uint8_t transfer[kIrdaPacketBufferSize];
  int tries = kIrdaSendReceiveTries;
  for (;;) {
    if (link.Socket) DrainInput(*link.Socket);
    DebugLog.Log("Fill xfr buffer", 4);
    std::copy_n(packet, sendLength, transfer);
    DebugLog.Log("Send Packet", 4);
    // A missing socket counts as a failed send reported with ENOTCONN, and it is retried like any
    // other failure.
    link.LastSendCount = link.Socket ? link.Socket->send(transfer, static_cast<std::size_t>(sendLength)) : -1;
    // A short send fails as well as an error does, and LastSendCount is then -1 whatever the
    // socket returned.
    if (link.LastSendCount != sendLength) {
      link.LastSendCount = -1;
      DebugLog.Log(FormatText("Send Command Failed. Error code %i.\n", link.Socket ? link.Socket->lastError() : ENOTCONN), 1);
      if (AnotherTry(tries)) continue;
      return -1;
    }
    DebugLog.Log("Packet send successful", 4);
    DebugLog.Log("Delay for Watch to process packet", 4);
    clock().sleepMs(kIrdaProcessingPauseMs);
    DebugLog.Log("Receive Results", 4);
    // Socket is non-null here because a send of sendLength bytes required it.
    link.LastReceiveCount = GatherReply(*link.Socket, transfer, replyLength);
    if (link.LastReceiveCount != replyLength) {
      const std::string text = FormatText("recv Failed. Error code %i.", link.Socket->lastError());
      DebugLog.Log(text, 1);
      progress().Status(text, 0);
      if (AnotherTry(tries)) continue;
      return -1;
    }
    DebugLog.Log("Xfring data into Buffer", 4);
    // The caller's packet is overwritten only by a complete reply; after a failure it still holds
    // the command.
    std::copy_n(transfer, replyLength, packet);
    DebugLog.Log("Successful Exit Send/Receive Packet", 3);
    return 0;
  }
}

int IrdaClose(IrdaLinkRecord& link) {
  if (!link.Socket) return 0;
  const bool closed = link.Socket->close();
  // A socket the system would not close is given up all the same: the link is closed.
  link.Socket.reset();
  return closed ? 0 : 1;
}

}  // namespace lt
