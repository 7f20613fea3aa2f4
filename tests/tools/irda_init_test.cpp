// The infrared initialisation, diagnostics and 24-hour block against the simulated
// recorder.
#include <QLabel>

#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect.h"
#include "link/irda/irda_diag.h"
#include "link/irda/irda_init.h"
#include "recordings/byte_fields.h"
#include "recordings/recorder_time.h"
#include "tests/tools/irda_road.h"

namespace lt {
namespace {

using Packet = std::array<std::uint8_t, 100>;
using Fault = recsim::IrdaReplyFault;

// Fixture for IrdaInitUnit, IrdaDiag and the on-wrist block. The constructor sets the header,
// settings and alarm values that the byte-exact packets below are built from.
class IrdaInit : public IrdaRoad {
protected:
  IrdaInit() {
    RecorderModel = 1;  // the Micro Kinerecorder, which the simulated firmware 1900 is
    RecorderHeader = RecorderHeaderRecord{};
    RecorderHeader.ModeFlags = 0x201D;
    RecorderHeader.EpochTicks = 1920;
    // This subject text appears from byte 22 of the 'I' packet.
    SetFieldText(RecorderHeader.SubjectId, "SUBJECT-42");
    SetDefaultSettings(AppSettings);
    PvtSettings = AppSettings.PvtSettings;
    AlarmTable = AlarmTableRecord{};
    AlarmTable.Count = 1;
    AlarmTable.Alarms[0] = {7, 30};
    WatchModeDurationCode = 0x20;
    WatchModeSeconds = 2;
    DisableTimeDisplay = 0;
    WakeUpLater = 0;
    WakeUpTime = 0;
    DeactivateRequested = 0;
    InitSleepGoalHours = 8.0f;
  }
  // Resets the flags that single tests switch on, so they do not reach the next test.
  ~IrdaInit() override {
    DisableTimeDisplay = 0;
    WakeUpLater = 0;
    DeactivateRequested = 0;
  }

