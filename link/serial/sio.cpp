/*
 * Keeps a table of kSioPortCount port entries, each owning an open SerialDevice along with the
 * remembered DTR and RTS bits, a one-byte push-back and the line settings block that the set-up
 * calls edit and apply whole. Every call finds its port through OpenPort and returns a status: a
 * negative code from sio.h, or a result, with system error numbers kept in one lastSystemError
 * shared by all ports for SioWinError and SioOpenFailureText. SioReset must come first, since it
 * opens the mapped device, gives it the defaults set through port -1 and clears the session flags;
 * SioDone closes it. A read or write error marks the entry failed until the next reset.
 */
#include "link/serial/sio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/clock.h"
#include "platform/local_settings.h"
#include "platform/serial/serial_device.h"
#include "platform/text_format.h"
#include "recordings/logger.h"

namespace lt {

namespace {

struct SioPortEntry {
  std::unique_ptr<SerialDevice> device;  // none: closed
  std::uint8_t lineState = 0;            // bit 0 DTR asserted, bit 1 RTS asserted
  bool hasPushedBack = false;            // a flag of its own, so a pushed-back 0 is kept
  // Handed out by the next SioGetc or SioGets before the device is read.
  std::uint8_t pushedBack = 0;
  SerialLineSettings controlBlock;       // changed by the set-up calls and applied whole
  // Set after the first "no modem lines" log line so that line is written once per session;
  // SioReset clears it.
  bool noModemLinesLogged = false;
  bool deviceFailed = false;             // a transfer met an error since the reset
};

constexpr std::uint8_t kDtrBit = 0x1;
constexpr std::uint8_t kRtsBit = 0x2;

// Function-local static, so the table is built on first use, whatever order the other files'
// static objects are initialised in.
std::array<SioPortEntry, kSioPortCount>& Ports() {
  static std::array<SioPortEntry, kSioPortCount> table;
  return table;
}

// What SioReset gives a newly opened port; SioBaud and SioParms with port -1 change these, which
// affects only later resets, never a port already open.
struct SioDefaults {
  std::uint32_t baudRate = 19200;
  int dataBits = 8;
  int parity = 0;
  int stopBits = 0;
};
SioDefaults defaults;
// One value for all ports: a later failure on any port overwrites the error that
// SioOpenFailureText or SioWinError would explain.
int lastSystemError = 0;

bool ValidPort(int port) { return port >= 0 && port < kSioPortCount; }

// The entry of an open port, or nullptr with the status code in status.
SioPortEntry* OpenPort(int port, int& status) {
  if (!ValidPort(port)) {
    status = kSioBadPort;
    return nullptr;
  }
  SioPortEntry& entry = Ports()[static_cast<std::size_t>(port)];
  // An in-range port has no device when it was never reset, when SioDone closed it, or when its
  // set-up in SioReset failed and closed it again.
  if (!entry.device) {
    status = kSioNotOpen;
    return nullptr;
  }
  return &entry;
}

int SystemError(int error) {
  lastSystemError = error;
  return kSioSystemError;
}

// A transfer's error: the device is gone or failed, and stays so.
int TransferError(SioPortEntry& entry, int error) {
  entry.deviceFailed = true;
  return SystemError(error);
}

// The system's boolean result: non-zero on success.
int SystemResult(int error) {
  // The reverse of the status convention: success gives 1 and failure 0, with the error kept for
  // SioWinError; SioDTR, SioRTS, SioDone, SioBaud and SioBrkSig return this.
  if (error == 0) return 1;
  lastSystemError = error;
  return 0;
}

void Close(SioPortEntry& entry) {
  // Does nothing to an entry already closed, and the device is dropped even if close reports an
  // error.
  if (entry.device) entry.device->close();
  entry.device.reset();
}

// Applying a control block must leave DTR and RTS as the caller set them.
void ReassertLines(SioPortEntry& entry) {
  if (entry.lineState & kDtrBit) entry.device->setLine(SerialLine::Dtr, true);
  if (entry.lineState & kRtsBit) entry.device->setLine(SerialLine::Rts, true);
}

int ApplyAndReassert(SioPortEntry& entry) {
  // DTR and RTS are raised again only after configure accepts the block, since applying new
  // settings may drop them.
  if (entry.device->configure(entry.controlBlock) == 0) ReassertLines(entry);
  return 0;
}

// The remembered bit changes before the device is touched, so 'R' reports what the caller last
// asked for even on a device that cannot drive the line. 'R' returns the masked bit itself: a set
// RTS reads back 2, a set DTR reads back 1.
int ModemLine(int port, int letter, SerialLine line, std::uint8_t bit) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  switch (letter) {
    case 'R': return entry->lineState & bit;
    case 'S': entry->lineState |= bit; break;
    case 'C': entry->lineState &= static_cast<std::uint8_t>(~bit); break;
    default: return kSioBadCommand;
  }
  if (!entry->device->hasModemLines() && !entry->noModemLinesLogged) {
    entry->noModemLinesLogged = true;
    DebugLog.Log(FormatText("COM%d (%s) has no modem lines: DTR and RTS are only remembered", port + 1,
                            SioDevicePath(port).c_str()),
                 2);
  }
  return SystemResult(entry->device->setLine(line, letter == 'S'));
}

// Returns the given bit (CTS 0x10, DSR 0x20, RI 0x40, DCD 0x80) while the line is up, else 0; a
// failed modem-status query also reads as 0.
int ModemStatusBit(int port, bool SerialModemStatus::*line, int bit) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  SerialModemStatus modem;
  if (entry->device->modemStatus(modem) != 0) return 0;
  return modem.*line ? bit : 0;
}

}  // namespace

