// Initialise, Feedback, the step-data collection and the configuration command of the
// main window, over the infrared link and the serial line to the simulated recorder.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/recorder_fixture.h"
#include "app/windows/status_bar.h"
#include "link/init_choices.h"
#include "link/init_failure.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/download_progress.h"
#include "link/windows/init_form.h"
#include "link/windows/init_repeat_id_form.h"
#include "link/windows/init_warning_form.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/recorder_header.h"
#include "recordings/windows/sleep_goal_form.h"
#include "tools/recsim/host_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

// Texts the command shows; kIrdaError is the infrared failure, wrapped by InitFailureText where a
// recorder failed.
constexpr const char* kComplete = "Initialization Complete";
constexpr const char* kAborted = "Initialization Aborted";
constexpr const char* kIrdaError = "Error Accessing IrDA Port";

class RecorderCommands : public test::RecorderTest {
protected:
  // Every test starts from default settings with no comm port chosen (-1, which the status bar
  // shows as IrDA), so the infrared road is taken unless a test calls OnTheLine or sets the ports;
  // the header's mode flags and epoch ticks are preset.
  RecorderCommands() {
    SelectedCommPort = -1;
    ActiveCommPort = -1;
    SetDefaultSettings(AppSettings);
    AppSettings.SubjectIdType = 1;  // free text
    RecorderModel = 1;              // the Micro Kinerecorder, as the simulated firmware is
    DeactivateRequested = 0;
    RecorderHeader.ModeFlags = 0x201D;
    RecorderHeader.EpochTicks = 1920;
  }
  // Clears globals that commands can leave set, so the next test starts without a pending
  // deactivation, step collection or download abort.
  ~RecorderCommands() override {
    DeactivateRequested = 0;
    StepCollectionMode = 0;
    DownloadAbort = 0;
  }

  // The windows and boxes, in the order the command shows them.
  void Warning(bool accept) {
    // Queues the answer to the warning dialog: the chosen button is clicked on the global form and
    // the matching modal result returned.
    ui_.expectModal("TInitWarningForm", [accept](QDialog&) {
      (accept ? InitWarningForm().ContinueBtn : InitWarningForm().CancelBtn)->click();
      return accept ? mrOk : mrCancel;
    });
  }
  // The form leaves the configuration in the header: epoch ticks and start delay.
  void Form(bool accept, std::uint16_t epochTicks = 1920, std::uint16_t delay = 2) {
    // The form's controls are not used; the header fields and the Accepted flag are written
    // directly, and the command reads them after the modal returns.
    ui_.expectModal("TInitForm", [=](QDialog&) {
      RecorderHeader.EpochTicks = epochTicks;
      RecorderHeader.StartDelayMinutes = delay;
      InitForm().Accepted = accept ? 1 : 0;
      return accept ? mrOk : mrCancel;
    });
  }
  // Pressing Sleep on the form picks deactivation, after which the confirmation box with this text
  // is expected.
  void Deactivate() {
    ui_.expectModal("TInitForm", [](QDialog&) {
      InitForm().Sleep->click();
      return InitForm().result();
    });
    ui_.expectMessage("Are you sure you want to deactivate the unit?  This will remove all data.");
  }
  // A null id cancels the ID prompt; otherwise the id is typed and Init pressed, which starts work
  // on the next recorder.
  void NextId(const char* id) {
    ui_.expectModal("TinitrepeatID", [id](QDialog&) {
      if (id) {
        initrepeatID().sEdit1->setText(id);
        initrepeatID().InitBtn->click();
      } else {
        initrepeatID().CancelBtn->click();
      }
      return initrepeatID().result();
    });
  }

  // The subject ID the recorder was last given, without its layout code.
  static std::string SubjectText() { return SplitSubjectId(RecorderHeader).text; }
  // Counts the packets with 'I' as their second byte among those the simulated infrared recorder
  // received; the tests below count two for each recorder that was fully initialised.
  int Initialisations() const {
    int n = 0;
    for (const auto& packet : irda_session_->commands()) n += packet[1] == 'I' ? 1 : 0;
    return n;
  }

