#pragma once
// The infrared link to a recorder: finds the first device in range, connects to its
// IrCOMM service in 9-wire mode, and exchanges one command packet for one reply at a time
// with a fixed number of tries. It knows nothing of what the packets mean.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/irda/irda_socket.h"

namespace lt {

inline constexpr std::size_t kIrdaPacketBufferSize = 1024;
// A reply is taken from at most this many bytes of the transfer buffer.
inline constexpr int kIrdaMaxReplyLength = 1023;
inline constexpr int kIrdaSendReceiveTries = 4;
// The socket time-outs: a send, and the whole of a reply, within this.
inline constexpr unsigned kIrdaSocketTimeoutMs = 3000;
inline constexpr int kIrdaSocketBufferBytes = 3000;
inline constexpr unsigned kIrdaRetryPauseMs = 100;
// The recorder's time to take in a packet before its reply is looked for.
inline constexpr unsigned kIrdaProcessingPauseMs = 10;
// Devices looked at by the discovery; only the first is used.
inline constexpr std::size_t kIrdaMaxDevices = 5;
inline constexpr const char* kIrcommClassName = "IrDA:IrCOMM";
inline constexpr const char* kIrcommParametersAttribute = "Parameters";

struct IrdaLinkRecord {
  std::unique_ptr<IrdaSocket> Socket;  // null while the link is closed
  std::int32_t LastReceiveCount = 0;   // bytes of the last reply, -1 after a failed one
  std::int32_t LastSendCount = 0;      // -1 after a failed send
  // The command packet to send; the reply is copied back into it.
  std::uint8_t PacketBuffer[kIrdaPacketBufferSize] = {};
  // Where the next downloaded page goes in RecorderImage.
  std::uint32_t ImageWriteOffset = 0;
};

// The one link, passed to every infrared operation.
extern IrdaLinkRecord IrdaLink;

// Connects to the first recorder in range: 0, or 1 with the link closed. A link that is
// open is closed first. Shows nothing.
int IrdaOpen(IrdaLinkRecord& link);

// Sends sendLength bytes of packet and gathers a reply of replyLength bytes into packet,
// within the socket time-out; waiting input is dropped before each send, so a late reply
// to an earlier try is never taken for this one. 0, or -1 after 4 failed tries (a short
// reply is a failed try). Lengths outside the packet buffer fail at once.
int IrdaSendReceive(IrdaLinkRecord& link, int sendLength, int replyLength, std::uint8_t* packet);

// 0, or 1 when the system refuses to close. Closing a closed link does nothing.
int IrdaClose(IrdaLinkRecord& link);

}  // namespace lt
