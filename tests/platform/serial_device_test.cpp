/*
 * The serial device layer is checked on a pseudo-terminal whose device side the fixture opens
 * through OpenSerialDevice, while tests drive the other side with pty.send and pty.receive. Device
 * calls return 0 or an errno value. The tests cover bytes carried untouched, reads that never
 * wait, settings read back, line calls without modem lines, hang-ups, exclusive opens, settings
 * restored at close, and refusal of paths that are no terminal.
 */
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serial/pseudo_terminal.h"
#include "platform/serial/serial_device.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// A pseudo-terminal whose device side is open through the device layer.
struct PtyFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(pty.ok()) << SerialErrorText(pty.error());
    int error = 0;
    device = OpenSerialDevice(pty.devicePath(), error);
    ASSERT_TRUE(device) << SerialErrorText(error);
  }

  // The terminal hands bytes over asynchronously: waits (briefly) until count have arrived.
  std::size_t awaitInput(std::size_t count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::size_t queued = 0;
    // The loop ends on an inputQueued error, once count bytes wait, or after 2 s, so a lost byte
    // fails the test instead of hanging it. The caller compares the count returned.
    while (device->inputQueued(queued) == 0 && queued < count && std::chrono::steady_clock::now() < limit)
      std::this_thread::yield();
    return queued;
  }

  // Reads what is waiting on the device side.
  std::vector<std::uint8_t> drain() {
    std::vector<std::uint8_t> bytes(64);
    std::size_t count = 0;
    EXPECT_EQ(device->read(bytes.data(), bytes.size(), count), 0);
    bytes.resize(count);
    return bytes;
  }

  PseudoTerminal pty;
  std::unique_ptr<SerialDevice> device;
};

TEST_F(PtyFixture, CarriesEveryByteValueUnchangedBothWays) {
  SerialLineSettings raw;
  // Only the rate is set; the test shows that configure leaves none of the bytes below edited or
  // acted on.
  raw.baudRate = 115200;
  ASSERT_EQ(device->configure(raw), 0);
  // Bytes a terminal would edit, translate or act on: NUL, ^C, LF, CR, XON, XOFF, DEL, 0xFF.
  const std::vector<std::uint8_t> sent = {0x00, 0x03, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0xFF, 0x04, 0x15};
  ASSERT_EQ(pty.send(sent.data(), sent.size()), static_cast<long>(sent.size()));
  EXPECT_EQ(awaitInput(sent.size()), sent.size());
  EXPECT_EQ(drain(), sent);

  std::size_t written = 0;
  ASSERT_EQ(device->write(sent.data(), sent.size(), written), 0);
  EXPECT_EQ(written, sent.size());
  std::vector<std::uint8_t> back;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // receive is polled until every byte is back or 2 s pass; a result of zero or less adds nothing.
  while (back.size() < sent.size() && std::chrono::steady_clock::now() < limit) {
    std::uint8_t chunk[32];
    const long n = pty.receive(chunk, sizeof chunk);
    back.insert(back.end(), chunk, chunk + (n > 0 ? n : 0));
  }
  EXPECT_EQ(back, sent);
}

TEST_F(PtyFixture, ReadingAnEmptyLineReturnsAtOnceWithNothing) {
  // Preset to 1 so the test shows that inputQueued writes 0 rather than leaving the value as it
  // was.
  std::size_t queued = 1;
  EXPECT_EQ(device->inputQueued(queued), 0);
  EXPECT_EQ(queued, 0u);
  EXPECT_TRUE(drain().empty());
}

// A pseudo-terminal always carries 8 bits without parity, so only rates and stop bits
// can be read back here.
TEST_F(PtyFixture, RatesAndStopBitsReadBackAsSet) {
  struct Case {
    std::uint32_t rate;
    int dataBits, parity, stopBits;
  };
  // Each case's data bits and parity must still be accepted by configure, though the
  // pseudo-terminal does not keep them.
  for (const Case& c : {Case{115200, 8, 0, 0}, Case{38400, 7, 2, 2}, Case{10, 5, 1, 0}, Case{250000, 6, 3, 0},
                        Case{1200, 8, 4, 2}}) {
    SerialLineSettings s;
    s.baudRate = c.rate;
    s.dataBits = c.dataBits;
    s.parity = c.parity;
    s.stopBits = c.stopBits;
    ASSERT_EQ(device->configure(s), 0) << c.rate;
    SerialLineSettings back;
    ASSERT_EQ(device->readSettings(back), 0);
    EXPECT_EQ(back.baudRate, c.rate);
    EXPECT_EQ(back.stopBits, c.stopBits);
  }
  SerialLineSettings bad;
  // Nine data bits lie outside what configure takes, so it returns EINVAL.
  bad.dataBits = 9;
  EXPECT_EQ(device->configure(bad), EINVAL);
}