std::uint32_t SioRateFromCode(std::uint32_t codeOrRate) {
  static constexpr std::uint32_t kRates[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  // An argument below the table size is a code: 6 gives 19200. Anything from 10 up is taken as a
  // rate, so 9600 stays 9600.
  return codeOrRate < std::size(kRates) ? kRates[codeOrRate] : codeOrRate;
}

std::string SioDevicePath(int port) {
  // Ports 0..3 default to /dev/ttyS0..3 and later ones to /dev/ttyUSB counted from port 4: port 5
  // (COM6) gives /dev/ttyUSB1 unless the setting Serial/COM6 names another device.
  const std::string fallback = port < 4 ? FormatText("/dev/ttyS%d", port) : FormatText("/dev/ttyUSB%d", port - 4);
  return LocalSetting(FormatText("Serial/COM%d", port + 1), fallback);
}

bool SioIsOpen(int port) {
  int status = 0;
  return OpenPort(port, status) != nullptr;
}

bool SioDeviceFailed(int port) {
  int status = 0;
  const SioPortEntry* entry = OpenPort(port, status);
  return entry && entry->deviceFailed;
}

std::string SioOpenFailureText(int port) {
  std::string reason;
  // The text rests on the shared last error, so it describes the reset only if no other Sio call
  // has failed since.
  switch (lastSystemError) {
    case ENOENT:
    case ENXIO:
    case ENODEV: reason = "the device does not exist (is the recorder's cradle or adapter plugged in?)"; break;
    case EBUSY:
    case EAGAIN: reason = "the device is in use by another program"; break;
    case EACCES:
    case EPERM: reason = "no permission to open the device (is this user in the device's group, such as dialout?)"; break;
    case ENOTTY: reason = "it is not a serial device"; break;
    default: reason = SerialErrorText(lastSystemError); break;
  }
  return FormatText("COM%d (%s) cannot be opened: %s.", port + 1, SioDevicePath(port).c_str(), reason.c_str());
}

bool SioProbe(int port) {
  if (!ValidPort(port)) return false;
  int error = 0;
  std::unique_ptr<SerialDevice> device = OpenSerialDevice(SioDevicePath(port), error);
  // The open's error stays local: a failed probe leaves lastSystemError as it was.
  if (!device) return false;
  device->close();
  return true;
}

int SioReset(int port, int rxQueueSize, int /*txQueueSize: the system's queues are fixed*/) {
  if (!ValidPort(port)) return kSioBadPort;
  SioPortEntry& entry = Ports()[static_cast<std::size_t>(port)];
  // A second reset starts afresh instead of losing the handle it already holds.
  Close(entry);
  int error = 0;
  entry.device = OpenSerialDevice(SioDevicePath(port), error);
  // The open's error is kept, so SioOpenFailureText can explain it.
  if (!entry.device) return SystemError(error);
  entry.noModemLinesLogged = false;
  entry.deviceFailed = false;
  // A port whose set-up fails is closed again, so it is neither left locked nor taken as open.
  auto failAfterOpen = [&entry](int code) {
    Close(entry);
    return SystemError(code);
  };
  SerialLineSettings& block = entry.controlBlock;
  // The device's current settings are read first so fields this code does not set keep their
  // values; the port's own earlier rate and framing give way to the defaults.
  if ((error = entry.device->readSettings(block)) != 0) return failAfterOpen(error);
  block.baudRate = defaults.baudRate;
  block.dataBits = defaults.dataBits;
  block.parity = defaults.parity;
  block.stopBits = defaults.stopBits;
  // Flow control always starts off; SioFlow turns it on.
  block.ctsOutputFlow = block.rtsHandshake = false;
  block.xonXoffOutput = block.xonXoffInput = false;
  block.xonChar = 0x11;
  block.xoffChar = 0x13;
  // XON/XOFF thresholds are a quarter of the requested receive queue, capped at 128: 400 gives
  // 100, 2048 gives 128.
  block.xonLimit = block.xoffLimit = static_cast<std::uint16_t>(rxQueueSize > 512 ? 128 : rxQueueSize / 4);
  if ((error = entry.device->configure(block)) != 0) return failAfterOpen(error);
  // The block leaves DTR and RTS under the program's control, dropped until a caller raises
  // them (opening a terminal device raises both); the remembered bits stay as they were. A
  // device without modem control is still usable, so a refusal here is not a failure.
  entry.device->setLine(SerialLine::Dtr, false);
  entry.device->setLine(SerialLine::Rts, false);
  // Line errors from before the reset are not this session's.
  SerialLineErrors stale;
  entry.device->takeLineErrors(stale);
  return 0;
}

int SioDone(int port) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  // The entry is emptied even when close reports an error, so the port counts as closed either
  // way.
  const int error = entry->device->close();
  entry->device.reset();
  return SystemResult(error);
}