  // Success is either the TInitComplete window or the completion message box, so a failure test
  // needs both absent.
  bool SuccessShown() const {
    const auto& modals = ui_.modals;
    const auto texts = ui_.messageTexts();
    return std::count(modals.begin(), modals.end(), "TInitComplete") > 0 ||
           std::count(texts.begin(), texts.end(), kComplete) > 0;
  }
};

TEST_F(RecorderCommands, InitialiseOneRecorderAfterAnother) {
  InRange();
  Warning(true);
  Form(true);
  NextId("S-1");
  ConnectionPrompt();
  ui_.expectMessage(kComplete);
  Complete(true);
  NextId("S-2");
  ConnectionPrompt();
  ui_.expectMessage(kComplete);
  Complete(false);
  // The whole queued script runs inside this call, each modal and message answered in the order it
  // was queued.
  main_.TBInitClick();

  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(SubjectText(), "S-2");
  EXPECT_EQ(Initialisations(), 4);  // each recorder takes the configuration and the clock
  EXPECT_EQ(StepCollectionMode, 0);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  const std::string log = Log();
  EXPECT_LT(log.find("Level 1: Init Unit Selected"), log.find("Level 1: Initialization Complete"));
}

// Three rounds in one test, each ending at a different prompt; the script is shared, so each
// round's answers are queued just before its click.
TEST_F(RecorderCommands, DecliningTheWarningTheFormOrTheIdEndsTheCommand) {
  Warning(false);
  main_.TBInitClick();
  EXPECT_NE(Log().find("Level 1: Initialization Aborted"), std::string::npos);

  Warning(true);
  Form(false, 16, 1);
  main_.TBInitClick();
  // Adjusted before the form's answer is looked at: a recording mode needs a delay of 2.
  EXPECT_EQ(RecorderHeader.EpochTicks, 32);
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 2);

  Warning(true);
  Form(true);
  NextId(nullptr);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  // Cancelling the ID prompt ends the command without any message box.
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(RecorderCommands, DeactivatingAsksForNoIds) {
  InRange();
  Warning(true);
  // Deactivation goes from one completion straight to the next connection prompt, with no ID
  // prompt in between.
  Deactivate();
  ConnectionPrompt();
  ui_.expectMessage(kComplete);
  Complete(true);
  ConnectionPrompt();
  ui_.expectMessage(kComplete);
  Complete(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 0xFFFF);
  EXPECT_EQ(Initialisations(), 4);  // each recorder takes the configuration and the clock
}

TEST_F(RecorderCommands, ALinkFailureIsReportedAndTheRoundGoesOnToTheNextId) {
  recsim::IrdaFaults faults;
  // Replies to 'I' packets go missing, so both tries in this test fail with the infrared error.
  faults.replies.push_back({recsim::IrdaReplyFault::Kind::Missing, 'I', 0, 100});
  InRange(faults);
  Warning(true);
  Form(true);
  NextId("S-1");
  ConnectionPrompt();
  ui_.expectMessage(InitFailureText(kIrdaError));
  NextId("S-2");  // the same recorder again, or the next one
  ConnectionPrompt();
  ui_.expectMessage(InitFailureText(kIrdaError));
  NextId(nullptr);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_FALSE(SuccessShown());
  EXPECT_EQ(ui_.messages.back().kind, MessageKind::Confirmation);
  const std::string log = Log();
  EXPECT_NE(log.find("Level 1: Error Accessing IrDA Port"), std::string::npos);
  // A failure also logs the note that the recorder may be partly initialised.
  EXPECT_NE(log.find(std::string("Level 1: ") + kPartlyInitializedNote), std::string::npos);
}

TEST_F(RecorderCommands, ARefusedRecorderEndsTheRound) {
  InRange({}, 100);  // a battery far below the refusal voltage
  Warning(true);
  Form(true);
  NextId("S-1");
  ConnectionPrompt();
  ui_.expectMessage("Battery Voltage too low for initialization.");
  // A refusal shows its own reason and then the aborted text, and no ID prompt follows, so the
  // round is over.
  ui_.expectMessage(InitFailureText(kAborted));
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_FALSE(SuccessShown());
  // The refusal comes before any 'I' packet is sent.
  EXPECT_EQ(Initialisations(), 0);
}

