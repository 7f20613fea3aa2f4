// Initialise, Feedback, the step-data collection and the configuration command of the
// main window, over the infrared link to the simulated recorder.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "app/status_bar.h"
#include "app_fixture.h"
#include "link/init_choices.h"
#include "link/irda/irda_link.h"
#include "link/serial/comm_ports.h"
#include "link/windows/connection_prompts.h"
#include "link/windows/init_complete_form.h"
#include "link/windows/init_form.h"
#include "link/windows/init_repeat_id_form.h"
#include "link/windows/init_warning_form.h"
#include "platform/irda/in_process_irda.h"
#include "platform/local_settings.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/dialog_continue.h"
#include "recordings/recorder_header.h"
#include "recordings/windows/sleep_goal_form.h"
#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

// The texts the command shows, which tests script as expected boxes and also search for in the
// log.
constexpr const char* kComplete = "Initialization Complete";
constexpr const char* kAborted = "Initialization Aborted";
constexpr const char* kIrdaError = "Error Accessing IrDA Port";

// Each test drives one main-window command through modals and messages queued in the order the
// command shows them. Tests that reach the recorder call InRange first.
class RecorderCommands : public test::AppTest {
protected:
  RecorderCommands() {
    // -1 on both ports is the state the status bar later reports as IrDA.
    SelectedCommPort = -1;
    ActiveCommPort = -1;
    SetDefaultSettings(AppSettings);
    AppSettings.SubjectIdType = 1;  // free text
    RecorderModel = 1;              // the Micro Kinerecorder, as the simulated firmware is
    DeactivateRequested = 0;
    RecorderHeader.ModeFlags = 0x201D;
    RecorderHeader.EpochTicks = 1920;
  }
  // Closes the link and clears the deactivate and step-collection flags, so these globals set by
  // one test do not reach the next.
  ~RecorderCommands() override {
    IrdaClose(IrdaLink);
    DeactivateRequested = 0;
    StepCollectionMode = 0;
  }

  // Builds a fresh simulated recorder with the given raw battery reading (2500 by default, 100 for
  // a refused unit) and wraps it in a session with the given faults. The session is registered
  // with the in-process IrDA under a fixed device address so the link finds it.
  recsim::IrdaSession& InRange(const recsim::IrdaFaults& faults = {}, std::uint16_t battery = 2500) {
    recorder_ = recsim::GenerateRecorder({});
    RecorderHeaderRecord h = recorder_.headerRecord();
    h.BatteryRaw = battery;
    recorder_.setHeaderRecord(h);
    session_ = std::make_unique<recsim::IrdaSession>(recorder_, recsim::GenerateIrdaState(recorder_), faults);
    irda_.addDevice(0x1A2B3C4D, "recsim", *session_);
    return *session_;
  }

