/*
 * Exercises the port layer against a fake serial line: the port table and its bounds, how port
 * numbers become device paths, the settings a reset or a later call writes, byte input and output
 * with a pushed-back byte, modem lines, error reporting and the information calls. Port -1 holds
 * the defaults that the next reset uses, and a port remembers its DTR, RTS and pushed-back byte
 * across a close and reopen. The fixture closes every port and restores 19200, parity 0, stop code
 * 0 and 8 data bits through port -1, so no test sees another's state.
 */
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/sio.h"
#include "platform/local_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "support/fake_time.h"
#include "support/temp_dir.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

// Each test starts with the module defaults and an empty settings file; it leaves no
// port open and no line remembered (tests that close a port reopen it).
class SioTest : public ::testing::Test {
protected:
  SioTest() { SetLocalSettingsFolder(dir_.path().string()); }
  ~SioTest() override {
    for (int port = 0; port < kSioPortCount; ++port) {
      SioDTR(port, 'C');
      SioRTS(port, 'C');
      SioDone(port);
    }
    SioBaud(-1, 19200);
    SioParms(-1, 0, 0, 8);
  }

  test::ScopedTempDir dir_;
  test::FakeSerialLine line_;
};

TEST_F(SioTest, EveryOperationRefusesPortNumbersOutsideTheTable) {
  const std::vector<std::function<int(int)>> operations = {
      [](int p) { return SioReset(p, 2048, 1024); },  [](int p) { return SioDone(p); },
      [](int p) { return SioBaud(p, 9); },             [](int p) { return SioParms(p, 0, 0, 8); },
      [](int p) { return SioPutc(p, 'x'); },           [](int p) { return SioPuts(p, nullptr, 0); },
      [](int p) { return SioGetc(p); },                [](int p) { return SioGets(p, nullptr, 0); },
      [](int p) { return SioUnGetc(p, 'x'); },         [](int p) { return SioDTR(p, 'S'); },
      [](int p) { return SioRTS(p, 'R'); },            [](int p) { return SioFlow(p, 'N'); },
      [](int p) { return SioRxClear(p); },             [](int p) { return SioTxClear(p); },
      [](int p) { return SioTxQue(p); },               [](int p) { return SioRxQue(p); },
      [](int p) { return SioStatus(p, 0xFF); },        [](int p) { return SioCTS(p); },
      [](int p) { return SioDSR(p); },                 [](int p) { return SioRI(p); },
      [](int p) { return SioDCD(p); },                 [](int p) { return SioBrkSig(p, 'A'); },
      [](int p) { return SioRead(p, 0); },
  };
  // 16 is one past the last port, and -2 is used because -1 is the defaults entry. Every call
  // except the reset, which opens the port, reports kSioNotOpen for the valid but closed port 5.
  for (std::size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i](16), kSioBadPort) << "operation " << i;
    EXPECT_EQ(operations[i](-2), kSioBadPort) << "operation " << i;
    // Every port of the table starts closed.
    if (i != 0) {
      EXPECT_EQ(operations[i](5), kSioNotOpen) << "operation " << i;
    }
  }
  EXPECT_TRUE(line_.openedPaths.empty());
}

TEST_F(SioTest, PortNumbersMapToDevicesThroughTheLocalSettings) {
  // Without a setting, ports 0 to 3 are /dev/ttyS0 to ttyS3 and ports 4 to 15 are /dev/ttyUSB0 to
  // ttyUSB11. The setting keys count from COM1, so port 1 reads Serial/COM2.
  EXPECT_EQ(SioDevicePath(0), "/dev/ttyS0");
  EXPECT_EQ(SioDevicePath(3), "/dev/ttyS3");
  EXPECT_EQ(SioDevicePath(4), "/dev/ttyUSB0");
  EXPECT_EQ(SioDevicePath(15), "/dev/ttyUSB11");
  SetLocalSetting("Serial/COM2", "/dev/ttyACM0");
  ASSERT_EQ(SioReset(1, 2048, 1024), 0);
  EXPECT_EQ(line_.openedPaths, std::vector<std::string>{"/dev/ttyACM0"});
}