// Each way preparing a recorder can fail, on both roads: the failure and that the recorder
// may be partly prepared are said (and logged), and the success window never shows.
struct FailureRoad {
  const char* name;
  bool serial = false;
  bool inRange = true;              // infrared: a recorder answers the connection
  bool abortPrompt = false;         // infrared: Abort in the connection prompt
  // Faults for the simulated recorder on the road the case takes; the other road's faults stay at
  // their defaults.
  recsim::IrdaFaults irdaFaults = {};
  recsim::HostFaults hostFaults = {};
  bool pressAbort = false;          // serial: Abort once the recorder has answered
  std::vector<std::string> messages = {};  // shown in this order, nothing else
  bool nextId = true;               // the round goes on to the next recorder's ID; else it ends
};

// Lets gtest name a case in its output by its name alone.
void PrintTo(const FailureRoad& c, std::ostream* out) { *out << c.name; }

class InitialisationFailure : public RecorderCommands, public ::testing::WithParamInterface<FailureRoad> {};

TEST_P(InitialisationFailure, GoesOnWithoutTheSuccessWindow) {
  const FailureRoad& c = GetParam();
  // The out-of-range infrared case sets up no recorder, so nothing answers the connection.
  if (c.serial) {
    OnTheLine(0, c.hostFaults);
  } else if (c.inRange) {
    InRange(c.irdaFaults);
  }
  Warning(true);
  Form(true);
  NextId("S-1");
  if (!c.serial) ConnectionPrompt(!c.abortPrompt);
  // With no recorder in range the command offers retry or abort; Abort is pressed, and that case's
  // nextId is false, so no ID prompt follows.
  if (!c.serial && !c.inRange)
    ui_.expectModal("TRetryAbort", [](QDialog&) {
      RetryAbort().AbortBtn->click();
      return mrOk;
    });
  // Watches the host's packets on each pump and clicks the progress window's button once two have
  // arrived, so the abort lands after the recorder has answered.
  if (c.pressAbort)
    pump_.onPump = [this] {
      if (host_->packets().size() == 2) ProgressWindow().Button1->click();
    };
  for (const std::string& text : c.messages) ui_.expectMessage(text);
  if (c.nextId) NextId(nullptr);
  main_.TBInitClick();

  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_FALSE(SuccessShown());
  EXPECT_EQ(ui_.messageTexts(), c.messages);
  const bool told = !c.messages.empty();
  // The partly-initialised note is logged exactly when a failure was shown, so the cases with no
  // message (out of range, Abort at the prompt) must leave no note.
  EXPECT_EQ(Log().find(std::string("Level 1: ") + kPartlyInitializedNote) != std::string::npos, told);
  // Whatever the failure, a serial line that was opened must be closed again.
  if (line_) {
    EXPECT_FALSE(line_->isOpen());
  }
}

recsim::IrdaFaults LeavesAfterTheConfiguration() {
  recsim::IrdaFaults f;
  // Each try's clock and configuration arrive; then the recorder is gone.
  f.replies.push_back({recsim::IrdaReplyFault::Kind::HangUp, 'i', 0, 100});
  return f;
}

// Each case sets only the fields that differ from FailureRoad's defaults; designated initialisers
// must follow the member order.
INSTANTIATE_TEST_SUITE_P(
    Roads, InitialisationFailure,
    ::testing::Values(
        FailureRoad{.name = "infrared, no recorder in range", .inRange = false, .nextId = false},
        FailureRoad{.name = "infrared, removed mid-way",
                    .irdaFaults = LeavesAfterTheConfiguration(),
                    .messages = {InitFailureText(kIrdaError)}},
        FailureRoad{.name = "infrared, Abort", .abortPrompt = true, .nextId = false},
        FailureRoad{.name = "serial, no recorder",
                    .serial = true,
                    .hostFaults = {.noGreeting = true},
                    .messages = {InitFailureText("Could not connect to unit")}},
        FailureRoad{.name = "serial, removed mid-way",
                    .serial = true,
                    .hostFaults = {.hangUpPacket = 2, .hangUpOffset = 30},
                    .messages = {InitFailureText("Could not initialize unit")}},
        FailureRoad{.name = "serial, refused",
                    .serial = true,
                    .hostFaults = {.nakSendings = 200, .nakPacket = 1},
                    .messages = {InitFailureText("Could not initialize unit")}},
        FailureRoad{.name = "serial, Abort",
                    .serial = true,
                    .pressAbort = true,
                    .messages = {InitFailureText("Could not initialize unit")}}));