TEST_F(PtyFixture, SoftwareAndHardwareFlowReadBack) {
  SerialLineSettings s;
  s.xonXoffInput = s.xonXoffOutput = true;
  ASSERT_EQ(device->configure(s), 0);
  SerialLineSettings back;
  ASSERT_EQ(device->readSettings(back), 0);
  EXPECT_TRUE(back.xonXoffInput);
  EXPECT_TRUE(back.xonXoffOutput);
  EXPECT_EQ(back.xonChar, 0x11);
  EXPECT_EQ(back.xoffChar, 0x13);
  EXPECT_FALSE(back.ctsOutputFlow);
}

TEST_F(PtyFixture, APseudoTerminalHasNoModemLinesButAcceptsLineCalls) {
  EXPECT_FALSE(device->hasModemLines());
  // Line and break calls return 0 although there are no modem lines. cts is preset true to show
  // that modemStatus clears every flag.
  EXPECT_EQ(device->setLine(SerialLine::Dtr, true), 0);
  EXPECT_EQ(device->setLine(SerialLine::Rts, false), 0);
  SerialModemStatus status;
  status.cts = true;
  EXPECT_EQ(device->modemStatus(status), 0);
  EXPECT_FALSE(status.cts || status.dsr || status.ring || status.dcd);
  EXPECT_EQ(device->setBreak(true), 0);
  EXPECT_EQ(device->setBreak(false), 0);
  SerialLineErrors errors;
  EXPECT_EQ(device->takeLineErrors(errors), 0);
  EXPECT_FALSE(errors.overrun || errors.parity || errors.framing || errors.breakReceived);
}

TEST_F(PtyFixture, APeerThatHangsUpIsAnErrorNotAnEmptyLine) {
  // After a hang-up, the queue and read calls give EIO instead of 0 with nothing, which tells a
  // gone peer from an idle line. The write is only required to fail.
  pty.hangUp();
  std::size_t queued = 0;
  EXPECT_EQ(device->inputQueued(queued), EIO);
  std::uint8_t b = 0;
  std::size_t count = 0;
  EXPECT_EQ(device->read(&b, 1, count), EIO);
  std::size_t written = 0;
  EXPECT_NE(device->write(&b, 1, written), 0);
}

TEST_F(PtyFixture, TheDeviceIsForOneUserAtATime) {
  int error = 0;
  // A second open while the fixture's device is open fails with EBUSY; after close, the path opens
  // again.
  EXPECT_FALSE(OpenSerialDevice(pty.devicePath(), error));
  EXPECT_EQ(error, EBUSY);
  ASSERT_EQ(device->close(), 0);
  auto again = OpenSerialDevice(pty.devicePath(), error);
  EXPECT_TRUE(again) << SerialErrorText(error);
}

TEST_F(PtyFixture, ClosingPutsBackTheSettingsFoundAtOpen) {
  SerialLineSettings before;
  ASSERT_EQ(device->readSettings(before), 0);
  SerialLineSettings changed;
  changed.baudRate = 10;
  changed.parity = 2;
  ASSERT_EQ(device->configure(changed), 0);
  ASSERT_EQ(device->close(), 0);
  int error = 0;
  auto again = OpenSerialDevice(pty.devicePath(), error);
  ASSERT_TRUE(again);
  SerialLineSettings after;
  ASSERT_EQ(again->readSettings(after), 0);
  // Read back after reopening, rate and parity equal those found at the first open, not the ones
  // configured before close.
  EXPECT_EQ(after.baudRate, before.baudRate);
  EXPECT_EQ(after.parity, before.parity);
}

TEST(SerialDevice, PathsThatAreNoTerminalAreRefused) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("plain"), "x");
  int error = 0;
  EXPECT_FALSE(OpenSerialDevice(dir.file("plain"), error));
  EXPECT_EQ(error, ENOTTY);
  EXPECT_FALSE(OpenSerialDevice(dir.file("missing"), error));
  EXPECT_EQ(error, ENOENT);
  // /dev/null is a device but no terminal, so it is refused with ENOTTY, like a plain file.
  EXPECT_FALSE(OpenSerialDevice("/dev/null", error));
  EXPECT_EQ(error, ENOTTY);
  EXPECT_FALSE(SerialErrorText(ENOENT).empty());
}

}  // namespace
}  // namespace lt
