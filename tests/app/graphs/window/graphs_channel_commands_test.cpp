// The chart window's commands on the recording's channels, on screen: their buttons, the
// sleep-goal analysis and the commands that add channels (a fresh window, a save), the
// value commands (the page kept, nothing written), the life-measure conversion with its
// form and FAST on the recording's sleep.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/exports/fast_export_support.h"
#include "app/graphs/window/graphs_toolbar.h"
#include "app/graphs/window/graphs_window.h"
#include "app/graphs/window/life_offset_form.h"
#include "charting/series/bar_series.h"
#include "graphs_window_fixture.h"
#include "link/windows/download_progress.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/dialog_continue.h"
#include "recordings/sleep/sleep_goal.h"
#include "recordings/windows/sg_form.h"

namespace lt {
namespace {

using test::ChannelTags;

using test::Flat;
using test::ShownChannel;

// Long enough for more than one 128-epoch page.
constexpr std::size_t kEpochs = 600;

// A night: activity that stops between epochs 120 and 480, worn all along.
std::vector<ShownChannel> Night() {
  std::vector<float> activity(kEpochs, 300.0f);
  // Epochs 120 to 479 have no activity.
  std::fill(activity.begin() + 120, activity.begin() + 480, 0.0f);
  // The type-50 channel stays at 10000 throughout, which these tests treat as worn all along.
  return {{8, activity, 1000.0f, "Activity"}, {50, Flat(kEpochs, 10000.0f), 10000.0f, "Life"}};
}

// The tests change the globals SleepGoalHours and DownloadAbort. The destructor puts back their
// defaults so that each test starts the same.
class GraphsChannelCommands : public test::GraphsOnScreen {
protected:
  ~GraphsChannelCommands() override {
    SleepGoalHours = kDefaultSleepGoalHours;
    DownloadAbort = 0;
  }
  const GraphsState& State() { return Graphs().Model().State(); }
  // Looks in the test directory for any .kvx file; the value commands must leave none.
  bool NoFileWritten() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().extension() == ".kvx") return false;
    return true;
  }
};

TEST_F(GraphsChannelCommands, OnlyTheReservoirAnalysisAndThePrintButtonsShow) {
  TGraphs& graphs = Show(Night());
  struct Button {
    const char* name;
    const char* hint;
    bool visible;
    bool enabled;
  };
  // Each row gives a toolbar action's hint, whether it shows, and the enabled state in the
  // toolbar's own table.
  for (const Button& b : {Button{"ToolButton36", "Rest Vault Analysis", true, true},
                          Button{"ToolButton37", "Run FAST program on current Data", false, true},
                          Button{"ToolButton38", "Change Life Measures offset", false, false},
                          Button{"ToolButton11", "Printer Setup", true, true}, Button{"ToolButton12", "Copy Charts", true, true},
                          Button{"ToolButton10", "Print Graphs", true, true}}) {
    QAction* action = graphs.ToolButton(b.name);
    ASSERT_NE(action, nullptr) << b.name;
    EXPECT_EQ(action->toolTip(), b.hint);
    EXPECT_EQ(action->isVisible(), b.visible) << b.name;
    // Qt reports a hidden action as disabled; the toolbar's table keeps what it is.
    const auto buttons = GraphsToolButtons();
    const auto entry = std::find_if(buttons.begin(), buttons.end(),
                                    [&](const GraphsToolButton& t) { return std::string(t.name) == b.name; });
    ASSERT_NE(entry, buttons.end());
    EXPECT_EQ(entry->enabled, b.enabled) << b.name;
    // Only a visible action's enabled state can be checked through Qt.
    if (b.visible) {
      EXPECT_TRUE(action->isEnabled()) << b.name;
    }
  }
  // These buttons exist with their captions but stay hidden; the tests below click them directly.
  for (const auto& [button, caption] : {std::pair{graphs.Button1, "sleep"}, std::pair{graphs.Button2, "Button2"},
                                        std::pair{graphs.Button3, "ZCM"}, std::pair{graphs.Steps, "Steps"},
                                        std::pair{graphs.Button4, "12hr"}}) {
    EXPECT_EQ(button->text(), caption);
    EXPECT_TRUE(button->isHidden());
  }
}

