// The chart window on screen: built in the main window's MDI area, driven through its
// toolbar, buttons, keys and mouse, painted offscreen, and the page it shows read by the
// exports and the one-second file.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/exports/export_options.h"
#include "app/graphs/window/graphs_toolbar.h"
#include "app/graphs/window/graphs_window.h"
#include "charting/chart/custom_chart.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"
#include "graphs_window_fixture.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/import/one_second_zcm_file.h"

namespace lt {
namespace {

using test::Flat;
using test::ShownChannel;

// A thousand epochs at 128 per page give 8 pages, since 7 × 128 = 896 leaves 104 epochs for an
// eighth page.
constexpr std::size_t kEpochs = 1000;

// A measured channel, an event channel with one event at epoch 700 and a two-state
// sleep channel.
std::vector<ShownChannel> ThreeChannels() {
  std::vector<float> events(kEpochs, 0.0f);
  // Epoch 700 lies on page 6 (epochs 640..767), so the event search from page 1 has to cross
  // several pages to reach it.
  events[700] = 1.0f;
  // The type-18 entry gives no name; the type-6 event channel and it are the two-state charts the
  // tests expect at 75 pixels high.
  return {{8, Flat(kEpochs, 50.0f), 100.0f, "Activity"}, {6, events, 1.0f, "Events"}, {18, Flat(kEpochs, 0.0f), 1.0f}};
}

class GraphsForm : public test::GraphsOnScreen {
protected:
  // The state is read from the window's model on each call, so it reflects every action sent
  // before it.
  const GraphsState& State() { return Graphs().Model().State(); }
  void Press(QAction* action) {
    // An ASSERT in a void helper returns from the helper only, which keeps trigger() from being
    // called on a null action.
    ASSERT_NE(action, nullptr);
    action->trigger();
  }
  static void Click(QWidget& widget, Qt::MouseButton button, QPoint at) {
    // The press carries the button in both the button and the buttons mask; the global position is
    // mapped from the widget point.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    // On release no button is held any more, so the buttons mask is NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
  }
  // A key press sent to the window; whether the window kept it.
  bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent delivers synchronously, so the acceptance flag can be read straight after.
    QCoreApplication::sendEvent(&Graphs(), &press);
    // A Qt event starts out accepted; false means a handler called ignore() to pass the key on.
    return press.isAccepted();
  }
};

TEST_F(GraphsForm, OpensMaximizedInTheMainWindowOnPageOne) {
  TGraphs& graphs = Show(ThreeChannels());
  ASSERT_EQ(main_.ClientArea->subWindowList().size(), 1);
  EXPECT_TRUE(main_.ClientArea->subWindowList()[0]->isMaximized());
  EXPECT_EQ(GraphsShown, 1);
  EXPECT_EQ(State().pageNumber, 1);
  // 1000 epochs at 128 per page: ceil(1000 / 128) = 8.
  EXPECT_EQ(State().pageCount, 8);
  EXPECT_EQ(State().visible.size(), 3u);
  // Every chart slot exists; only the first three, one per channel, are visible.
  for (int k = 0; k < kChartCount; ++k) EXPECT_EQ(graphs.SlotOf(k).chart.chart->isVisible(), k < 3) << k;

  const TGraphs::Slot& activity = graphs.SlotOf(0);
  // One bar per epoch of the 128-epoch page.
  EXPECT_EQ(activity.chart.bars->Count(), 128);
  EXPECT_EQ(activity.chart.lines->Count(), 0);
  EXPECT_EQ(activity.chart.chart->Title().Text().Strings(0), "Activity");
  // The cursor starts at epoch 0, where the flat channel reads 50, shown with two decimals.
  EXPECT_EQ(activity.chart.chart->Foot().Text().Strings(0), "Cursor Value => 50.00");
  EXPECT_TRUE(activity.scaleUp->isVisible());
  EXPECT_FALSE(graphs.SlotOf(1).scaleUp->isVisible());  // two-state charts have none
  EXPECT_FALSE(activity.valueLabel->isVisible());
  // The two-state charts are 75 high; the measured one takes what they leave.
  EXPECT_EQ(graphs.SlotOf(1).chart.chart->height(), 75);
  // The scroll box height less 4 and the two 75-pixel two-state charts.
  EXPECT_EQ(activity.chart.chart->height(), graphs.ScrollBox1->height() - 4 - 150);
  EXPECT_TRUE(graphs.SpeedButton11->isVisible());
  // The event search button sits 50 pixels below the top of the event chart.
  EXPECT_EQ(graphs.SpeedButton12->y(), graphs.SlotOf(1).chart.chart->y() + 50);

  EXPECT_EQ(graphs.Label5->text(), "Zidiravez Data File");
  EXPECT_EQ(graphs.sLabel10->text(), "01:00");
  EXPECT_EQ(graphs.Label12->text(), "03/07/24 09:05:00");
  EXPECT_EQ(graphs.sLabel4->text(), "03/07/24 09:05:00");
  EXPECT_EQ(graphs.sLabel2->text(), "0001234");
  EXPECT_FALSE(graphs.ChannelNotice->isVisible());
  EXPECT_LT(graphs.Label4->x() + graphs.Label4->width(), graphs.Label12->x());

  // Each entry of the toolbar table must have an action with the same hint and visibility.
  for (const GraphsToolButton& button : GraphsToolButtons()) {
    const QAction* action = graphs.ToolButton(button.name);
    ASSERT_NE(action, nullptr) << button.name;
    EXPECT_EQ(action->toolTip().toStdString(), button.hint);
    EXPECT_EQ(action->isVisible(), button.visible) << button.name;
  }
  // The window must hold the focus so that the key tests reach it.
  EXPECT_EQ(main_.focusWidget(), &graphs);
}

TEST_F(GraphsForm, AnEmptyRecordingOpensNoWindow) {
  // The expected message is scripted before ShowGraphs so that the ui_ script can answer it when
  // it appears.
  ui_.expectMessage("Zidiravez is empty");
  Load({{8, {}}});
  ShowGraphs();
  // The namespace-level lt::Graphs() gives a pointer; the fixture's Graphs() gives a reference and
  // could not show that no window exists.
  EXPECT_EQ(lt::Graphs(), nullptr);
  EXPECT_EQ(GraphsShown, 0);
  EXPECT_TRUE(main_.ClientArea->subWindowList().isEmpty());
}

TEST_F(GraphsForm, ShowingAgainReplacesTheWindowAndItsPageOutlivesIt) {
  TGraphs& first = Show(ThreeChannels());
  Press(first.ToolButton("ToolButton3"));  // Page Forward
  // One page forward moves the start by one page length, 0 → 128.
  EXPECT_EQ(realServices_.PageStart(), 128);
  ShowGraphs();
  // Closed windows are deleted here, so the replaced window no longer counts in the list.
  DeleteClosedWindows();
  ASSERT_EQ(main_.ClientArea->subWindowList().size(), 1);
  // The new window opens on page 1 again.
  EXPECT_EQ(realServices_.PageStart(), 0);

  // Two pages forward: 0 → 128 → 256.
  Press(Graphs().ToolButton("ToolButton3"));
  Press(Graphs().ToolButton("ToolButton3"));
  realServices_.CloseGraphs();
  EXPECT_EQ(GraphsShown, 0);
  DeleteClosedWindows();
  EXPECT_TRUE(main_.ClientArea->subWindowList().isEmpty());
  // The one-second file still takes the last page; the exports' "Displayed window" has
  // none, since no chart window shows one.
  EXPECT_EQ(realServices_.PageStart(), 256);
  EXPECT_EQ(realServices_.PageLength(), 128);
  // Choosing the displayed window as the export span makes the export depend on an open chart
  // window.
  ExportOptions.DisplayedWindow = 1;
  EXPECT_FALSE(ChosenExportSpan().has_value());
}

TEST_F(GraphsForm, TheOneSecondFileWritesThePageOnScreen) {
  Show(ThreeChannels());
  // Zoom In halves the page, 128 → 64 epochs.
  Press(Graphs().ToolButton("ToolButton7"));  // Zoom In: 64 epochs
  const std::filesystem::path before = std::filesystem::current_path();
  // The one-second file is written to the current directory, so the test moves into its own
  // directory and moves back before reading.
  std::filesystem::current_path(dir_.path());
  WriteOneSecondZcmFile();
  std::filesystem::current_path(before);
  const std::string written = test::ReadFileBytes(File(kOneSecondFileName));
  // One header line plus 60 one-second lines for each of the 64 epochs on screen: 1 + 3840 = 3841
  // lines.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 60 * 64);
}

TEST_F(GraphsForm, KeysReachTheWindowAndOnlyItsOwnAreKept) {
  Show(ThreeChannels());
  EXPECT_TRUE(Key(Qt::Key_PageDown));
  EXPECT_EQ(State().pageStart, 128);
  EXPECT_TRUE(Key(Qt::Key_Plus, Qt::KeypadModifier));
  EXPECT_EQ(State().pageLength, 64);
  // The cursor was at offset 0 of the page at 128; after the zoom, start plus offset still adds up
  // to 128.
  EXPECT_EQ(State().pageStart + State().cursorOffset, 128);  // the cursor kept its epoch
  EXPECT_FALSE(Key(Qt::Key_Plus));  // the main keyboard's plus passes on
  EXPECT_EQ(State().pageLength, 64);
  const int cursor = State().cursorOffset;
  EXPECT_TRUE(Key(Qt::Key_Right));
  EXPECT_EQ(State().cursorOffset, cursor + 1);
  EXPECT_TRUE(Key(Qt::Key_V, Qt::ControlModifier));
  // Ctrl+V shows the whole recording on one page.
  EXPECT_EQ(State().pageLength, 1000);
  EXPECT_TRUE(Key(Qt::Key_V));  // without Ctrl: kept, nothing done
  EXPECT_FALSE(Key(Qt::Key_F1));
  EXPECT_FALSE(Key(Qt::Key_A));
  // Nothing inside the window takes the focus from it.
  EXPECT_EQ(Graphs().ScrollBox1->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Graphs().SlotOf(0).chart.chart->focusPolicy(), Qt::NoFocus);
}

TEST_F(GraphsForm, ButtonsScaleAChartAndSearchTheEvents) {
  TGraphs& graphs = Show(ThreeChannels());
  // Scale Up doubles the display maximum stored in the channel header, 100 → 200, and the axis
  // follows it.
  graphs.SlotOf(0).scaleUp->click();
  EXPECT_EQ(DataManager.channels[0].header.displayMax, 200.0f);
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->LeftAxis()->Maximum(), 200.0);
  graphs.SlotOf(0).scaleDown->click();
  graphs.SlotOf(0).scaleDown->click();
  // Each Scale Down halves: 200 → 100 → 50.
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->LeftAxis()->Maximum(), 50.0);

  graphs.SpeedButton12->click();
  // The event search moves the page start onto the event's epoch.
  EXPECT_EQ(State().pageStart, 700);
  // There is no event after epoch 700, so the second search shows this message, scripted before
  // the click.
  ui_.expectMessage("Event not found");
  graphs.SpeedButton12->click();
  // The script is done only if the message was shown.
  EXPECT_TRUE(ui_.scriptDone());
}

