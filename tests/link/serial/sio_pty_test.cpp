// The port layer on a real pseudo-terminal: the device layer underneath is the system's.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/sio.h"
#include "platform/local_settings.h"
#include "platform/serial/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

// Runs the port layer as port 0 on a real pseudo-terminal named through the Serial/COM1 setting,
// so line settings, exclusivity and hang-ups come from the system rather than from a fake.
class SioOnPty : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    SetLocalSettingsFolder(dir_.path().string());
    SetLocalSetting("Serial/COM1", pty_.devicePath());
    ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  }
  void TearDown() override {
    // Lowers DTR and RTS before closing, because a port remembers them across a close and the next
    // test must start with neither raised.
    SioDTR(0, 'C');
    SioRTS(0, 'C');
    SioDone(0);
  }

  std::uint32_t deviceRate() {
    SerialLineSettings s;
    EXPECT_EQ(pty_.deviceSettings(s), 0);
    return s.baudRate;
  }

  // The terminal hands bytes over asynchronously: waits (briefly) until count have arrived.
  int awaitRxQue(int count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (SioRxQue(0) < count && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    return SioRxQue(0);
  }

  // Reads what the program wrote, from the other side of the terminal. It stops after count bytes
  // or 2 seconds, and a failed or empty read adds nothing.
  std::vector<std::uint8_t> peerReceives(std::size_t count) {
    std::vector<std::uint8_t> got;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (got.size() < count && std::chrono::steady_clock::now() < limit) {
      std::uint8_t chunk[64];
      const long n = pty_.receive(chunk, sizeof chunk);
      got.insert(got.end(), chunk, chunk + (n > 0 ? n : 0));
    }
    return got;
  }

  test::ScopedTempDir dir_;
  PseudoTerminal pty_;
};

// Reset sets 19200. SioBaud treats 9 as a code for 115200 and takes 38400, 10 and 250000 as rates,
// returning nonzero on success.
TEST_F(SioOnPty, ResetGivesTheDefaultRateAndBaudSetsCodesAndRates) {
  EXPECT_EQ(deviceRate(), 19200u);
  struct Case {
    std::uint32_t argument, rate;
  };
  for (const Case& c : {Case{9, 115200}, Case{38400, 38400}, Case{10, 10}, Case{250000, 250000}}) {
    EXPECT_NE(SioBaud(0, c.argument), 0);
    EXPECT_EQ(deviceRate(), c.rate) << c.argument;
  }
}

TEST_F(SioOnPty, BytesTravelBothWaysAndAnEmptyLineAnswersAtOnce) {
  EXPECT_EQ(SioGetc(0), kSioNoData);
  // The bytes include zero, CR, LF, 0x11, 0x13 and 0xFF, so the line must pass every byte
  // unchanged in both directions.
  const std::vector<std::uint8_t> toPeer = {0x15, 0x00, 0x0A, 0x0D, 0x11, 0x13, 0xFF};
  EXPECT_EQ(SioPutc(0, toPeer[0]), 0);
  EXPECT_EQ(SioPuts(0, toPeer.data() + 1, static_cast<unsigned>(toPeer.size() - 1)), 6);
  EXPECT_EQ(peerReceives(toPeer.size()), toPeer);

  const std::vector<std::uint8_t> fromPeer = {0x01, 0x00, 0x03, 0x04, 0x11, 0x13, 0x0D, 0x0A};
  ASSERT_EQ(pty_.send(fromPeer.data(), fromPeer.size()), static_cast<long>(fromPeer.size()));
  ASSERT_EQ(awaitRxQue(8), 8);
  EXPECT_EQ(SioGetc(0), 0x01);
  std::uint8_t buffer[16] = {};
  EXPECT_EQ(SioGets(0, buffer, 3), 3);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 3), (std::vector<std::uint8_t>{0x00, 0x03, 0x04}));
  EXPECT_EQ(SioRxClear(0), 0);
  EXPECT_EQ(SioRxQue(0), 0);
  EXPECT_EQ(SioGetc(0), kSioNoData);
  EXPECT_EQ(SioTxQue(0), 0);
}

