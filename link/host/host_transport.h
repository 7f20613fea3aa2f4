#pragma once
// Moving host-mode packets over the active serial port: the port opened for the device
// kind, a packet sent until the recorder acknowledges it (with recovery when it falls
// silent), and a reply received with its sum checked. Status texts go to the progress
// window, which shows those of level 0 while an initialisation runs.

#include "link/host/host_packet.h"

namespace lt {

inline constexpr int kHostSendTries = 20;
inline constexpr int kHostRecoveryRounds = 100;
inline constexpr int kHostReceiveTries = 5;

// Results of GetPacket.
inline constexpr int kHostPacketReceived = 1;
inline constexpr int kHostNoSumByte = -2;
inline constexpr int kHostReceiveFailed = -4;

// Opens ActiveCommPort at 115200 baud (38400 for a non-zero HostDeviceKind) with DTR and
// RTS raised: 0, or SioReset's code. In direct-comm mode a port already open is left as it
// is (0): the first host operation opens it and it stays open until a serial download,
// unless its device has failed (SioDeviceFailed), which opens it anew.
int HostPortOpen();
// Drops DTR and RTS and closes the port: SioDone's result. In direct-comm mode the port
// stays open (0) unless its device has failed.
int HostPortClose();

// Whether the active port's device has failed (SioDeviceFailed). Such a device answers
// nothing any more, so the retry loops of the host protocol end there as if their tries
// were used up: retrying it would only keep the user waiting.
bool HostDeviceGone();

// Sends HostPacket (with "KVXA", device number 0 and its sum): 1 once ACK came back, -1
// after 20 tries, after a recovery that failed, on Abort, or once the device has gone.
int SendPacket();
// Receives a reply into HostPacket and answers it with ACK or NAK: kHostPacketReceived,
// kHostNoSumByte, or kHostReceiveFailed after 5 tries, on Abort or once the device has gone.
int GetPacket();
// SendPacket, then GetPacket: -1 when sending fails, else GetPacket's result.
int Transact();
// The command's codes into HostPacket (its payload as the caller left it), then Transact.
int TransactCommand(HostCommandCode code);

}  // namespace lt