  // A recorder of this firmware, battery reading and run hours in range.
  recsim::IrdaSession& recorder(std::uint16_t firmware = 1900, std::uint16_t battery = 2500, std::uint16_t hours = 100) {
    irda_.removeDevice(kRecorderDeviceId);
    recsim::RecorderSpec spec;
    spec.firmwareVersion = firmware;
    recsim::IrdaSession& session = inRange(spec);
    RecorderHeaderRecord h = recorder_.headerRecord();
    h.BatteryRaw = battery;
    h.BatteryHours = hours;
    recorder_.setHeaderRecord(h);
    return session;
  }
  // Selects command packets by their letter byte at offset 1, in the order they were sent.
  std::vector<Packet> sent(char letter) const {
    std::vector<Packet> packets;
    for (const Packet& p : session_->commands())
      if (p[1] == letter) packets.push_back(p);
    return packets;
  }
};

TEST_F(IrdaInit, PacketsAreByteExact) {
  recorder();
  ASSERT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_TRUE(ui_.messages.empty());
  // One header read, then the 'I' and 'i' pair sent twice.
  EXPECT_EQ(letters(), "hIiIi");

  // 12 March 2026, 10:20:30; no wake-up time: a 3-minute delay.
  const std::uint32_t now = DateTimeToSeconds(10, 20, 30, 12, 3, 2026);
  Packet init{};
  // Bytes 4–5 are ModeFlags 0x201D, 6–7 the 3-minute start delay, 8–9 EpochTicks 1920 (0x0780),
  // and 10–13 the current time in seconds, all big-endian. After that come hour, minute, second,
  // day, month and two-digit year, then the watch-mode code 0x20 and 2 seconds.
  const std::uint8_t head[] = {'C', 'I', 0, 0, 0x20, 0x1D, 0, 3, 0x07, 0x80, static_cast<std::uint8_t>(now >> 24),
                               static_cast<std::uint8_t>(now >> 16), static_cast<std::uint8_t>(now >> 8),
                               static_cast<std::uint8_t>(now), 10, 20, 30, 12, 3, 26, 0x20, 2};
  std::copy(std::begin(head), std::end(head), init.begin());
  const std::string subject = "SUBJECT-42";
  std::copy(subject.begin(), subject.end(), init.begin() + 22);
  ASSERT_EQ(sent('I').size(), 2u);
  EXPECT_EQ(sent('I')[0], init);
  EXPECT_EQ(sent('I')[1], init);

  Packet pvtAlarms{};
  const std::uint8_t pvt[] = {'C', 'i', 'D', 'e', 'm', 'o', 0, 0, 0, 0, 0, 0, 'K', 'V', 'X', 0, 'K', 'V', 'X', 0,
                              '1', '2', '3', '4', 0, 2, 10, 6, 'R', 'V', 1, 7, 30};
  std::copy(std::begin(pvt), std::end(pvt), pvtAlarms.begin());
  // Both 'i' packets are the same bytes.
  EXPECT_EQ(sent('i')[0], pvtAlarms);
  EXPECT_EQ(sent('i')[1], pvtAlarms);

  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 3);
  EXPECT_EQ(session_->state().clockSetTo, now);
  EXPECT_EQ(session_->state().alarmTable.Alarms[0].Minute, 30);
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_FALSE(ProgressWindow().isVisible());
  EXPECT_EQ(ProgressWindow().windowTitle(), "Initializing Unit");
  EXPECT_EQ(ProgressWindow().Label2->text(), "");
  EXPECT_NE(log().find(" Level 2:  IrDA InitUnit: Init packet 2\n"), std::string::npos);
}

TEST_F(IrdaInit, TheSleepGoalPacketCarriesTheStartingReservoirLevel) {
  clock_.setNow(LocalDateTime{2026, 3, 12, 14, 0, 0});
  RecorderHeader.ModeFlags = 0x8000201D;
  recorder();
  ASSERT_EQ(IrdaInitUnit(IrdaLink), 0);
  // A sleep-goal recorder gets an extra 'S' packet after the second pair.
  EXPECT_EQ(letters(), "hIiIiS");
  Packet goal{};
  // 8.0, 2880 - 0.5 x (843 - 360) = 2638.5 and 2880.0, little-endian.
  const std::uint8_t bytes[] = {'C', 'S', 0x00, 0x00, 0x00, 0x41, 0x00, 0xE8, 0x24, 0x45, 0x00, 0x00, 0x34, 0x45};
  std::copy(std::begin(bytes), std::end(bytes), goal.begin());
  EXPECT_EQ(sent('S').at(0), goal);
  EXPECT_EQ(session_->state().reservoirStartLevel, 2638.5f);
  EXPECT_NE(log().find(" Level 2:  IrDA InitUnit:restVault\n"), std::string::npos);
}

TEST_F(IrdaInit, EveryPacketShowsItsStatus) {
  RecorderHeader.ModeFlags = 0x8000201D;
  DisableTimeDisplay = 1;
  recorder(1828);
  std::vector<std::string> statuses;
  ProgressWindow().CurrOperation->clear();
  pump_.onPump = [&statuses] {
    const std::string text = ProgressWindow().CurrOperation->text().toStdString();
    if (!text.empty() && (statuses.empty() || statuses.back() != text)) statuses.push_back(text);
  };
  // Level 2 is high enough to write the InitUnit entry, packet and exit lines.
  DebugLog.SetLevel(2);
  ASSERT_EQ(IrdaInitUnit(IrdaLink), 0);
  // Firmware 1828 with DisableTimeDisplay set adds 'T' after 'S'.
  EXPECT_EQ(letters(), "hIiIiST");
  EXPECT_EQ(statuses, (std::vector<std::string>{"Opening Channel", "Download Header", "Send Init packet 1",
                                                "Send Init packet 2", "Send Init packet 1", "Send Init packet 2",
                                                "Send restVault packet", "Send Disable Time Display"}));
  const std::string text = log();
  std::size_t at = 0;
  for (const char* line : {" Level 2:  IrDA InitUnit: Entry\n", " Level 2:  IrDA InitUnit: Init packet 1\n",
                           " Level 2:  IrDA InitUnit: Init packet 2\n", " Level 2:  IrDA InitUnit: Init packet 1\n",
                           " Level 2:  IrDA InitUnit: Init packet 2\n", " Level 2:  IrDA InitUnit:restVault\n",
                           " Level 2:  IrDA InitUnit: Exit\n"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << text;
  }
}

TEST_F(IrdaInit, StartDelayFromTheWakeUpTimeUnlessDeactivating) {
  clock_.setNow(LocalDateTime{2026, 3, 12, 10, 20, 15});
  const std::uint32_t now = DateTimeToSeconds(10, 20, 15, 12, 3, 2026);
  WakeUpLater = 1;
  // A wake-up 630 s ahead is 10.5 minutes, which gives a start delay of 11 minutes, in the packet
  // and in the header.
  WakeUpTime = now + 630;
  recorder();
  ASSERT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(GetU16BE(sent('I')[0].data() + 6), 11);
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 11);

  // With deactivation requested, the delay of 0xFFFF already in the header is sent as it is, not
  // worked out from the wake-up time.
  DeactivateRequested = 1;
  RecorderHeader.StartDelayMinutes = 0xFFFF;
  recorder();
  ASSERT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(GetU16BE(sent('I')[0].data() + 6), 0xFFFF);
}

TEST_F(IrdaInit, BatteryRefusalAtItsBoundary) {
  recorder(1900, 2275);  // 2730 mV: the limit itself passes
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);