TEST_F(SioTest, ResetSetsTheDefaultsAndFlowLimitsFromTheReceiveQueue) {
  struct Case {
    int rxQueue;
    std::uint16_t limit;
  };
  // Both flow limits are a quarter of the receive queue, capped at 128: 400 gives 100, 100 gives
  // 25, and 513 / 4 rounds down to 128.
  for (const Case& c : {Case{2048, 128}, Case{513, 128}, Case{512, 128}, Case{400, 100}, Case{100, 25}}) {
    ASSERT_EQ(SioReset(0, c.rxQueue, 1024), 0);
    const SerialLineSettings& s = line_.configured.back();
    EXPECT_EQ(s.xonLimit, c.limit) << c.rxQueue;
    EXPECT_EQ(s.xoffLimit, c.limit) << c.rxQueue;
    EXPECT_EQ(s.baudRate, 19200u);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.parity, 0);
    EXPECT_EQ(s.stopBits, 0);
    EXPECT_FALSE(s.ctsOutputFlow || s.rtsHandshake || s.xonXoffInput || s.xonXoffOutput);
    EXPECT_EQ(s.xonChar, 0x11);
    EXPECT_EQ(s.xoffChar, 0x13);
  }
  // Each reset of an open port closed the one before instead of losing it.
  EXPECT_EQ(line_.closes, 4);
  EXPECT_TRUE(line_.isOpen);
}

TEST_F(SioTest, ASetUpFailureAfterTheOpenClosesThePortAgain) {
  // The open succeeds but applying the settings fails. The reset must then close the device again
  // and leave port 0 closed, with EINVAL recorded.
  line_.configureError = EINVAL;
  EXPECT_EQ(SioReset(0, 2048, 1024), kSioSystemError);
  EXPECT_EQ(SioWinError(nullptr, 0), EINVAL);
  EXPECT_FALSE(line_.isOpen);
  EXPECT_EQ(line_.closes, 1);
  EXPECT_EQ(SioGetc(0), kSioNotOpen);
}

TEST_F(SioTest, AnOpenFailureKeepsTheSystemErrorAndItsText) {
  line_.openError = ENOENT;
  EXPECT_EQ(SioReset(2, 2048, 1024), kSioSystemError);
  char text[100] = {};
  EXPECT_EQ(SioWinError(text, sizeof text), ENOENT);
  EXPECT_STRNE(text, "");
  // A buffer too small for the text still ends in a zero at its last byte.
  char tiny[4] = {'x', 'x', 'x', 'x'};
  SioWinError(tiny, sizeof tiny);
  EXPECT_EQ(tiny[3], '\0');
}

TEST_F(SioTest, BaudCodesAndRates) {
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  struct Case {
    std::uint32_t argument, rate;
  };
  // Arguments 0, 5 and 9 are codes for 110, 9600 and 115200, while 38400 and 10 are taken as the
  // rate itself. A failed set returns 0.
  for (const Case& c : {Case{0, 110}, Case{5, 9600}, Case{9, 115200}, Case{38400, 38400}, Case{10, 10}}) {
    EXPECT_NE(SioBaud(0, c.argument), 0);
    EXPECT_EQ(line_.configured.back().baudRate, c.rate) << c.argument;
  }
  line_.configureError = EINVAL;
  EXPECT_EQ(SioBaud(0, 9), 0);
}

TEST_F(SioTest, PortMinusOneChangesTheDefaultsOfTheNextReset) {
  // Port -1 changes no device; the next reset takes these values.
  EXPECT_EQ(SioBaud(-1, 9), 0);  // a code, translated like any other
  EXPECT_EQ(SioParms(-1, 2, 2, 7), 0);
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  const SerialLineSettings& s = line_.configured.back();
  EXPECT_EQ(s.baudRate, 115200u);
  EXPECT_EQ(s.parity, 2);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_EQ(s.dataBits, 7);
}