TEST_F(GraphsForm, ClicksOnTheBarsMoveTheCursorAndTheRightButtonSetsAMarker) {
  TGraphs& graphs = Show({{8, Flat(kEpochs, 100.0f)}});
  // Axis value-to-pixel mapping is valid only after a paint.
  Picture();  // the axes take their pixels in a paint
  TChart& chart = *graphs.SlotOf(0).chart.chart;
  const auto barCentre = [&](int bin) {
    // Value 50 lies halfway up bars of value 100, so the point falls inside the bar.
    return QPoint(chart.BottomAxis()->CalcXPosValue(bin), chart.LeftAxis()->CalcYPosValue(50.0));
  };
  Click(chart, Qt::LeftButton, barCentre(40));
  EXPECT_EQ(State().cursorOffset, 40);
  // With one-minute epochs, bin 40 is 40 minutes after 09:05:00.
  EXPECT_EQ(graphs.sLabel4->text(), "03/07/24 09:45:00");
  // A left click moves the cursor but sets no marker.
  EXPECT_FALSE(graphs.SlotOf(0).chart.markers[0]->Active());

  Click(chart, Qt::RightButton, barCentre(90));
  EXPECT_EQ(State().cursorOffset, 90);
  // A right click moves the cursor as well and puts marker 0 on that epoch.
  EXPECT_EQ(State().markerEpochs[0], 90);
  const TChartShape& marker = *graphs.SlotOf(0).chart.markers[0];
  EXPECT_TRUE(marker.Active());
  // X0 is not const, hence the cast; the marker shape starts one unit before its epoch.
  EXPECT_EQ(const_cast<TChartShape&>(marker).X0(), 89.0);
}