TEST_F(SioOnPty, ModemLineCallsSucceedAndAreRememberedWithoutModemLines) {
  // The terminal has no modem lines. Setting DTR and RTS still returns 1, reading them back gives
  // the remembered state as 1 for DTR and 2 for RTS, and every input line reads 0.
  EXPECT_EQ(SioDTR(0, 'S'), 1);
  EXPECT_EQ(SioRTS(0, 'S'), 1);
  EXPECT_EQ(SioDTR(0, 'R'), 1);
  EXPECT_EQ(SioRTS(0, 'R'), 2);
  EXPECT_EQ(SioCTS(0), 0);
  EXPECT_EQ(SioDSR(0), 0);
  EXPECT_EQ(SioRI(0), 0);
  EXPECT_EQ(SioDCD(0), 0);
  EXPECT_EQ(SioBrkSig(0, 'A'), 1);
  EXPECT_EQ(SioBrkSig(0, 'C'), 1);
  EXPECT_EQ(SioStatus(0, 0xFF), 0);
  EXPECT_EQ(SioFlow(0, 'S'), 0);
  EXPECT_EQ(SioParms(0, 0, 0, 8), 0);
}

TEST_F(SioOnPty, TheDeviceIsOpenForOnePortOnly) {
  SetLocalSetting("Serial/COM2", pty_.devicePath());
  // A second port on the same device fails with kSioSystemError, records EBUSY for SioWinError and
  // stays unopened.
  EXPECT_EQ(SioReset(1, 2048, 1024), kSioSystemError);
  EXPECT_EQ(SioWinError(nullptr, 0), EBUSY);
  EXPECT_EQ(SioGetc(1), kSioNotOpen);
}

TEST_F(SioOnPty, AClosedPortCanBeOpenedAgainByAnyUser) {
  // The device is kept for this program alone only while it is open: a terminal that
  // another handle keeps alive (a simulator's pseudo-terminal) would otherwise refuse every
  // later open by a user without privileges, so a probe at start-up would lock the port.
  auto exclusive = [this] {
    const int fd = ::open(pty_.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Returns 1 when the open itself is refused as busy; otherwise it returns the exclusive flag
    // the device reports.
    if (fd < 0) return errno == EBUSY ? 1 : -1;  // without privileges an exclusive device refuses
    int on = -1;
    EXPECT_EQ(ioctl(fd, TIOCGEXCL, &on), 0);
    ::close(fd);
    return on;
  };
  // The device is exclusive while port 0 is open, but not after SioDone, and a probe leaves it
  // that way.
  EXPECT_NE(exclusive(), 0);
  EXPECT_NE(SioDone(0), 0);
  EXPECT_EQ(exclusive(), 0);
  EXPECT_TRUE(SioProbe(0));
  EXPECT_EQ(exclusive(), 0);
}

TEST_F(SioOnPty, APeerThatHangsUpGivesTheSystemError) {
  pty_.hangUp();
  // After the peer hangs up, reads and writes both give kSioSystemError rather than kSioNoData.
  EXPECT_EQ(SioGetc(0), kSioSystemError);
  EXPECT_EQ(SioPutc(0, 0x06), kSioSystemError);
}

TEST_F(SioOnPty, DoneClosesAndPutsBackTheSettingsFoundAtOpen) {
  SioBaud(0, 10);
  EXPECT_NE(SioDone(0), 0);
  // A second close reports kSioNotOpen, and the rate of 10 is replaced by the 19200 found when the
  // port was opened.
  EXPECT_EQ(SioDone(0), kSioNotOpen);
  EXPECT_EQ(deviceRate(), 19200u);  // what the pseudo-terminal had before
  // Reopens the port so that TearDown has an open port to close.
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
}

}  // namespace
}  // namespace lt