TEST_F(SioTest, ParmsAndFlowApplyTheBlockAndAssertTheRememberedLinesAgain) {
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  SioDTR(0, 'S');
  SioRTS(0, 'S');
  line_.dtr = line_.rts = false;  // as a device does when its block is set
  // SioParms writes the settings block again and then raises DTR and RTS once more from what was
  // remembered.
  EXPECT_EQ(SioParms(0, 1, 0, 7), 0);
  EXPECT_EQ(line_.configured.back().parity, 1);
  EXPECT_EQ(line_.configured.back().dataBits, 7);
  EXPECT_TRUE(line_.dtr && line_.rts);

  struct Case {
    char letter;
    bool hardware, software;
  };
  // 'H' turns on both CTS output flow and RTS handshake, 'S' and 'X' turn on both XON/XOFF
  // directions, and 'N' clears all four.
  for (const Case& c : {Case{'H', true, false}, Case{'S', false, true}, Case{'X', false, true}, Case{'N', false, false}}) {
    EXPECT_EQ(SioFlow(0, c.letter), 0);
    const SerialLineSettings& s = line_.configured.back();
    EXPECT_EQ(s.ctsOutputFlow && s.rtsHandshake, c.hardware) << c.letter;
    EXPECT_EQ(s.xonXoffInput && s.xonXoffOutput, c.software) << c.letter;
  }
}

TEST_F(SioTest, BytesInAndOutAndThePushedBackByte) {
  test::FakeClock clock;
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  EXPECT_EQ(SioGetc(0), kSioNoData);
  EXPECT_EQ(SioGets(0, nullptr, 0), 0);
  line_.arriveNow({0x00, 0xFF, 0x41});
  EXPECT_EQ(SioRxQue(0), 3);
  EXPECT_EQ(SioGetc(0), 0x00);
  // A pushed-back zero is a byte like any other.
  EXPECT_EQ(SioUnGetc(0, 0x00), 0);
  EXPECT_EQ(SioGetc(0), 0x00);
  EXPECT_EQ(SioGetc(0), 0xFF);
  SioUnGetc(0, 0x7E);
  std::uint8_t buffer[8] = {};
  // A pushed-back byte comes before the queued bytes, and SioGets returns it alone. Asked for 8
  // bytes, it gives 1, and the queued 0x41 comes on the next call.
  EXPECT_EQ(SioGets(0, buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], 0x7E);
  EXPECT_EQ(SioGets(0, buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], 0x41);
  line_.arriveNow({1, 2, 3});
  EXPECT_EQ(SioRxClear(0), 0);
  EXPECT_EQ(SioRxQue(0), 0);

  const std::uint8_t text[] = {'a', 0, 'b'};
  EXPECT_EQ(SioPutc(0, 0x15), 0);
  // The zero inside the text is sent like any other byte, and nothing is left in the transmit
  // queue afterwards.
  EXPECT_EQ(SioPuts(0, text, 3), 3);
  EXPECT_EQ(line_.sent, (std::vector<std::uint8_t>{0x15, 'a', 0, 'b'}));
  EXPECT_EQ(SioTxQue(0), 0);
  EXPECT_EQ(SioTxClear(0), 0);
}

TEST_F(SioTest, APeerThatHangsUpIsASystemErrorNotAnEmptyLine) {
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  // A hung-up peer makes every read and write return kSioSystemError with EIO recorded, while
  // RxQue shows 0.
  line_.hungUp = true;
  EXPECT_EQ(SioGetc(0), kSioSystemError);
  EXPECT_EQ(SioWinError(nullptr, 0), EIO);
  std::uint8_t buffer[4];
  EXPECT_EQ(SioGets(0, buffer, 4), kSioSystemError);
  EXPECT_EQ(SioPutc(0, 1), kSioSystemError);
  EXPECT_EQ(SioPuts(0, buffer, 4), kSioSystemError);
  EXPECT_EQ(SioRxQue(0), 0);
}

