// Initialising a recorder in host mode against the simulated recorder.
#include <QLabel>
#include <QPushButton>

#include <array>

#include "link/host/host_packet.h"
#include "link/host/host_unit_commands.h"
#include "link/init_failure.h"
#include "link/serial/sio.h"
#include "recordings/recorder_time.h"
#include "tests/tools/host_road.h"

namespace lt {
namespace {

using recsim::HostFaults;

constexpr const char* kComplete = "Initialization Complete";

std::vector<HostCommandCode> Kind0Sequence(bool alarms) {
  std::vector<HostCommandCode> codes = {kHostDeviceInformation, kHostTimeDate, kHostSubjectId, kHostStudyBlock};
  if (alarms) codes.push_back(kHostAlarmTable);
  return codes;
}

class HostInit : public HostRoad {};

TEST_F(HostInit, AKind0RecorderGetsItsClockSubjectAndStudyBlock) {
  serve();
  recordStatuses();
  ui_.expectMessage(kComplete);
  EXPECT_TRUE(InitializeUnitHost());

  EXPECT_EQ(session_->commands(), Kind0Sequence(false));
  EXPECT_EQ(session_->handshakes(), 1);
  const recsim::HostRecorderState& unit = session_->state();
  EXPECT_EQ(unit.clock.ModeFlags, 0x201Du);
  EXPECT_EQ(unit.clock.StartDelayMinutes, 3);
  EXPECT_EQ(unit.clock.EpochTicks, 1920);
  EXPECT_EQ(unit.clock.Hour, 10);
  EXPECT_EQ(unit.clock.Minute, 20);
  EXPECT_EQ(unit.clock.Second, 30);
  EXPECT_EQ(unit.clock.Day, 12);
  EXPECT_EQ(unit.clock.Month, 3);
  EXPECT_EQ(unit.clock.YearByte, 230);
  EXPECT_EQ(unit.clock.Now, DateTimeToSeconds(10, 20, 30, 12, 3, 2026));
  EXPECT_EQ(unit.clock.WatchModeDurationCode, 0x20);
  EXPECT_EQ(unit.clock.WatchModeSeconds, 2);
  EXPECT_STREQ(recorder_.headerRecord().SubjectId, "SUBJ-0042");
  std::array<std::uint8_t, kPvtSettingsSize> got{}, sent{};
  EncodePvtSettings(unit.pvtSettings, got.data());
  EncodePvtSettings(PvtSettings, sent.data());
  EXPECT_EQ(got, sent);
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 3);
  // Every packet of the PC carries device number 0.
  for (const auto& packet : session_->packets())
    EXPECT_TRUE(std::all_of(packet.begin() + 4, packet.begin() + 8, [](std::uint8_t b) { return b == 0; }));

  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  EXPECT_FALSE(line_->isOpen());
  EXPECT_FALSE(line_->dtr() || line_->rts());
  EXPECT_EQ(line_->settings().baudRate, 115200u);
  EXPECT_EQ(line_->opens(), 1);
  EXPECT_FALSE(ProgressWindow().isVisible());
  EXPECT_EQ(ProgressWindow().windowTitle(), "Initializing Unit");
  EXPECT_EQ(ProgressWindow().Label2->text(), "");
  // Only the level-0 texts show; a clean run has no more than the acknowledgements.
  EXPECT_EQ(statuses_, std::vector<std::string>{"DataByte Received 6"});
}

TEST_F(HostInit, ScheduledAlarmsAddTheAlarmTable) {
  RecorderHeader.ModeFlags |= kModeScheduledAlarms;
  serve();
  ui_.expectMessage(kComplete);
  EXPECT_TRUE(InitializeUnitHost());
  EXPECT_EQ(session_->commands(), Kind0Sequence(true));
  const AlarmTableRecord& alarms = session_->state().alarmTable;
  EXPECT_EQ(alarms.Count, 2);
  EXPECT_EQ(alarms.Alarms[1].Hour, 0x40 | 21);
  EXPECT_EQ(alarms.Alarms[1].Minute, 5);
}

TEST_F(HostInit, TheWaspletKindGetsTheHeaderBlocksAt38400WithoutAGreeting) {
  HostDeviceKind = 1;
  serve();
  ui_.expectMessage(kComplete);
  EXPECT_TRUE(InitializeUnitHost());

  EXPECT_EQ(session_->commands(), (std::vector<HostCommandCode>{kHostDeviceInformation, kHostTimeDate, kHostSubjectId,
                                                                HeaderBlockCommand(3), HeaderBlockCommand(4),
                                                                HeaderBlockCommand(5), HeaderBlockCommand(6)}));
  EXPECT_EQ(session_->greetingsSent(), 0);
  EXPECT_EQ(line_->settings().baudRate, 38400u);
  // Bytes 69..187 of the configuration arrive where they were.
  const auto sent = EncodeRecorderHeader(RecorderHeader);
  const HeaderBytes& got = session_->state().configuration;
  EXPECT_TRUE(std::equal(sent.begin() + 69, sent.end(), got.begin() + 69));
}

TEST_F(HostInit, AWakeUpTimeSetsTheStartDelayInWholeMinutes) {
  const std::uint32_t now = DateTimeToSeconds(10, 20, 30, 12, 3, 2026);
  struct Case {
    std::uint8_t wakeUpLater;
    std::uint32_t wakeUpTime;
    std::uint16_t delay;
  };
  // No minute is added for the running second; a wake-up less than 3 s ahead is ignored.
  for (const Case& c : {Case{1, now + 630, 10}, Case{1, now + 3, 0}, Case{1, now + 2, 3}, Case{0, now + 630, 3}}) {
    WakeUpLater = c.wakeUpLater;
    WakeUpTime = c.wakeUpTime;
    serve();
    ui_.expectMessage(kComplete);
    EXPECT_TRUE(InitializeUnitHost());
    EXPECT_EQ(session_->state().clock.StartDelayMinutes, c.delay) << c.wakeUpTime - now;
    EXPECT_EQ(RecorderHeader.StartDelayMinutes, c.delay);
  }
}

struct InitFailure {
  const char* name;
  std::uint32_t kind;
  HostFaults faults;
  std::vector<std::string> messages;
  std::vector<HostCommandCode> accepted;  // the packets the recorder took
  bool busy = false;
};

void PrintTo(const InitFailure& c, std::ostream* out) { *out << c.name; }

class HostInitFailure : public HostRoad, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(HostInitFailure, EndsWithItsMessageThePortClosedAndTheWindowGone) {
  const InitFailure& c = GetParam();
  HostDeviceKind = c.kind;
  serve(c.faults);
  line_->setBusy(c.busy);
  for (const std::string& text : c.messages) ui_.expectMessage(InitFailureText(text));
  EXPECT_FALSE(InitializeUnitHost());
  EXPECT_EQ(session_->commands(), c.accepted);
  EXPECT_FALSE(line_->isOpen());
  EXPECT_FALSE(ProgressWindow().isVisible());
  for (const MessageRequest& m : ui_.messages) {
    EXPECT_EQ(m.kind, MessageKind::Warning) << m.text;
  }
  // The log says what the box said.
  const std::string logged = log();
  EXPECT_NE(logged.find("Level 1: " + c.messages.back() + "\n"), std::string::npos);
  EXPECT_NE(logged.find(std::string("Level 1: ") + kPartlyInitializedNote), std::string::npos);
}

HostFaults Faults(void (*set)(HostFaults&)) {
  HostFaults f;
  set(f);
  return f;
}

const std::vector<HostCommandCode> kInfo = {kHostDeviceInformation};
const std::vector<HostCommandCode> kInfoAndClock = {kHostDeviceInformation, kHostTimeDate};

INSTANTIATE_TEST_SUITE_P(
    Cases, HostInitFailure,
    ::testing::Values(
        InitFailure{"port busy", 0, {}, {"Could not Open Comm Port"}, {}, true},
        InitFailure{"no greeting", 0, Faults([](HostFaults& f) { f.noGreeting = true; }), {"Could not connect to unit"}, {}},
        InitFailure{"three handshakes missed", 0, Faults([](HostFaults& f) { f.missedHandshakes = 3; }),
                    {"Could not connect to unit"}, {}},
        InitFailure{"Wasplet without an echo", 1, Faults([](HostFaults& f) { f.missedHandshakes = 3; }),
                    {"Could not connect to unit"}, {}},
        InitFailure{"device information never answered", 0,
                    Faults([](HostFaults& f) { f.lostReplies = 5;
                      f.lostReplyPacket = 0; }),
                    {"Could not get Device Information"}, kInfo},
        // Ten rounds of the clock, each NAKed 20 times.
        InitFailure{"clock refused", 0, Faults([](HostFaults& f) { f.nakSendings = 200;
                      f.nakPacket = 1; }),
                    {"Could not initialize unit"}, kInfo},
        // A command after the clock fails once: the user is told too.
        InitFailure{"subject ID met with silence", 0, Faults([](HostFaults& f) { f.deadFromPacket = 2; }),
                    {"Could not initialize unit"}, kInfoAndClock},
        InitFailure{"hang-up in the subject ID's reply", 1,
                    Faults([](HostFaults& f) {
                      f.hangUpPacket = 2;
                      f.hangUpOffset = 30;
                    }),
                    {"Could not initialize unit"}, {kHostDeviceInformation, kHostTimeDate, kHostSubjectId}}));

TEST_F(HostInit, TwoMissedHandshakesAreMadeUpByTheThirdRound) {
  serve(Faults([](HostFaults& f) { f.missedHandshakes = 2; }));
  ui_.expectMessage(kComplete);
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_TRUE(InitializeUnitHost());
  EXPECT_EQ(sentCount(kHostHandshake), 3u);
  EXPECT_EQ(session_->commands().size(), 4u);
  EXPECT_GE(elapsedSince(start), 4000u);  // 2 s between the rounds
}

TEST_F(HostInit, AbortDuringTheConfigurationEndsWithoutCompletion) {
  serve();
  // Abort is pressed once the recorder has answered the device information.
  pump_.onPump = [this] {
    if (session_->packets().size() == 2) ProgressWindow().Button1->click();
  };
  ui_.expectMessage(InitFailureText("Could not initialize unit"));
  EXPECT_FALSE(InitializeUnitHost());
  EXPECT_EQ(session_->commands(), kInfoAndClock);  // no further round of the clock
  EXPECT_FALSE(line_->isOpen());
  EXPECT_FALSE(ProgressWindow().isVisible());
}

// A cradle pulled while nobody presses Abort: the port knows its device failed, and a
// failed device never answers again, so the operation ends with its usual message within
// the wait that was running (a byte's 1 s, the handshake's 5 s) instead of going through
// every retry and recovery round.
struct Pull {
  const char* name;
  HostFaults faults;                      // a pull that recsim's recorder makes itself
  bool (*now)(const recsim::HostSession&, const std::vector<std::uint8_t>& sent);  // or one made here
  const char* message;
  std::vector<HostCommandCode> accepted;
  std::uint64_t limitMs;                  // from the first moment the port knew
};

void PrintTo(const Pull& c, std::ostream* out) { *out << c.name; }

class HostInitPulled : public HostRoad, public ::testing::WithParamInterface<Pull> {};

TEST_P(HostInitPulled, EndsWithinTheRunningWaitWithTheUsualMessage) {
  const Pull& c = GetParam();
  serve(c.faults);
  std::uint64_t failedAt = 0;
  bool failed = false;
  pump_.onPump = [&] {
    if (c.now && c.now(*session_, line_->sentByProgram())) line_->hangUp();
    if (!failed && SioDeviceFailed(ActiveCommPort)) {
      failed = true;
      failedAt = clock_.monotonicMs();
    }
  };
  ui_.expectMessage(InitFailureText(c.message));
  EXPECT_FALSE(InitializeUnitHost());
  ASSERT_TRUE(failed);
  EXPECT_LE(elapsedSince(failedAt), c.limitMs);
  EXPECT_EQ(session_->commands(), c.accepted);
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_FALSE(line_->isOpen());
  EXPECT_FALSE(ProgressWindow().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostInitPulled,
    ::testing::Values(
        // Before the recorder echoes 'P': no later round waits for its greeting.
        Pull{"in the handshake", {},
             [](const recsim::HostSession&, const std::vector<std::uint8_t>& sent) {
               return std::count(sent.begin(), sent.end(), kHostHandshake) == 1;
             },
             "Could not connect to unit", {}, 5500},
        Pull{"in the device information's reply", Faults([](HostFaults& f) {
               f.hangUpPacket = 0;
               f.hangUpOffset = 20;
             }),
             nullptr, "Could not get Device Information", kInfo, 1500},
        // The clock's acknowledgement never comes: no recovery NAKs, no further clock rounds.
        Pull{"after the recorder took the clock", {},
             [](const recsim::HostSession& s, const std::vector<std::uint8_t>&) { return s.packets().size() == 2; },
             "Could not initialize unit", kInfoAndClock, 1500}));

}  // namespace
}  // namespace lt
