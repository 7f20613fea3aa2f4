#pragma once
// A serial device as the operating system offers it: open for one user, raw bytes,
// non-blocking reads, modem lines. The recorder link's port layer stands on this;
// tests install their own devices through the opener.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lt {

// Line settings of a device, in the terms of the port layer's control block:
// parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
struct SerialLineSettings {
  std::uint32_t baudRate = 19200;
  int dataBits = 8;
  int parity = 0;
  int stopBits = 0;
  bool ctsOutputFlow = false;  // output held while CTS is off
  bool rtsHandshake = false;   // RTS follows the input buffer
  bool xonXoffOutput = false;  // output stops on XOFF
  bool xonXoffInput = false;   // XOFF sent when the input buffer fills
  std::uint8_t xonChar = 0x11;
  std::uint8_t xoffChar = 0x13;
  // Fill levels for software flow; this system's kernel uses thresholds of its own.
  std::uint16_t xonLimit = 0;
  std::uint16_t xoffLimit = 0;
};

struct SerialModemStatus {
  bool cts = false;
  bool dsr = false;
  bool ring = false;
  bool dcd = false;
};

// Line errors seen since the previous query.
struct SerialLineErrors {
  bool overrun = false;
  bool parity = false;
  bool framing = false;
  bool breakReceived = false;
  bool bufferOverrun = false;
};

enum class SerialLine { Dtr, Rts };

// Every operation returns 0 on success or an errno code.
class SerialDevice {
public:
  virtual ~SerialDevice() = default;

  virtual int readSettings(SerialLineSettings& settings) = 0;
  virtual int configure(const SerialLineSettings& settings) = 0;

  // Takes at most size bytes of what is waiting, never waits. A peer that has hung up
  // gives EIO rather than an endless "nothing waiting".
  virtual int read(std::uint8_t* buffer, std::size_t size, std::size_t& count) = 0;
  // Writes the whole buffer; waits for room, within a bound, while the device is full.
  virtual int write(const std::uint8_t* data, std::size_t size, std::size_t& written) = 0;
  // Bytes received and not read yet; EIO when the peer has hung up and nothing is left.
  virtual int inputQueued(std::size_t& count) = 0;
  virtual int outputQueued(std::size_t& count) = 0;

  // False for a pseudo-terminal: it has no modem lines, so line changes are accepted
  // and do nothing, the modem status reads all off and breaks are not sent.
  virtual bool hasModemLines() const = 0;
  virtual int setLine(SerialLine line, bool on) = 0;
  virtual int modemStatus(SerialModemStatus& status) = 0;
  virtual int setBreak(bool on) = 0;
  virtual int takeLineErrors(SerialLineErrors& errors) = 0;

  // Restores the settings the device had before it was opened and closes it.
  virtual int close() = 0;
};

// Opens path for exclusive use (EBUSY when another user has it).
using SerialDeviceOpener = std::function<std::unique_ptr<SerialDevice>(const std::string& path, int& error)>;

std::unique_ptr<SerialDevice> OpenSerialDevice(const std::string& path, int& error);
// Installs an opener; an empty one restores the system's. Returns the one installed before.
SerialDeviceOpener SetSerialDeviceOpener(SerialDeviceOpener opener);

// The system's text for an error code.
std::string SerialErrorText(int error);

}  // namespace lt