  recorder(1900, 2274);  // 2728.8 mV
  ui_.expectMessage("Battery Voltage too low for initialization.");
  // A refusal returns 2 and stops after the header read, with no init packet sent.
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 2);
  EXPECT_EQ(ui_.messages.back().caption, "Initialization Refused");
  EXPECT_EQ(letters(), "h");
  EXPECT_NE(log().find(" Level 1: Battery voltage too low for initialization\n"), std::string::npos);
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_FALSE(ProgressWindow().isVisible());

  // Firmware 512 is never refused: not for its battery, its run hours, nor as the wrong
  // model (it is a Kinerecorder Watch, and the Micro is selected).
  recorder(512, 100, 5000);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(letters(), "hIiIi");
}

TEST_F(IrdaInit, RunHoursAboveTheWarningAsk) {
  const char* question = "Battery Runtime has exceeded cutoff.  Continue initialization?";
  // 480 hours pass without a question, and 481 asks. Cancel refuses with 2 and sends nothing. OK
  // goes on with the full init.
  recorder(1900, 2500, 480);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);

  recorder(1900, 2500, 481);
  ui_.expectMessage(question, mrCancel);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 2);
  EXPECT_EQ(ui_.messages.back().buttons, MessageButtons::OkCancel);
  EXPECT_EQ(letters(), "h");

  recorder(1900, 2500, 481);
  ui_.expectMessage(question, mrOk);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(letters(), "hIiIi");
}

TEST_F(IrdaInit, TheWrongModelIsRefused) {
  RecorderModel = 0;
  // Firmware 1025 with model 0 selected is refused, while 1024 one step below is accepted.
  recorder(1025);
  ui_.expectMessage("Micro Kinerecorder Detected.  User Selected Kinerecorder Watch.");
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 2);
  EXPECT_EQ(ui_.messages.back().caption, "Initialization Refused");
  EXPECT_EQ(letters(), "h");
  recorder(1024);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
}

TEST_F(IrdaInit, TimeDisplayIsDisabledOnlyWhereSupported) {
  DisableTimeDisplay = 1;
  // 1828 supports disabling the time display. 1827, and model 2 at firmware 2300, get only a
  // warning, and the init still succeeds without 'T'.
  recorder(1828);
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(letters(), "hIiIiT");
  EXPECT_TRUE(session_->state().timeDisplayDisabled);

  recorder(1827);
  ui_.expectMessage("Unit does not support Time Disable");
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
  EXPECT_EQ(ui_.messages.back().caption, "Warning");
  EXPECT_EQ(letters(), "hIiIi");

  RecorderModel = 2;
  recorder(2300);
  ui_.expectMessage("Unit does not support Time Disable");
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 0);
}

TEST_F(IrdaInit, LinkFailures) {
  // With no recorder in range the result is 1. A failed exchange after connecting returns -1.
  EXPECT_EQ(IrdaInitUnit(IrdaLink), 1);  // nobody in range

  irda_.removeDevice(kRecorderDeviceId);
  // The fault starts at the second 'i' and drops four replies, so that 'i' is sent four times and
  // then the init gives up, which gives "hIiIiiii".
  inRange({}, {false, 0, {{Fault::Kind::Missing, 'i', 1, 4}}});
  EXPECT_EQ(IrdaInitUnit(IrdaLink), -1);
  EXPECT_EQ(letters(), "hIiIiiii");
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_FALSE(ProgressWindow().isVisible());
}

TEST_F(IrdaInit, DiagnosticsSendThePcsTime) {
  recorder();
  expectPrompt();
  EXPECT_EQ(IrdaDiag(IrdaLink), 0);
  // The connect loop's 'h', the header read, then 'd' carrying the PC's time.
  EXPECT_EQ(letters(), "hhd");
  EXPECT_EQ(session_->state().diagTime, DateTimeToSeconds(10, 20, 30, 12, 3, 2026));
  EXPECT_EQ(ProgressWindow().windowTitle(), "Diaganostics Mode");
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_NE(log().find(" Level 2:  Diag: Exit\n"), std::string::npos);
}

TEST_F(IrdaInit, TheOnWristBlockReplacesTheImage) {
  recorder();
  expectPrompt();
  // Connect and header read must come first, because the on-wrist transfer runs on the open link.
  ASSERT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  ASSERT_EQ(IrdaReadHeader(IrdaLink), 0);
  ASSERT_EQ(IrdaXfrOnWrist(IrdaLink), 0);
  EXPECT_EQ(RecorderImage, std::vector<std::uint8_t>(session_->state().onWristBlock.begin(),
                                                     session_->state().onWristBlock.end()));
  EXPECT_EQ(GetU16BE(RecorderImage.data() + 4), 1440);
}

}  // namespace
}  // namespace lt