int SioBaud(int port, std::uint32_t codeOrRate) {
  // Port -1 changes the default for later resets instead of an open port.
  if (port == -1) {
    defaults.baudRate = SioRateFromCode(codeOrRate);
    return 0;
  }
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  entry->controlBlock.baudRate = SioRateFromCode(codeOrRate);
  // SystemResult: 1 when the device accepts the new rate, 0 otherwise.
  return SystemResult(entry->device->configure(entry->controlBlock));
}

int SioParms(int port, int parity, int stopBits, int dataBits) {
  if (port == -1) {
    defaults.parity = parity;
    defaults.stopBits = stopBits;
    defaults.dataBits = dataBits;
    return 0;
  }
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  entry->controlBlock.parity = parity;
  entry->controlBlock.stopBits = stopBits;
  entry->controlBlock.dataBits = dataBits;
  return ApplyAndReassert(*entry);
}

int SioPutc(int port, std::uint8_t byte) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  std::size_t written = 0;
  const int error = entry->device->write(&byte, 1, written);
  // A write error marks the port failed until the next SioReset.
  return error ? TransferError(*entry, error) : 0;
}

int SioPuts(int port, const std::uint8_t* buffer, unsigned length) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  std::size_t written = 0;
  const int error = entry->device->write(buffer, length, written);
  if (error) {
    const int failed = TransferError(*entry, error);
    // A partial write still reports its count, so the caller sees progress while the port is
    // already marked failed; only a write of nothing returns the error code.
    if (written == 0) return failed;
  }
  return static_cast<int>(written);
}

int SioGetc(int port) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  if (entry->hasPushedBack) {
    entry->hasPushedBack = false;
    return entry->pushedBack;
  }
  // A read takes what is there and returns at once, so no separate look at the queue.
  std::uint8_t byte = 0;
  std::size_t count = 0;
  const int error = entry->device->read(&byte, 1, count);
  if (error) return TransferError(*entry, error);
  // Bytes come back as 0..255 and every status is negative, so callers test for >= 0.
  return count ? byte : kSioNoData;
}

int SioGets(int port, std::uint8_t* buffer, unsigned length) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  if (length == 0) return 0;
  if (entry->hasPushedBack) {
    entry->hasPushedBack = false;
    // Only the pushed-back byte is returned, even with room for more; the next call reads the
    // device.
    buffer[0] = entry->pushedBack;
    return 1;
  }
  std::size_t count = 0;
  const int error = entry->device->read(buffer, length, count);
  // Bytes read before an error are returned and the port stays unmarked; an error with nothing
  // read marks it failed.
  if (error && count == 0) return TransferError(*entry, error);
  return static_cast<int>(count);
}