  // The windows and boxes, in the order the command shows them.
  void Warning(bool accept) {
    // The returned value is the modal result the command sees: mrOk after Continue, mrCancel after
    // Cancel.
    ui_.expectModal("TInitWarningForm", [accept](QDialog&) {
      (accept ? InitWarningForm().ContinueBtn : InitWarningForm().CancelBtn)->click();
      return accept ? mrOk : mrCancel;
    });
  }
  // The form leaves the configuration in the header: epoch ticks and start delay.
  void Form(bool accept, std::uint16_t epochTicks = 1920, std::uint16_t delay = 2) {
    ui_.expectModal("TInitForm", [=](QDialog&) {
      // Writes straight into the global header as the form would, then sets Accepted; the command
      // reads both after the modal returns.
      RecorderHeader.EpochTicks = epochTicks;
      RecorderHeader.StartDelayMinutes = delay;
      InitForm().Accepted = accept ? 1 : 0;
      return accept ? mrOk : mrCancel;
    });
  }
  void Deactivate() {
    // Clicking Sleep leads on to the confirmation message, which is therefore queued right after
    // this modal.
    ui_.expectModal("TInitForm", [](QDialog&) {
      InitForm().Sleep->click();
      return InitForm().result();
    });
    ui_.expectMessage("Are you sure you want to deactivate the unit?  This will remove all data.");
  }
  void NextId(const char* id) {
    // A null id cancels the dialog, which ends the round; any other id is typed in and Init is
    // clicked.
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
  void Connect() {
    ui_.expectModal("TAutoMicro", [](QDialog&) {
      AutoMicro().OKBtn->click();
      return mrOk;
    });
  }
  void Complete(bool another) {
    // Another goes on to the next recorder; Finish ends the round.
    ui_.expectModal("TInitComplete", [another](QDialog&) {
      (another ? InitComplete().AnotherBtn : InitComplete().FinishBtn)->click();
      return InitComplete().result();
    });
  }

  // The subject ID the recorder was last given, without its layout code.
  static std::string SubjectText() { return SplitSubjectId(RecorderHeader).text; }
  // Counts the packets the simulated recorder received whose second byte is 'I'; it needs
  // session_, so only tests that called InRange use it.
  int Initialisations() const {
    int n = 0;
    for (const auto& packet : session_->commands()) n += packet[1] == 'I' ? 1 : 0;
    return n;
  }

  // The IrDA the link talks to and the simulated recorder behind it; session_ is built on
  // recorder_ and both last for the whole test.
  InProcessIrda irda_;
  recsim::Recorder recorder_;
  std::unique_ptr<recsim::IrdaSession> session_;
};

// Two recorders in one round. The second ID is what stays in the header, and two 'I' packets per
// recorder give 2 + 2 = 4.
TEST_F(RecorderCommands, InitialiseOneRecorderAfterAnother) {
  InRange();
  Warning(true);
  Form(true);
  NextId("S-1");
  Connect();
  ui_.expectMessage(kComplete);
  Complete(true);
  NextId("S-2");
  Connect();
  ui_.expectMessage(kComplete);
  Complete(false);
  main_.TBInitClick();

  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(SubjectText(), "S-2");
  EXPECT_EQ(Initialisations(), 4);  // each recorder takes the configuration and the clock
  EXPECT_EQ(StepCollectionMode, 0);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  const std::string log = Log();
  // Both entries must be present and in this order: the selection is logged before the completion.
  EXPECT_LT(log.find("Level 1: Init Unit Selected"), log.find("Level 1: Initialization Complete"));
}

TEST_F(RecorderCommands, DecliningTheWarningTheFormOrTheIdEndsTheCommand) {
  Warning(false);
  main_.TBInitClick();
  EXPECT_NE(Log().find("Level 1: Initialization Aborted"), std::string::npos);

  Warning(true);
  // The values 16 and 1 make the adjustment visible: 16 becomes 32 and 1 becomes 2.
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
  // None of the three declines shows a box; the abort is only written to the log.
  EXPECT_TRUE(ui_.messages.empty());
}

// Deactivation skips the ID dialog between recorders, and it leaves 0xFFFF as the start delay.
TEST_F(RecorderCommands, DeactivatingAsksForNoIds) {
  InRange();
  Warning(true);
  Deactivate();
  Connect();
  ui_.expectMessage(kComplete);
  Complete(true);
  Connect();
  ui_.expectMessage(kComplete);
  Complete(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(RecorderHeader.StartDelayMinutes, 0xFFFF);
  EXPECT_EQ(Initialisations(), 4);  // each recorder takes the configuration and the clock
}

TEST_F(RecorderCommands, ALinkFailureIsReportedAndTheRoundGoesOn) {
  recsim::IrdaFaults faults;
  // Drops a reply to an 'I' command. The error is shown, yet the round still reaches the Complete
  // box, where Finish ends it.
  faults.replies.push_back({recsim::IrdaReplyFault::Kind::Missing, 'I', 0, 100});
  InRange(faults);
  Warning(true);
  Form(true);
  NextId("S-1");
  Connect();
  // Other boxes may appear, but the IrDA error must be among them and is checked as the last one.
  ui_.allowAnyMessage();
  ui_.expectMessage(kIrdaError);
  Complete(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(ui_.messageTexts().back(), kIrdaError);
  EXPECT_NE(Log().find("Level 1: Error Accessing IrDA Port"), std::string::npos);
}

TEST_F(RecorderCommands, ARefusedRecorderEndsTheRound) {
  // With a battery of 100 against the default of 2500, the unit is refused before any 'I' packet
  // is sent, and no Complete box follows.
  InRange({}, 100);  // a battery far below the refusal voltage
  Warning(true);
  Form(true);
  NextId("S-1");
  Connect();
  ui_.allowAnyMessage();
  ui_.expectMessage(kAborted);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(ui_.messageTexts().back(), kAborted);
  EXPECT_EQ(Initialisations(), 0);
}

TEST_F(RecorderCommands, TheWaspletDeviceTakesItsPresetWithoutTheForm) {
  // Port 0 is mapped to a file that does not exist, so the serial link fails, yet the preset is
  // still written to the header without the form.
  HostDeviceKind = 1;
  SelectedCommPort = 0;
  ActiveCommPort = 0;
  SetLocalSetting("Serial/COM1", File("no-such-tty"));
  Warning(true);
  ui_.allowAnyMessage();  // the serial initialisation reports the missing port itself
  Complete(false);
  main_.TBInitClick();
  EXPECT_TRUE(ui_.scriptDone());
  // The preset is checked at raw offsets of the encoded header, with the 32-bit fields read
  // little-endian.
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
  EXPECT_FALSE(FieldText(RecorderHeader.SubjectId).empty());
}

TEST_F(RecorderCommands, FeedbackGivesEachRecorderItsIdAndSleepGoal) {
  InRange();
  HiddenTypesUnlocked = 1;
  // Both flags are set beforehand so the test can see the command reset them when it ends.
  main_.ToolButton8->setEnabled(false);
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().sEdit1->setText("P-7");
    SleepGoalForm().sleepGoal->setCurrentIndex(2);
    SleepGoalForm().InitializeBtn->click();
    return SleepGoalForm().result();
  });
  Connect();
  ui_.expectMessage(kComplete);
  ui_.expectModal("TSleepGoalForm", [](QDialog&) {
    SleepGoalForm().ExitBtn->click();
    return SleepGoalForm().result();
  });
  main_.Button3Click();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(HiddenTypesUnlocked, 0);
  EXPECT_TRUE(main_.ToolButton8->isEnabled());
  EXPECT_EQ(RecorderHeader.ModeFlags, 0x8134211Du);
  EXPECT_EQ(RecorderHeader.EpochTicks, 1920);
  EXPECT_EQ(FieldText(RecorderHeader.SubjectId), "P-7");
  // goal is what the form kept, and the command copies it into InitSleepGoalHours.
  EXPECT_EQ(InitSleepGoalHours, SleepGoalForm().goal);
  EXPECT_EQ(Initialisations(), 2);
}

TEST_F(RecorderCommands, StepDataCollectionPutsTheHeaderBack) {
  InRange();
  const auto before = EncodeRecorderHeader(RecorderHeader);
  // Cancelling the prepare box ends the command with the header unchanged byte for byte, but step
  // collection mode stays at 1.
  ui_.expectMessage("Prepare Unit for Connection", mrCancel);
  main_.ToolButton1Click();
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
  EXPECT_EQ(StepCollectionMode, 1);

  // In the second run one recorder completes, and cancelling the next ID ends it. Two 'I' packets
  // are counted and the header is still put back.
  ui_.expectMessage("Prepare Unit for Connection").expectMessage(kComplete);
  Complete(true);
  NextId(nullptr);
  main_.ToolButton1Click();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(Initialisations(), 2);
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), before);
}

TEST_F(RecorderCommands, TheConfigurationIsSavedAndShown) {
  ActiveCommPort = 2;
  // The handler changes the globals as the form would; the command then copies the selected port
  // into the active one (2 becomes -1), saves and shows them.
  ui_.expectModal("TConfigForm", [](QDialog&) {
    SelectedCommPort = -1;
    HostDeviceKind = 1;
    return mrOk;
  });
  // A click anywhere on the status bar opens the configuration.
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the click at once, so the scripted modal runs before the checks that
  // follow.
  QCoreApplication::sendEvent(main_.StatusBar1, &click);
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(ActiveCommPort, -1);
  EXPECT_EQ(main_.StatusBar1->PanelText(0), "IrDA");
  EXPECT_EQ(main_.StatusBar1->PanelText(1), "Wasplet");
  AppSettingsRecord stored;
  LoadSettings(stored);
  EXPECT_EQ(stored.CommPort, -1);
  EXPECT_EQ(stored.HostDeviceKind, 1u);
}

}  // namespace
}  // namespace lt