TEST_F(GraphsChannelCommands, TheReservoirAnalysisAddsTheSleepChannelsInAFreshWindowAndSaves) {
  TGraphs& first = Show(Night());
  // The script picks goal index 3 (8:30) and presses Calculate before the form returns.
  ui_.expectModal("TSGform", [](QDialog& shown) {
    auto& form = static_cast<TSGform&>(shown);
    form.sleepGoal->setCurrentIndex(3);  // 8:30
    form.CalculateBtn->click();
    return shown.result();
  });
  // An empty answer cancels the save dialog that follows the analysis.
  ui_.expectFileDialog({});  // the save command's dialog, cancelled
  first.ToolButton("ToolButton36")->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(SleepGoalHours, 8.5f);
  EXPECT_EQ(DialogContinue, 0);
  // The analysis appends three channels after the two of the night.
  EXPECT_EQ(ChannelTags(), (std::vector<std::string>{"CH", "CH", "SLEEP", "SBLK", "RVLT"}));
  // The analysis replaces the window; deleting the closed one lets Graphs() reach the new one.
  DeleteClosedWindows();
  EXPECT_EQ(State().visible.size(), 5u);  // a new window on page 1
  EXPECT_EQ(ui_.fileDialogs.back().title, "Save KVX File");
}

TEST_F(GraphsChannelCommands, ClosingTheGoalFormChangesNothing) {
  TGraphs& graphs = Show(Night());
  ui_.expectModal("TSGform", [](QDialog& shown) {
    static_cast<TSGform&>(shown).ExitBtn->click();
    return shown.result();
  });
  graphs.ToolButton("ToolButton36")->trigger();
  // Exit leaves the channel count, the window and the goal as they were.
  EXPECT_EQ(DataManager.channelCount, 2);
  EXPECT_EQ(&Graphs(), &graphs);
  EXPECT_EQ(SleepGoalHours, kDefaultSleepGoalHours);
}

TEST_F(GraphsChannelCommands, SleepAddsTheChannelsForThePresentGoalAndTwelveHoursThePerformance) {
  Show(Night());
  // The save offered after the sleep channels are added is cancelled.
  ui_.expectFileDialog({});
  Graphs().Button1->click();
  EXPECT_EQ(DataManager.channelCount, 5);
  DeleteClosedWindows();
  EXPECT_EQ(State().visible.size(), 5u);

  // The performance channels need the integrating channel too; without it the window is
  // built again all the same, and nothing is saved.
  TGraphs* before = &Graphs();
  // No file dialog is scripted for "12hr", so scriptDone below also shows that no save was
  // offered.
  Graphs().Button4->click();
  DeleteClosedWindows();
  EXPECT_NE(&Graphs(), before);
  EXPECT_TRUE(ui_.scriptDone());
}

TEST_F(GraphsChannelCommands, TheZcmRescaleFillsTheSecondChannelAndRebuildsTheWindow) {
  Show({{8, Flat(200, 150.0f), 1000.0f, "ZCM"}, {8, Flat(200, 0.0f), 1000.0f, "ZCMs"}});
  Graphs().Button2->click();
  DeleteClosedWindows();
  // 0.0008 × 150 × 150 + 75 = 93 in each epoch of the second channel.
  EXPECT_FLOAT_EQ(DataManager.channels[1].values[0], 0.0008f * 150 * 150 + 75);
  // The rebuilt window's chart already shows the new value.
  EXPECT_FLOAT_EQ(float(Graphs().SlotOf(1).chart.bars->YValues()->Value(0)), 0.0008f * 150 * 150 + 75);
}

TEST_F(GraphsChannelCommands, ValueCommandsKeepThePageAndWriteNothing) {
  TGraphs& graphs = Show({{8, Flat(1000, 100.0f), 1000.0f, "ZCM"},
                          {292, Flat(1000, 20.0f), 100.0f, "Offset"},
                          {50, Flat(1000, 2000.0f), 10000.0f, "Life"},
                          {115, Flat(1000, 2.0f), 3000.0f, "Steps"}});
  // Page 2 starts at epoch 128.
  graphs.ToolButton("ToolButton3")->trigger();  // page 2
  graphs.Button3->click();                      // "ZCM"
  // The value matches the one the value-command test expects from 100.
  EXPECT_FLOAT_EQ(DataManager.channels[0].values[0], 57.131111f);
  EXPECT_EQ(State().pageStart, 128);
  // Bar 0 of page 2 is epoch 128, and every epoch holds the same value.
  EXPECT_FLOAT_EQ(float(graphs.SlotOf(0).chart.bars->YValues()->Value(0)), 57.131111f);

  // Ctrl+Left: the offset subtraction, the page recomputed.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
  // sendEvent delivers the key press at once, so the effects can be checked on the next line.
  QCoreApplication::sendEvent(&graphs, &press);
  // The type-292 value of 20 becomes 6 after its offset is subtracted.
  EXPECT_EQ(DataManager.channels[1].values[0], 6.0f);
  EXPECT_EQ(graphs.SlotOf(1).chart.bars->YValues()->Value(0), 6.0);

  // "Steps": running totals, the charts not redrawn.
  graphs.Steps->click();
  // Two steps an epoch over 1000 worn epochs: the last running total is 2000.
  EXPECT_EQ(DataManager.channels[3].values[999], 2000.0f);
  // The chart still shows the value from before the totals.
  EXPECT_EQ(graphs.SlotOf(3).chart.bars->YValues()->Value(0), 2.0);
  EXPECT_EQ(State().pageStart, 128);
  EXPECT_EQ(&Graphs(), &graphs);
  EXPECT_TRUE(NoFileWritten());
}