int SioUnGetc(int port, std::uint8_t byte) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  entry->hasPushedBack = true;
  // One byte deep: a second push-back before a read replaces the first.
  entry->pushedBack = byte;
  return 0;
}

int SioDTR(int port, char command) { return ModemLine(port, command, SerialLine::Dtr, kDtrBit); }

int SioRTS(int port, char command) { return ModemLine(port, command, SerialLine::Rts, kRtsBit); }

int SioFlow(int port, char command) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  SerialLineSettings& block = entry->controlBlock;
  switch (command) {
    case 'H':
      block.ctsOutputFlow = block.rtsHandshake = true;
      block.xonXoffOutput = block.xonXoffInput = false;
      break;
    case 'N':
      block.ctsOutputFlow = block.rtsHandshake = false;
      block.xonXoffOutput = block.xonXoffInput = false;
      break;
    case 'S':
      block.ctsOutputFlow = block.rtsHandshake = false;
      block.xonXoffOutput = block.xonXoffInput = true;
      break;
    // An unknown letter leaves the flow settings as they were but the block is still applied
    // again.
    default: break;
  }
  return ApplyAndReassert(*entry);
}

int SioRxClear(int port) {
  int status = 0;
  if (!OpenPort(port, status)) return status;
  // Drains the push-back and every queued byte; stops at kSioNoData or at a read error, which also
  // marks the port failed.
  while (SioGetc(port) >= 0) {
  }
  return 0;
}

int SioTxClear(int port) {
  int status = 0;
  return OpenPort(port, status) ? 0 : status;
}

int SioTxQue(int port) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  std::size_t count = 0;
  // A failed query reads as an empty output queue.
  return entry->device->outputQueued(count) == 0 ? static_cast<int>(count) : 0;
}

int SioRxQue(int port) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  std::size_t count = 0;
  // A failed look at the input queue marks the device failed, which SioDeviceFailed then reports,
  // and reads as an empty queue.
  if (entry->device->inputQueued(count) != 0) {
    entry->deviceFailed = true;
    return 0;
  }
  return static_cast<int>(count);
}

int SioStatus(int port, unsigned mask) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  SerialLineErrors errors;
  // takeLineErrors hands over the pending errors, so each is reported once; a failed query reads
  // as no errors.
  if (entry->device->takeLineErrors(errors) != 0) return 0;
  const unsigned bits = (errors.bufferOverrun ? 0x1u : 0) | (errors.overrun ? 0x2u : 0) |
                        (errors.parity ? 0x4u : 0) | (errors.framing ? 0x8u : 0) |
                        (errors.breakReceived ? 0x10u : 0);
  // Example: an overrun and a framing error give 0x2 | 0x8 = 0xA; with mask 0x8 the result is 8.
  return static_cast<int>(bits & mask);
}

int SioCTS(int port) { return ModemStatusBit(port, &SerialModemStatus::cts, 0x10); }
int SioDSR(int port) { return ModemStatusBit(port, &SerialModemStatus::dsr, 0x20); }
int SioRI(int port) { return ModemStatusBit(port, &SerialModemStatus::ring, 0x40); }
int SioDCD(int port) { return ModemStatusBit(port, &SerialModemStatus::dcd, 0x80); }

int SioBrkSig(int port, char command) {
  int status = 0;
  SioPortEntry* entry = OpenPort(port, status);
  if (!entry) return status;
  switch (command) {
    case 'A': return SystemResult(entry->device->setBreak(true));
    case 'C': return SystemResult(entry->device->setBreak(false));
    case 'D': return 0;
    default: return kSioBadCommand;
  }
}

int SioWinError(char* buffer, int size) {
  if (buffer && size > 0) {
    const std::string text = SerialErrorText(lastSystemError);
    // At most size - 1 characters plus the terminator: with size 8 a longer text is cut to 7
    // characters, and size 1 gives an empty string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return lastSystemError;
}

int SioInfo(char command) {
  switch (command) {
    case 'V':
    case '3': return 0x231;
    case '?': return 0;
    case 'I': return 1;
    default: return -1;
  }
}

int SioDebug(int /*anything*/) { return 0; }

// The monotonic clock cut to 32 bits wraps about every 49.7 days, which is why only differences
// between readings mean anything.
std::uint32_t SioTimer() { return static_cast<std::uint32_t>(clock().monotonicMs()); }

int SioRead(int port, int /*reg*/) {
  int status = 0;
  return OpenPort(port, status) ? kSioBadPort : status;
}

}  // namespace lt