TEST_F(RecorderCommands, TheRecorderThatLeftMidWayHadTakenPartOfItsConfiguration) {
  // Keeps the session so the simulated recorder's state can be read after the command.
  recsim::IrdaSession& recorder = InRange(LeavesAfterTheConfiguration());
  Warning(true);
  Form(true);
  NextId("S-1");
  ConnectionPrompt();
  ui_.expectMessage(InitFailureText(kIrdaError));
  NextId(nullptr);
  main_.TBInitClick();
  // Its clock and configuration changed: why the user is told to initialise it again.
  EXPECT_GT(Initialisations(), 0);
  // A non-zero clock shows the clock had been set before the recorder hung up.
  EXPECT_NE(recorder.state().clockSetTo, 0u);
}

// No connection prompt is queued on the serial road; the same session serves both units, as the
// two handshakes show.
TEST_F(RecorderCommands, OverTheSerialLineASuccessStillOffersAnotherUnit) {
  recsim::HostSession& recorder = OnTheLine();
  Warning(true);
  Form(true);
  NextId("S-1");
  ui_.expectMessage(kComplete);
  Complete(true);
  NextId("S-2");
  ui_.expectMessage(kComplete);
  Complete(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(std::count(ui_.modals.begin(), ui_.modals.end(), "TInitComplete"), 2);
  // Read from the simulated recorder's own header record rather than the program's copy.
  EXPECT_EQ(SplitSubjectId(recorder_.headerRecord()).text, "S-2");
  EXPECT_EQ(recorder.handshakes(), 2);
}

// Deactivating asks nothing between recorders; over a serial line a failure would be
// tried again without end, so it ends the round.
TEST_F(RecorderCommands, AFailedDeactivationOverTheSerialLineEndsTheRound) {
  // The recorder never greets, so the first unit's connection fails.
  OnTheLine(0, {.noGreeting = true});
  Warning(true);
  Deactivate();
  ui_.expectMessage(InitFailureText("Could not connect to unit"));
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_FALSE(SuccessShown());
}

// Over infrared the next deactivation begins with the connection prompt, where the user
// can stop.
TEST_F(RecorderCommands, AFailedDeactivationOverInfraredGoesOnToTheNextRecorder) {
  recsim::IrdaFaults faults;
  faults.replies.push_back({recsim::IrdaReplyFault::Kind::Missing, 'I', 0, 100});
  InRange(faults);
  Warning(true);
  Deactivate();
  ConnectionPrompt();
  ui_.expectMessage(InitFailureText(kIrdaError));
  // False answers the second connection prompt with the choice that stops the round.
  ConnectionPrompt(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_FALSE(SuccessShown());
}

TEST_F(RecorderCommands, TheWaspletDeviceTakesItsPresetWithoutTheForm) {
  // Device kind 1 (shown as Wasplet in the status bar) on port 0 takes the serial road, and the
  // port's setting names a file that does not exist.
  HostDeviceKind = 1;
  SelectedCommPort = 0;
  ActiveCommPort = 0;
  SetLocalSetting("Serial/COM1", File("no-such-tty"));
  Warning(true);
  ui_.allowAnyMessage();  // the serial initialisation reports the missing port itself
  // Warning is followed straight by the ID prompt: no form is queued, and the preset is applied
  // without it.
  NextId(nullptr);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  // The preset is checked both in the header fields and in the encoded header bytes at fixed
  // offsets.
  const auto bytes = EncodeRecorderHeader(RecorderHeader);
  EXPECT_EQ(RecorderHeader.EpochTicks, 160);
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 0);
  EXPECT_EQ(RecorderHeader.ModeFlags, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 0x89), "Stay Awake");
  EXPECT_EQ(bytes[0x70], 100);
  EXPECT_EQ(GetU32LE(bytes.data() + 0x71), 26215u);
  EXPECT_EQ(GetU32LE(bytes.data() + 0xA0), 60000u);
  EXPECT_EQ(GetU32LE(bytes.data() + 0xB0), 60000u);
  EXPECT_EQ(GetU32LE(bytes.data() + 0xA4), 150000u);
  EXPECT_EQ(GetU32LE(bytes.data() + 0xB4), 150000u);
  // A subject ID is filled in although the ID prompt was cancelled.
  EXPECT_FALSE(FieldText(RecorderHeader.SubjectId).empty());
}