TEST_F(GraphsForm, ThePictureShowsTheBarsWhereTheValuesAre) {
  std::vector<float> values(kEpochs, 0.0f);
  // Bars of value 80 cover epochs 30..59; every other epoch is 0.
  for (std::size_t e = 30; e < 60; ++e) values[e] = 80.0f;
  Show({{8, values}, {18, Flat(kEpochs, 0.0f), 1.0f}});
  const QImage picture = Picture();
  const auto isBlue = [&](QPoint p) {
    const QColor c = picture.pixelColor(p);
    // A pixel counts as the bar colour when it is strongly blue with little red or green.
    return c.blue() > 200 && c.red() < 80 && c.green() < 80;
  };
  for (int bin : {31, 45, 58}) {
    // Inside the run, points at 5 and 75 fall under the 80-high bar, and the point at 90 lies
    // above it.
    EXPECT_TRUE(isBlue(PointOf(0, bin, 5.0))) << bin;
    EXPECT_TRUE(isBlue(PointOf(0, bin, 75.0))) << bin;
    EXPECT_FALSE(isBlue(PointOf(0, bin, 90.0))) << bin;
  }
  // Bins outside 30..59 have no bar even at 20.
  for (int bin : {10, 80, 120}) EXPECT_FALSE(isBlue(PointOf(0, bin, 20.0))) << bin;
  // The cursor line is drawn at bin 0, black over the chart.
  const QColor cursor = picture.pixelColor(PointOf(0, 0, 90.0));
  // The cursor stays on bin 0 of the first page and is drawn dark.
  EXPECT_LT(cursor.lightness(), 60);
}

