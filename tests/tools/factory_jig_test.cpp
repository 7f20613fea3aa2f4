// The factory window against the simulated test jig on an in-process line and, for the
// diagnostics cycle, the simulated recorder in infrared range.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "link/jig/factory_jig.h"
#include "link/windows/data_out_form.h"
#include "link/windows/factory_form.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "tests/tools/irda_road.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/jig_session.h"

namespace lt {
namespace {

using recsim::JigFaults;

// The application's side, as far as the cycle's end calls it.
class RecordedServices : public AppServices {
public:
  void CloseGraphs() override { calls.push_back("CloseGraphs"); }
  void MakeDefaultFileName() override { calls.push_back("MakeDefaultFileName"); }
  void SaveCommand() override { calls.push_back("SaveCommand"); }
  void ShowGraphs() override { calls.push_back("ShowGraphs"); }
  // The overridden calls' names in the order they arrived. The diagnostics test compares the whole
  // sequence, so both order and count matter.
  std::vector<std::string> calls;
};

class FactoryWindow : public IrdaRoad {
protected:
  // FactoryFW() hands back one window that all tests share. The port index is set before FormShow
  // so the shown window picks it up; index 3 is shown as "COM4".
  FactoryWindow() {
    AppSettings.JigCommPort = 3;
    FactoryFW().FormShow();
    // Routes the cycle's end calls into services_ and keeps the previous services so the
    // destructor can put them back.
    previousServices_ = setAppServices(&services_);
  }
  // Undoes everything the shared window and globals kept: services, a running timer, and a cycle
  // state left at 1 or 2. Without this, the next test's window would start mid-cycle.
  ~FactoryWindow() override {
    setAppServices(previousServices_);
    FactoryFW().Timer1->stop();
    FactoryFW().JigCycleState = 0;
    line_.reset();
    JigCommPort = 0;
  }

  recsim::JigSession& jig(const JigFaults& faults = {}) {
    // The line holds a reference to *jig_, so it is dropped before jig_ is replaced. Otherwise the
    // old line would point at a destroyed session.
    line_.reset();
    jig_ = std::make_unique<recsim::JigSession>(faults);
    line_ = std::make_unique<recsim::InProcessLine>(*jig_, 38400);
    return *jig_;
  }
  // Every byte the program wrote through the current line since jig() made it, as one string. It
  // accumulates across commands and needs jig() to have been called.
  std::string sent() const {
    const auto& bytes = line_->sentByProgram();
    return {bytes.begin(), bytes.end()};
  }