TEST_F(RecorderCommands, FeedbackGivesEachRecorderItsIdAndSleepGoal) {
  InRange();
  // Feedback must clear this flag and re-enable ToolButton8, whatever state it finds them in.
  HiddenTypesUnlocked = 1;
  main_.ToolButton8->setEnabled(false);
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().sEdit1->setText("P-7");
    // The third entry of the goal list; the form's resulting goal is what the recorder must
    // receive, as checked below.
    SleepGoalForm().sleepGoal->setCurrentIndex(2);
    SleepGoalForm().InitializeBtn->click();
    return SleepGoalForm().result();
  });
  ConnectionPrompt();
  ui_.expectMessage(kComplete);
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().ExitBtn->click();
    return SleepGoalForm().result();
  });
  main_.Button3Click();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(HiddenTypesUnlocked, 0);
  EXPECT_TRUE(main_.ToolButton8->isEnabled());
  // Feedback replaces the preset mode flags but keeps the epoch ticks.
  EXPECT_EQ(RecorderHeader.ModeFlags, 0x8134211Du);
  EXPECT_EQ(RecorderHeader.EpochTicks, 1920);
  EXPECT_EQ(FieldText(RecorderHeader.SubjectId), "P-7");
  EXPECT_EQ(InitSleepGoalHours, SleepGoalForm().goal);
  // One recorder, so two 'I' packets.
  EXPECT_EQ(Initialisations(), 2);
}

TEST_F(RecorderCommands, FeedbackTellsOfAFailureAndGoesOnToTheNextRecorder) {
  recsim::IrdaFaults faults;
  faults.replies.push_back({recsim::IrdaReplyFault::Kind::Missing, 'I', 0, 100});
  InRange(faults);
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().sEdit1->setText("P-7");
    SleepGoalForm().InitializeBtn->click();
    return SleepGoalForm().result();
  });
  ConnectionPrompt();
  ui_.expectMessage(InitFailureText(kIrdaError));
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().ExitBtn->click();
    return SleepGoalForm().result();
  });
  main_.Button3Click();
  EXPECT_TRUE(ui_.scriptDone());
  // After a failed recorder the goal form comes back, and the failure logs the partly-initialised
  // note.
  EXPECT_NE(Log().find(std::string("Level 1: ") + kPartlyInitializedNote), std::string::npos);
}

TEST_F(RecorderCommands, StepDataCollectionPutsTheHeaderBack) {
  InRange();
  const auto before = EncodeRecorderHeader(RecorderHeader);
  // Cancelling the prompt ends collection at once; the header still equals its saved copy and step
  // collection mode is left at 1.
  ui_.expectMessage("Prepare Unit for Connection", mrCancel);
  main_.ToolButton1Click();
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
  EXPECT_EQ(StepCollectionMode, 1);

  // The second run collects from one recorder and still restores the header afterwards.
  ui_.expectMessage("Prepare Unit for Connection").expectMessage(kComplete);
  Complete(true);
  NextId(nullptr);
  main_.ToolButton1Click();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(Initialisations(), 2);
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
}

TEST_F(RecorderCommands, TheConfigurationIsSavedAndShown) {
  // Port 2 beforehand, so the form's -1 can be seen applied as the active port.
  ActiveCommPort = 2;
  ui_.expectModal("TConfigForm", [](QDialog&) {
    // The form's answer is simulated by writing the globals it would set and returning OK.
    SelectedCommPort = -1;
    HostDeviceKind = 1;
    return mrOk;
  });
  // A click anywhere on the status bar opens the configuration.
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(main_.StatusBar1, &click);
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(ActiveCommPort, -1);
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "IrDA");
  EXPECT_EQ(main_.StatusBar1->PanelText(1), "Wasplet");
  AppSettingsRecord stored;
  // Reading the stored settings back shows the configuration was saved, not only shown.
  LoadSettings(stored);
  EXPECT_EQ(stored.CommPort, -1);
  EXPECT_EQ(stored.HostDeviceKind, 1u);
}

}  // namespace
}  // namespace lt