TEST_F(SioTest, ModemLinesBreaksAndLineErrors) {
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  // 'R' reads a line back: DTR reports 1 and RTS 2 when raised, and 0 when lowered. Lowering DTR
  // leaves RTS raised.
  EXPECT_EQ(SioDTR(0, 'R'), 0);
  EXPECT_NE(SioDTR(0, 'S'), 0);
  EXPECT_EQ(SioDTR(0, 'R'), 1);
  EXPECT_TRUE(line_.dtr);
  EXPECT_NE(SioRTS(0, 'S'), 0);
  EXPECT_EQ(SioRTS(0, 'R'), 2);
  EXPECT_NE(SioDTR(0, 'C'), 0);
  EXPECT_EQ(SioDTR(0, 'R'), 0);
  EXPECT_FALSE(line_.dtr);
  EXPECT_EQ(SioRTS(0, 'R'), 2);
  EXPECT_EQ(SioDTR(0, 'x'), kSioBadCommand);
  EXPECT_EQ(SioRTS(0, 'x'), kSioBadCommand);

  // The input lines read as the fake line presents them, each as its own bit value, and SioStatus
  // masks its result with the second argument.
  EXPECT_EQ(SioCTS(0), 0x10);
  EXPECT_EQ(SioDSR(0), 0);
  EXPECT_EQ(SioRI(0), 0);
  EXPECT_EQ(SioDCD(0), 0x80);
  EXPECT_EQ(SioStatus(0, 0xFF), 0x8);
  EXPECT_EQ(SioStatus(0, 0x7), 0);

  // 'A' and 'C' return nonzero, 'D' returns 0, and any other letter gives kSioBadCommand.
  EXPECT_NE(SioBrkSig(0, 'A'), 0);
  EXPECT_NE(SioBrkSig(0, 'C'), 0);
  EXPECT_EQ(SioBrkSig(0, 'D'), 0);
  EXPECT_EQ(SioBrkSig(0, 'Q'), kSioBadCommand);
}

TEST_F(SioTest, ResetDropsTheLinesAndTheRememberedStateSurvivesAReopen) {
  line_.dtr = line_.rts = true;  // as a terminal device raises them when it is opened
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  // The reset lowers the lines that a terminal raises when it is opened.
  EXPECT_FALSE(line_.dtr || line_.rts);
  SioRTS(0, 'S');
  SioUnGetc(0, 0x33);
  // SioDone closes port 0 but keeps its remembered RTS and the pushed-back 0x33, which come back
  // after the reopen below.
  EXPECT_NE(SioDone(0), 0);
  EXPECT_EQ(SioDone(0), kSioNotOpen);
  line_.dtr = line_.rts = true;
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  EXPECT_FALSE(line_.dtr || line_.rts);
  EXPECT_EQ(SioRTS(0, 'R'), 2);
  EXPECT_EQ(SioGetc(0), 0x33);
}

TEST_F(SioTest, ADeviceWithoutModemLinesSaysSoInTheLogOnce) {
  Directory.ProgramDirectory = dir_.path().string();
  DebugLog.Open("DebugLog", 2);
  line_.modemLines = false;
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  // With no modem lines, the calls still succeed and report the remembered states, and the log
  // gets one note for the port however many calls follow.
  EXPECT_EQ(SioDTR(0, 'S'), 1);
  EXPECT_EQ(SioRTS(0, 'S'), 1);
  EXPECT_EQ(SioDTR(0, 'C'), 1);
  EXPECT_EQ(SioRTS(0, 'R'), 2);
  const std::string log = test::ReadFileBytes(dir_.file("DebugLog.TXT"));
  const std::string note = "COM1 (/dev/ttyS0) has no modem lines: DTR and RTS are only remembered";
  const auto first = log.find(note);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(note, first + 1), std::string::npos);
  DebugLog = TLogger{};
  Directory = TDirectory{};
}

TEST_F(SioTest, InformationAndTimer) {
  // 'V' and '3' give the same number, since 0x231 is 561. '?' gives 0, 'I' gives 1, and an unknown
  // letter gives -1.
  EXPECT_EQ(SioInfo('V'), 0x231);
  EXPECT_EQ(SioInfo('3'), 561);
  EXPECT_EQ(SioInfo('?'), 0);
  EXPECT_EQ(SioInfo('I'), 1);
  EXPECT_EQ(SioInfo('Z'), -1);
  EXPECT_EQ(SioDebug(42), 0);
  ASSERT_EQ(SioReset(0, 2048, 1024), 0);
  EXPECT_EQ(SioRead(0, 5), kSioBadPort);  // no direct register access here

  test::FakeClock clock;
  const std::uint32_t before = SioTimer();
  clock.advance(1234);
  // SioTimer follows the fake clock's milliseconds, and taking the difference makes the test
  // independent of its starting value.
  EXPECT_EQ(SioTimer() - before, 1234u);
}

}  // namespace
}  // namespace lt