TEST_F(GraphsChannelCommands, TheLifeMeasureConversionAsksForTheOffset) {
  std::vector<float> raw(300, 35500.0f);
  // Epochs 0 and 150 hold 43000, above 1.2 × 35000, so they act as sentinels.
  raw[0] = raw[150] = 43000.0f;
  TGraphs& graphs = Show({{8, Flat(300, 1.0f), 100.0f}, {150, raw, 50000.0f}, {50, Flat(300, 7.0f), 10000.0f}});
  graphs.ToolButton("ToolButton3")->trigger();
  ui_.expectModal("TLifeoffsetForm", [](QDialog& shown) {
    auto& form = static_cast<TLifeoffsetForm&>(shown);
    EXPECT_EQ(form.windowTitle(), "Life Offset Form");
    EXPECT_EQ(form.Newoffset->text(), "35000");
    // The offset shown, 35000, is kept.
    form.Newoffset->setText("35000");
    form.OK->click();
    return shown.result();
  });
  ui_.expectMessage("LM Conversion Complete");
  // The handler is called directly; the toolbar table above lists ToolButton38 as hidden and
  // disabled.
  graphs.ToolButton38Click();
  EXPECT_EQ(ui_.messages.back().kind, MessageKind::Confirmation);
  EXPECT_EQ(DataManager.channels[2].values[0], 10000.0f);
  EXPECT_EQ(DataManager.channels[2].values[1], 500.0f);     // the run's average
  // After the last sentinel, 35500 converts against the offset to 500.
  EXPECT_EQ(DataManager.channels[2].values[299], 500.0f);   // after the last sentinel
  EXPECT_EQ(State().pageStart, 128);

  // Cancel stops before anything changes.
  DataManager.channels[2].values[1] = 7.0f;
  ui_.expectModal("TLifeoffsetForm", [](QDialog& shown) {
    static_cast<TLifeoffsetForm&>(shown).Cancel->click();
    return shown.result();
  });
  ui_.expectMessage("Operation Canceled");
  graphs.ToolButton38Click();
  // Cancelling sets DownloadAbort to 1; the destructor resets it.
  EXPECT_EQ(DownloadAbort, 1);
  EXPECT_EQ(DataManager.channels[2].values[1], 7.0f);
}

TEST_F(GraphsChannelCommands, TheConversionNeedsBothLifeChannels) {
  // There is no type-50 channel, so pressing OK ends in the not-found message, and the raw values
  // stay.
  TGraphs& graphs = Show({{8, Flat(300, 1.0f), 100.0f}, {150, Flat(300, 36000.0f), 50000.0f}});
  ui_.expectModal("TLifeoffsetForm", [](QDialog& shown) {
    static_cast<TLifeoffsetForm&>(shown).OK->click();
    return shown.result();
  });
  ui_.expectMessage("Life Channels not found");
  graphs.ToolButton38Click();
  EXPECT_EQ(DataManager.channels[1].values[0], 36000.0f);
}

TEST_F(GraphsChannelCommands, FastRunsOnTheShownRecording) {
  // The last file path names the recording "night", and FAST is expected to receive night.ebe in
  // the test directory.
  CopyFixedText(LastFilePath.fullPath, "night");
  std::vector<ShownChannel> channels = Night();
  channels.push_back({18, Flat(kEpochs, 1.0f), 1.0f, "Sleep"});
  TGraphs& graphs = Show(channels);
  const test::FastStandIn fast(dir_.path().string());
  graphs.ToolButton("ToolButton37")->trigger();
  // FAST receives "1", then the path of night.ebe, each on its own line.
  EXPECT_EQ(fast.Received(), "1\n" + File("night.ebe") + "\n");
}

}  // namespace
}  // namespace lt