  // A reference to the same shared window, not a copy.
  TFactoryFW& window_ = FactoryFW();
  RecordedServices services_;
  AppServices* previousServices_ = nullptr;
  std::unique_ptr<recsim::JigSession> jig_;
  std::unique_ptr<recsim::InProcessLine> line_;
};

TEST_F(FactoryWindow, TheWindowShowsTheJigPortOfTheSettings) {
  EXPECT_EQ(JigCommPort, 3u);
  EXPECT_EQ(window_.COMMPORT->currentText(), "COM4");
  EXPECT_EQ(window_.COMMPORT->count(), 14);
  EXPECT_EQ(window_.windowTitle(), "FactoryFW");
  EXPECT_TRUE(window_.Button4->isHidden());
  EXPECT_FALSE(window_.Timer1->isActive());
  EXPECT_EQ(window_.Timer1->interval(), 30000);
}

TEST_F(FactoryWindow, EachSwitchIsEchoedAndAnsweredWithGoodResponse) {
  struct Case {
    QPushButton* button;
    const char* sent;
    bool lamp, motor;
  };
  // Lamp and motor are checked after each click, so the states carry over. "&V" changes neither.
  // "&L1" turns the lamp on, "&M1" then adds the motor, "&L0" leaves only the motor, and "&M0"
  // leaves both off.
  const Case cases[] = {{window_.Button1, "&V\r", false, false},
                        {window_.Button6, "&L1\r", true, false},
                        {window_.Button7, "&M1\r", true, true},
                        {window_.Button2, "&L0\r", false, true},
                        {window_.Button3, "&M0\r", false, false}};
  recsim::JigSession& session = jig();
  std::string all;
  for (const Case& c : cases) {
    ui_.expectMessage("Good Response");
    c.button->click();
    all += c.sent;
    EXPECT_EQ(sent(), all) << c.sent;
    EXPECT_EQ(session.lampOn(), c.lamp) << c.sent;
    EXPECT_EQ(session.motorOn(), c.motor) << c.sent;
    // The port is opened and closed around each command, which gives five opens for five clicks.
    EXPECT_FALSE(line_->isOpen()) << c.sent;
  }
  EXPECT_EQ(line_->opens(), 5);
  EXPECT_EQ(line_->settings().baudRate, 38400u);
  ASSERT_EQ(ui_.messages.size(), 5u);
  EXPECT_EQ(ui_.messages[0].caption, "Yay!");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Plain);
}

TEST_F(FactoryWindow, AnEchoCutShortOrNoReplyShowsNothing) {
  jig(JigFaults{.echoLength = 2});  // "&L" and CR
  window_.Button6Click();
  ui_.expectMessage("Good Response");
  window_.Button1Click();  // for "Alive?" any reply will do
  jig(JigFaults{.silent = true});
  window_.Button6Click();
  window_.Button1Click();
  // Only the second "Alive?" from the first jig showed a message. The cut echo to the lamp command
  // and both commands to the silent jig showed nothing.
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(FactoryWindow, APortThatDoesNotOpenIsReportedForEveryCommand) {
  jig();
  line_->setBusy(true);
  // Buttons 1, 4 and 9 each report the failed open on their own, and none of them writes a byte.
  for (QPushButton* button : {window_.Button1, window_.Button4, window_.Button9}) {
    ui_.expectMessage("Could Not Open Serial Port");
    button->click();
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(FactoryWindow, ReadDataShowsTheSamplesInTheGrid) {
  recsim::JigSession& session = jig();
  ui_.expectMessage("Good Response");
  window_.Button7Click();  // the motor shakes the recorder
  ui_.expectModal("TDataOut", [](QDialog&) { return mrOk; });
  window_.Button4Click();
  EXPECT_EQ(session.commands().back(), "CQ");
  const recsim::JigSampleBlock expected = recsim::JigMotionSamples(true);
  QTableWidget& grid = *DataOut().StringGrid1;
  EXPECT_EQ(grid.rowCount(), 64);
  EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "X Value");
  // Rows 0, 17 and 63 cover the first, a middle and the last of the 64 rows. Column 0 holds the
  // row number and columns 1 to 3 hold the three axis values.
  for (int row : {0, 17, 63}) {
    EXPECT_EQ(grid.item(row, 0)->text(), QString::number(row));
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_EQ(grid.item(row, axis + 1)->text(), QString::number(expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis)]));
  }
  EXPECT_FALSE(line_->isOpen());
}

TEST_F(FactoryWindow, AMissingOrBrokenSampleBlockShowsNoGrid) {
  // A block that is absent and one of only 100 bytes both end in "Missing Response". Neither opens
  // the data window, and the port is closed after each.
  for (const JigFaults& faults : {JigFaults{.noSampleBlock = true}, JigFaults{.sampleBytes = 100}}) {
    jig(faults);
    ui_.expectMessage("Missing Response");
    window_.Button4Click();
    EXPECT_FALSE(line_->isOpen());
  }
  EXPECT_TRUE(ui_.modals.empty());
}

// Disconnect writes "CD" with no carriage return and shows no message.
TEST_F(FactoryWindow, DisconnectSendsCd) {
  recsim::JigSession& session = jig();
  window_.Button9Click();
  EXPECT_EQ(sent(), "CD");
  EXPECT_EQ(session.commands(), std::vector<std::string>{"CD"});
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FactoryWindow, SetPortKeepsAWorkingPortAndClosesOnOneThatIsNot) {
  jig();
  window_.COMMPORT->setCurrentIndex(6);
  ui_.expectMessage("Selected Com Port is working correctly");
  window_.Button5Click();
  EXPECT_EQ(JigCommPort, 6u);
  // Byte 272 of the saved configuration file holds the selected port.
  auto savedPort = [this] { return test::ReadFileBytes(dir_.file("LumatrackConfig.ini")).at(272); };
  EXPECT_EQ(savedPort(), 6);

  line_->setBusy(true);
  window_.COMMPORT->setCurrentIndex(2);
  ui_.expectMessage("Selected Com Port is not Available");
  // The result is cleared first, so the mrCancel check proves that Button5 set it.
  window_.setResult(mrNone);
  window_.Button5Click();
  EXPECT_EQ(window_.result(), mrCancel);
  EXPECT_EQ(JigCommPort, 6u);
  EXPECT_EQ(savedPort(), 6);
}

// The recorder in range holds an older recording of zero-crossing counts only.
recsim::RecorderSpec OlderRecorder() {
  // Firmware 400 with zero-crossing mode, two full pages and an empty last page. The subject ID is
  // checked after the download.
  recsim::RecorderSpec spec;
  spec.firmwareVersion = 400;
  spec.modeFlags = kModeZcm;
  spec.fullPages = 2;
  spec.lastPageBytes = 0;
  spec.subjectId = "FACTORY-7";
  return spec;
}

TEST_F(FactoryWindow, TheDiagnosticsCycleMovesLightsThenDownloadsSavesAndCharts) {
  recsim::JigSession& session = jig();
  inRange(OlderRecorder());
  // Button10 first reaches the recorder over infrared, which gives letters "hhd". Only then does
  // it switch the motor on and start Timer1 in state 1.
  expectPrompt();
  window_.Button10Click();
  EXPECT_EQ(letters(), "hhd");
  EXPECT_TRUE(window_.Timer1->isActive());
  EXPECT_EQ(window_.JigCycleState, 1);
  EXPECT_TRUE(session.motorOn());
  EXPECT_FALSE(session.lampOn());
  EXPECT_NE(log().find(" Level 1: Initialization Complete\n"), std::string::npos);

  // Each direct call stands for one 30000 ms tick and moves the cycle one state on.
  window_.Timer1Timer();  // 30 s of motion
  EXPECT_EQ(window_.JigCycleState, 2);
  EXPECT_TRUE(session.lampOn());
  EXPECT_TRUE(window_.Timer1->isActive());
  EXPECT_TRUE(services_.calls.empty());

  // The last tick turns the lamp off, stops the timer and downloads from the recorder, so the
  // recorder must answer its prompt again.
  expectPrompt();
  window_.Timer1Timer();  // 30 s of light
  EXPECT_EQ(window_.JigCycleState, 3);
  EXPECT_FALSE(window_.Timer1->isActive());
  EXPECT_FALSE(session.lampOn());
  EXPECT_EQ(sent(), "&M1\r&L1\r&L0\r");
  EXPECT_EQ(letters(), "hhdhRhttr");
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseGraphs", "MakeDefaultFileName", "SaveCommand", "ShowGraphs"}));
  EXPECT_STREQ(DataManager.identification, "FACTORY-7");
  const std::string text = log();
  EXPECT_LT(text.find(" Level 1: Unpack\n"), text.find(" Level 1: Saving\n"));

  // In state 3, with the timer stopped, a tick neither talks to the recorder nor calls the
  // services.
  window_.Timer1Timer();  // further ticks do nothing
  EXPECT_EQ(services_.calls.size(), 4u);
  EXPECT_EQ(letters(), "hhdhRhttr");
}

TEST_F(FactoryWindow, ACycleWhoseRecorderCannotBeReachedDoesNotStart) {
  recsim::JigSession& session = jig();
  inRange(OlderRecorder());
  // The recorder does not answer its prompt, so the cycle stays at state 0 and the jig gets no
  // command at all.
  expectPrompt(false);
  ui_.expectMessage("Error Accessing IrDA Port");
  window_.Button10Click();
  EXPECT_FALSE(window_.Timer1->isActive());
  EXPECT_EQ(window_.JigCycleState, 0);
  EXPECT_TRUE(session.commands().empty());
  EXPECT_NE(log().find(" Level 1: Error Accessing IrDA Port\n"), std::string::npos);
}

TEST_F(FactoryWindow, AFailedDownloadAtTheEndOfTheCycleSavesNothing) {
  jig();
  inRange(OlderRecorder());
  expectPrompt();
  window_.Button10Click();
  window_.Timer1Timer();
  // The prompt fails only at the download, after the motion and light states have run. Nothing is
  // unpacked or saved, and untouched() holds.
  expectPrompt(false);
  ui_.expectMessage("Download Aborted");
  window_.Timer1Timer();
  EXPECT_TRUE(services_.calls.empty());
  EXPECT_EQ(log().find(" Level 1: Unpack\n"), std::string::npos);
  EXPECT_TRUE(untouched());
}

}  // namespace
}  // namespace lt
