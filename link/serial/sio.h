#pragma once
// The serial port layer: Sio-prefixed operations on ports 0..15 (COM1..COM16), each
// returning an integer status. Reads never wait: a read returns a byte or the code for
// no byte at once, and the callers poll. Port n opens the device that the local settings
// map to it (SioDevicePath).

#include <cstdint>
#include <string>

namespace lt {

inline constexpr int kSioPortCount = 16;

// Status codes.
inline constexpr int kSioBadPort = -1;        // port number outside 0..15
inline constexpr int kSioNotOpen = -3;
inline constexpr int kSioNoData = -100;       // no byte waiting
inline constexpr int kSioBadCommand = -101;   // unknown command letter
inline constexpr int kSioSystemError = -103;  // a system call failed; SioWinError tells which

// Baud codes 0..9 (110 .. 115200); a larger argument is a rate in bits per second.
std::uint32_t SioRateFromCode(std::uint32_t codeOrRate);

int SioReset(int port, int rxQueueSize, int txQueueSize);
int SioDone(int port);
int SioBaud(int port, std::uint32_t codeOrRate);
// parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
int SioParms(int port, int parity, int stopBits, int dataBits);
int SioPutc(int port, std::uint8_t byte);
int SioPuts(int port, const std::uint8_t* buffer, unsigned length);
int SioGetc(int port);
int SioGets(int port, std::uint8_t* buffer, unsigned length);
int SioUnGetc(int port, std::uint8_t byte);
// 'S' set, 'C' clear, 'R' read the remembered state.
int SioDTR(int port, char command);
int SioRTS(int port, char command);
// 'H' hardware, 'N' none, 'S' software (XON/XOFF).
int SioFlow(int port, char command);
int SioRxClear(int port);
int SioTxClear(int port);
int SioTxQue(int port);
int SioRxQue(int port);
// Line-error bits (0x1 input overflow, 0x2 overrun, 0x4 parity, 0x8 framing, 0x10 break)
// pending since the last call, and mask.
int SioStatus(int port, unsigned mask);
int SioCTS(int port);
int SioDSR(int port);
int SioRI(int port);
int SioDCD(int port);
// 'A' starts a break, 'C' ends it, 'D' reports 0.
int SioBrkSig(int port, char command);
// With a buffer: the system's text for the last error. Returns the error code.
int SioWinError(char* buffer, int size);
int SioInfo(char command);
int SioDebug(int anything);
// Milliseconds since an arbitrary start, 32 bits; compare differences, never values.
std::uint32_t SioTimer();
// Direct UART register reads are not offered on this system: always -1.
int SioRead(int port, int reg);

// Whether port n can be had for this program alone: its device is opened exclusively and
// closed again at once, as the settings windows check a port before taking it.
bool SioProbe(int port);

// Whether the port is open now (a reset has opened it and no SioDone has closed it).
bool SioIsOpen(int port);

// Whether the open port's device has failed since it was opened: a read, a write or a
// look at its input queue met an error (the device is gone, an I/O error). It answers
// nothing any more; only a reset opens the device anew. False for a port not open.
bool SioDeviceFailed(int port);

// Why the last SioReset of port n failed, for the user: "COM1 (/dev/ttyS0) cannot be
// opened: " and the reason (no such device, in use by another program, no permission ...).
std::string SioOpenFailureText(int port);

// The device that port n opens: the local setting "Serial/COM<n+1>", by default
// /dev/ttyS0..3 for COM1..COM4 and /dev/ttyUSB0.. from COM5 on.
std::string SioDevicePath(int port);

}  // namespace lt