TEST_F(GraphsForm, ALogarithmicAxisKeepsOnlyItsLabels) {
  TGraphs& graphs = Show({{15, Flat(kEpochs, 300.0f), 4096.0f}, {8, Flat(kEpochs, 3.0f)}});
  TChart& chart = *graphs.SlotOf(0).chart.chart;
  EXPECT_TRUE(chart.LeftAxis()->Logarithmic());
  // Type 15 with a 4096 maximum gets a logarithmic axis topped at 5000.
  EXPECT_EQ(chart.LeftAxis()->Maximum(), 5000.0);
  // A logarithmic chart has no scale buttons.
  EXPECT_FALSE(graphs.SlotOf(0).scaleUp->isVisible());
  const auto label = [&](TChart& on, TChartAxis* axis, std::string text) {
    // The label handler is called directly; it edits the text it is given, and the lambda returns
    // that text.
    on.OnGetAxisLabel()(axis, nullptr, -1, text);
    return text;
  };
  EXPECT_EQ(label(chart, chart.LeftAxis(), "5,000"), "5,000");
  // On the logarithmic left axis a label such as "200" is blanked, while "5,000" is kept.
  EXPECT_EQ(label(chart, chart.LeftAxis(), "200"), "");
  EXPECT_EQ(label(chart, chart.BottomAxis(), "200"), "200");
  TChart& linear = *graphs.SlotOf(1).chart.chart;
  // A linear chart's axis keeps every label.
  EXPECT_EQ(label(linear, linear.LeftAxis(), "200"), "200");
}

TEST_F(GraphsForm, MoreThanTwentyChannelsChartTheFirstTwentyAndSaySo) {
  // 22 measured channels, two more than the window charts.
  std::vector<ShownChannel> channels(22, ShownChannel{8, Flat(200, 10.0f)});
  TGraphs& graphs = Show(channels);
  EXPECT_EQ(State().visible.size(), 20u);
  EXPECT_TRUE(graphs.SlotOf(19).chart.chart->isVisible());
  EXPECT_TRUE(graphs.ChannelNotice->isVisible());
  EXPECT_EQ(graphs.ChannelNotice->text(), "First 20 of 22 channels charted");
  // Twenty measured charts of 120 pixels do not fit: the scroll box scrolls.
  EXPECT_EQ(graphs.ScrollBox1->widget()->height(), 20 * 120);
}

TEST_F(GraphsForm, ANewWindowSizeLaysTheChartsOutAgain) {
  TGraphs& graphs = Show(ThreeChannels());
  const int before = graphs.SlotOf(0).chart.chart->height();
  main_.resize(1280, 700);
  // Processing events lets the resize reach the window's layout before the heights are read.
  QCoreApplication::processEvents();
  // The two-state chart keeps its 75 pixels, so the measured chart takes the whole change of
  // height.
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->height(), before - 200);
  // Measured and two-state charts share one width.
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->width(), graphs.SlotOf(1).chart.chart->width());
  EXPECT_LE(graphs.SlotOf(0).chart.chart->x() + graphs.SlotOf(0).chart.chart->width(),
            graphs.ScrollBox1->viewport()->width());
}

TEST_F(GraphsForm, ATitleTooWideForTheHeaderWidensTheWindowAndItsCharts) {
  Load({{8, Flat(500, 20.0f)}});
  // A 63-character title is wider than the header can show at the main window's width.
  SetFieldText(DataManager.title, std::string(63, 'W'));
  ShowGraphs();
  QCoreApplication::processEvents();
  TGraphs& graphs = Graphs();
  EXPECT_GT(graphs.minimumWidth(), main_.width());
  EXPECT_EQ(graphs.width(), graphs.minimumWidth());
  EXPECT_LE(graphs.Label5->x() + graphs.Label5->width(), graphs.Label12->x());
  // Charts span the scroll box's client width less 35.
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->width(), graphs.Geometry().scrollBoxClientWidth - 35);
}

}  // namespace
}  // namespace lt
