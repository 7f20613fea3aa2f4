/*
 * Drives the whole chart-window model against a RecordingView, which stores every call the model
 * makes on its view, and a recording built from ChannelSpecs. Each test opens the window with
 * Open, which builds the model and runs Build, and then sends commands, keys, clicks, resizes or
 * scale presses. It then checks the model's GraphsState and what reached the view. Some tests
 * clear the call log with Forget first, so that only the calls of the step under test are
 * compared. ScriptedUi must be told of each message box in advance with expectMessage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/graphs/graphs_model.h"
#include "graphs_fixture.h"
#include "recordings/app_services.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using test::ChannelSpec;
using test::MakeGraphsRecording;
using test::Ramp;

constexpr ViewGeometry kGeometry{700, 835, 1000};

// Counts SaveCommand calls, so that a test can show that scaling the charts never saves the
// recording.
class SaveSpy : public AppServices {
public:
  void SaveCommand() override { ++saves; }
  int saves = 0;
};

class GraphsWindow : public ::testing::Test {
protected:
  // HiddenTypesUnlocked is a global; resetting it here keeps one test's unlock from showing hidden
  // charts in the tests after it.
  ~GraphsWindow() override { HiddenTypesUnlocked = 0; }

  // Builds the window on a recording of these channels.
  GraphsModel& Open(const std::vector<ChannelSpec>& channels, std::uint32_t epochLength = 60) {
    // Each call replaces the recording and the model, so a test can open several windows in turn,
    // as the table test below does.
    recording = MakeGraphsRecording(channels, epochLength);
    model = std::make_unique<GraphsModel>(*recording, view);
    model->Build(kGeometry);
    return *model;
  }
  const GraphsState& State() const { return model->State(); }

  test::ScriptedUi ui;
  test::RecordingView view;
  std::unique_ptr<CKVXDataManager> recording;
  std::unique_ptr<GraphsModel> model;
};

// A measured channel whose value at each epoch equals the epoch number, with the default display
// maximum of 100 and the auto-range class, so any drawn y value shows which epoch it came from.
ChannelSpec Measured(std::size_t epochs, std::uint16_t type = 8) { return {type, Ramp(epochs)}; }
// A channel with display maximum 1.0 and the two-state class; type 6 is passed where a test needs
// an event chart.
ChannelSpec TwoState(std::vector<float> values, std::uint16_t type = 18) {
  return {type, std::move(values), 1.0f, kClassTwoState};
}

// 100 epochs fit within the first page, so each of the 100 bins holds one epoch, and the last
// point's y is 99 from the ramp.
TEST_F(GraphsWindow, HundredEpochsMakeOnePageOfOneEpochBins) {
  Open({Measured(100)});
  EXPECT_EQ(State().pageLength, 100);
  EXPECT_EQ(State().bins.pointsPerPage, 100);
  EXPECT_EQ(State().pageCount, 1);
  EXPECT_EQ(State().pageNumber, 1);
  EXPECT_EQ(view.charts[0].points.x.size(), 100u);
  EXPECT_EQ(view.charts[0].points.y[99], 99.0);
  EXPECT_EQ(view.charts[0].title, "Channel");
  EXPECT_EQ(view.charts[0].axes.bottomMax, 99.0);
  EXPECT_EQ(view.charts[0].axes.maxPointsPerPage, 100);
  EXPECT_EQ(view.cursorTime, "03/07/24 09:05:00");
  EXPECT_EQ(view.headerTexts.cursorTime, "03/07/24 09:05:00");
  EXPECT_EQ(view.barModeImage, kBarModeImage);
  EXPECT_TRUE(view.layout.charts[0].shown);
  EXPECT_FALSE(view.layout.charts[1].shown);
}

// Each case is a channel type and an epoch count, with the page length and page count expected for
// them.
TEST_F(GraphsWindow, FirstPageLengthByTypeIsClampedToTheRecording) {
  struct Case {
    std::uint16_t type;
    std::size_t epochs;
    std::int32_t pageLength;
    int pageCount;
  };
  // Type 8 starts at 128 epochs, type 282 at 3000 and type 281 at 600, each cut to the recording.
  // The count rounds up: 1000/128 gives 8, 5000/3000 gives 2, and 5000/600 gives 9.
  for (const Case c : {Case{8, 1000, 128, 8}, Case{8, 100, 100, 1}, Case{282, 5000, 3000, 2},
                       Case{282, 2000, 2000, 1}, Case{281, 5000, 600, 9}, Case{281, 400, 400, 1}}) {
    Open({Measured(c.epochs, c.type)});
    EXPECT_EQ(State().pageLength, c.pageLength) << c.type << " " << c.epochs;
    EXPECT_EQ(State().pageCount, c.pageCount) << c.type << " " << c.epochs;
    EXPECT_EQ(State().fastExportEnabled, c.type != 8) << c.type;
  }
  // A 3000-epoch page is drawn in 1024 bins. Each bin adds two points, so 2048 points in all.
  Open({Measured(5000, 282)});
  EXPECT_EQ(State().bins.pointsPerPage, 1024);
  EXPECT_EQ(view.charts[0].points.x.size(), 2048u);  // a maximum-minimum pair per bin
}

// An empty channel, no channels at all and an epoch length of 0 are each refused, with a message
// that must be expected before the call.
TEST_F(GraphsWindow, RecordingsThatCannotBeChartedAreRefused) {
  ui.expectMessage("Zidiravez is empty");
  EXPECT_FALSE(GraphsModel::CanChart(*MakeGraphsRecording({Measured(0)})));
  ui.expectMessage("Zidiravez is empty");
  EXPECT_FALSE(GraphsModel::CanChart(*MakeGraphsRecording({})));
  ui.expectMessage("The recording's epoch length is 0, so its times cannot be charted.");
  EXPECT_FALSE(GraphsModel::CanChart(*MakeGraphsRecording({Measured(10)}, 0)));
  EXPECT_TRUE(GraphsModel::CanChart(*MakeGraphsRecording({Measured(10)})));
}

TEST_F(GraphsWindow, BuildLaysOutThenComputesThePageThenTheHeader) {
  Open({Measured(1000)});
  // CallOrder keeps each name once, in the order first made. This pins the order laid out before
  // the page and the header, and the back() check below makes SetHeader the very last call.
  EXPECT_EQ(view.CallOrder(),
            (std::vector<std::string>{"SetBarModeImage", "ResetChart", "PlaceCharts", "SetAxes", "SetMarkerShape",
                                      "ClearSeries", "SetCursorTime", "SetCursorShape", "SetFoot", "SetValueLabel",
                                      "SetSeriesPoints", "SetHeader"}));
  EXPECT_EQ(view.calls.back(), "SetHeader");
}

// Forget clears the log of Build's calls, so the exact list below, with its chart numbers, is the
// page recount alone.
TEST_F(GraphsWindow, RecountPagesRunsItsStepsInOrder) {
  Open({Measured(1000), TwoState(std::vector<float>(1000, 0.0f))});
  view.Forget();
  model->Run(GraphsCommand::PageForward);
  // SetAxes runs both before the series are cleared and again after the cursor time is set. The
  // cursor, foot and value label are set chart by chart, then the series points, then two marker
  // shapes per chart.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"SetAxes 0", "SetAxes 1", "ClearSeries 0", "ClearSeries 1", "SetCursorTime",
                                      "SetAxes 0", "SetAxes 1", "SetCursorShape 0", "SetFoot 0", "SetValueLabel 0",
                                      "SetCursorShape 1", "SetFoot 1", "SetValueLabel 1", "SetSeriesPoints 0",
                                      "SetSeriesPoints 1", "SetMarkerShape 0", "SetMarkerShape 0",
                                      "SetMarkerShape 1", "SetMarkerShape 1"}));
  // 128 epochs of 60 seconds put the first label 7680 seconds after the start, and the ramp makes
  // the first y equal to 128.
  EXPECT_EQ(State().pageStart, 128);
  EXPECT_EQ(State().pageNumber, 2);
  EXPECT_EQ(view.charts[0].points.y[0], 128.0);
  EXPECT_EQ(view.charts[0].labels[0], "03/07/24 11:13:00");
}

// RecordingView has room for 20 charts, and the header must tell that two channels were left out.
TEST_F(GraphsWindow, ChartsTheFirstTwentyChannelsAndSaysSo) {
  std::vector<ChannelSpec> channels(22, Measured(50));
  Open(channels);
  EXPECT_EQ(State().visible.size(), 20u);
  EXPECT_EQ(view.charts[19].points.x.size(), 50u);
  EXPECT_EQ(view.headerTexts.channelNotice, "First 20 of 22 channels charted");
}

// Chart 1's channel has 30 epochs, so its points past index 29 are 0. Once the cursor reaches
// epoch 40, it and the two-epoch channel show "No Data", while the 200-epoch ramp shows its value
// there.
TEST_F(GraphsWindow, ShorterChannelsReadOnlyTheirOwnEpochs) {
  Open({Measured(200), Measured(30), TwoState({1.0f, 0.0f})});
  EXPECT_EQ(view.charts[1].points.y[29], 29.0);
  EXPECT_EQ(view.charts[1].points.y[30], 0.0);
  for (int i = 0; i < 40; ++i) model->Run(GraphsCommand::CursorRight);
  EXPECT_EQ(view.charts[1].foot, "No Data");
  EXPECT_EQ(view.charts[2].foot, "No Data");
  EXPECT_EQ(view.charts[0].foot, "Cursor Value => 40.00");
}

// A Resize with the Build geometry makes no view calls at all and keeps the cursor and marker. A
// changed geometry lays out again, so layouts goes to 2.
TEST_F(GraphsWindow, RepaintsKeepTheCursorAndMarkersAndOnlyANewSizeLaysOutAgain) {
  Open({Measured(1000)});
  model->Run(GraphsCommand::CursorRight);
  model->Run(GraphsCommand::InsertMarker);
  view.Forget();
  model->Resize(kGeometry);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(State().cursorOffset, 1);
  EXPECT_EQ(State().markerEpochs[0], 1);

  model->Resize({600, 835, 1000});
  EXPECT_EQ(view.layouts, 2);
  EXPECT_EQ(view.layout.charts[0].height, 596);
}

// After ten steps the cursor is on epoch 10. Zooming in halves 128 to 64, and the start 0 + 10 -
// 32 is held at 0, so the cursor stays at offset 10, 600 seconds after the start. The cursor line
// runs from x 9 to 11 and from y 0 up to the display maximum of 100.
TEST_F(GraphsWindow, ZoomKeepsTheCursorOnItsEpoch) {
  Open({Measured(1000)});
  for (int i = 0; i < 10; ++i) model->Run(GraphsCommand::CursorRight);
  model->KeyDown(GraphsKey::KeypadPlus, false, false);
  EXPECT_EQ(State().pageLength, 64);
  EXPECT_EQ(State().pageStart, 0);
  EXPECT_EQ(State().cursorOffset, 10);
  EXPECT_EQ(view.cursorTime, "03/07/24 09:15:00");
  EXPECT_EQ(view.charts[0].cursor, (ShapeLine{9, 0, 11, 100}));
}

// The first marker, at epoch 5, spans x 4 to 6 and y 50 to 100. The second is at epoch 55. Ctrl+Z
// then shows epochs 5 to 54 and makes both markers inactive.
TEST_F(GraphsWindow, MarkersFollowTheCursorAndZoomOnMarkersShowsTheSpan) {
  Open({Measured(1000)});
  for (int i = 0; i < 5; ++i) model->Run(GraphsCommand::CursorRight);
  model->Run(GraphsCommand::InsertMarker);
  EXPECT_EQ(view.charts[0].markers[0], (MarkerShape{true, {4, 50, 6, 100}}));
  for (int i = 0; i < 50; ++i) model->Run(GraphsCommand::CursorRight);
  model->KeyDown(GraphsKey::Insert, false, false);
  EXPECT_TRUE(view.charts[0].markers[1].active);
  model->KeyDown(GraphsKey::Z, false, true);
  EXPECT_EQ(State().pageStart, 5);
  EXPECT_EQ(State().pageLength, 50);
  EXPECT_FALSE(view.charts[0].markers[0].active);
  EXPECT_FALSE(view.charts[0].markers[1].active);
}

// ShowAll spreads 5000 epochs over 1024 bins, so a click moves the cursor to the first epoch of
// the clicked bin, bins.edges[i].
TEST_F(GraphsWindow, ClicksMoveTheCursorToTheBinAndTheRightButtonAddsAMarker) {
  Open({Measured(5000), Measured(5000, 200)});
  model->Run(GraphsCommand::ShowAll);  // 5000 epochs in 1024 bins
  model->ClickSeries(0, 10, false);
  EXPECT_EQ(State().cursorOffset, State().bins.edges[10]);
  // Chart 2's type 200 is drawn as pairs, two points per bin, so point 21 lies in bin 21 / 2 = 10.
  // The right button also drops a marker there.
  model->ClickSeries(1, 21, true);  // a pair line: point 21 is bin 10
  EXPECT_EQ(State().cursorOffset, State().bins.edges[10]);
  EXPECT_EQ(State().markerEpochs[0], State().bins.edges[10]);
  model->ClickSeries(0, -1, false);  // nothing under the mouse
  EXPECT_EQ(State().cursorOffset, State().bins.edges[10]);
  model->ClickBackground(1, 3);  // Chart2 takes no background clicks
  EXPECT_EQ(State().cursorOffset, State().bins.edges[10]);
  model->ClickBackground(0, 3);
  EXPECT_EQ(State().cursorOffset, State().bins.edges[3]);
}

// A click with no point under the mouse (index -1) changes nothing, whatever the button,
// and whether it landed on the series or on the background of Chart1.
TEST_F(GraphsWindow, AClickOnNoPointLeavesTheCursorAndTheMarkers) {
  enum Where { Series, Background };
  struct Case {
    std::uint16_t type;  // of channel 0, the one Chart1 shows
    Where where;
    bool rightButton;
  };
  // Types 8, 200, 281 and 17 cover charts drawn in different ways; 281 and 17 are not tried with a
  // left click on the series.
  const Case cases[] = {
      {8, Series, false},   {8, Series, true},   {8, Background, false},
      {200, Series, false}, {200, Series, true}, {200, Background, false},
      {281, Series, true},  {281, Background, false}, {17, Series, true},
      {17, Background, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.where == Series ? " series" : " background")
                                    << (c.rightButton ? " right" : " left"));
    Open({Measured(5000, c.type)});
    model->Run(GraphsCommand::ShowAll);
    // Seven steps and a marker put marker 0 on epoch 7, and the step after leaves the cursor on 8,
    // so every value checked below is one the click could change.
    for (int i = 0; i < 7; ++i) model->Run(GraphsCommand::CursorRight);
    model->Run(GraphsCommand::InsertMarker);
    model->Run(GraphsCommand::CursorRight);
    const std::int32_t cursor = State().cursorOffset;
    const auto markers = State().markerEpochs;
    const ShapeLine cursorLine = view.charts[0].cursor;
    ASSERT_GT(cursor, 0);
    ASSERT_NE(markers[0], kNoMarker);

    if (c.where == Series) model->ClickSeries(0, -1, c.rightButton);
    else model->ClickBackground(0, -1);
    EXPECT_EQ(State().cursorOffset, cursor);
    EXPECT_EQ(State().markerEpochs, markers);
    EXPECT_EQ(view.charts[0].cursor, cursorLine);
    // An inactive second marker shows that a right click with no point added no marker.
    EXPECT_FALSE(view.charts[0].markers[1].active);
  }
}

// The type-6 two-state channel becomes the event chart in slot 1, and that shows the event
// buttons. Its only event is at epoch 990.
TEST_F(GraphsWindow, EventSearchFindsTheEventOnTheLastPageAndPutsTheCursorOnIt) {
  std::vector<float> events(1000, 0.0f);
  events[990] = 1.0f;
  Open({Measured(1000), TwoState(events, 6)});
  EXPECT_EQ(State().eventSlot, 1);
  EXPECT_TRUE(view.layout.eventButtonsShown);
  model->Run(GraphsCommand::SearchForwardForEvent);
  // The page cannot start at 990 and still fit 128 epochs, so it starts at 1000 - 128 = 872 and
  // the cursor goes to offset 990 - 872 = 118.
  EXPECT_EQ(State().pageStart, 872);
  EXPECT_EQ(State().cursorOffset, 118);
  EXPECT_EQ(view.charts[1].foot, "Event");

  // No event lies after 990, so the second search shows this message and leaves the page where it
  // was.
  ui.expectMessage("Event not found");
  model->Run(GraphsCommand::SearchForwardForEvent);
  EXPECT_EQ(State().pageStart, 872);
}

// With no event chart the search returns before it touches the view.
TEST_F(GraphsWindow, EventSearchWithoutAnEventChartDoesNothing) {
  Open({Measured(1000)});
  view.Forget();
  model->Run(GraphsCommand::SearchBackForEvent);
  EXPECT_TRUE(view.calls.empty());
}

// The temporary directory and SaveSpy are checked at the end: scaling, halving and offset
// subtraction must neither save nor leave files there.
TEST_F(GraphsWindow, ScaleButtonsChangeTheRecordingInMemoryOnly) {
  test::ScopedTempDir dir;
  SaveSpy services;
  setAppServices(&services);
  Open({Measured(1000), {8, std::vector<float>(1000, 1.5f), 2.0f}});
  // Up doubles the header's display maximum, 100 to 200, and the left axis and the cursor line's
  // top follow it.
  model->Scale(0, ScaleDirection::Up);
  EXPECT_EQ(recording->channels[0].header.displayMax, 200.0f);
  EXPECT_EQ(view.charts[0].axes.leftMax, 200.0);
  EXPECT_EQ(view.charts[0].cursor.y1, 200.0);

  // Halving to 1.0 does not turn a measured chart into a two-state one.
  model->Scale(1, ScaleDirection::Down);
  EXPECT_EQ(recording->channels[1].header.displayMax, 1.0f);
  model->Run(GraphsCommand::PageForward);
  EXPECT_EQ(view.charts[1].points.y[0], 1.5);
  EXPECT_EQ(view.charts[1].foot, "Cursor Value =>  1.50");

  // subtractTypeOffsets is a hook on the model; Ctrl+Left must call it once with the window's own
  // recording and then recompute the page.
  int offsets = 0;
  model->subtractTypeOffsets = [&](CKVXDataManager& changed) {
    EXPECT_EQ(&changed, recording.get());
    ++offsets;
  };
  view.Forget();
  model->KeyDown(GraphsKey::Left, false, true);
  EXPECT_EQ(offsets, 1);
  EXPECT_EQ(view.CallOrder().front(), "SetAxes");  // the page is recomputed

  setAppServices(nullptr);
  EXPECT_EQ(services.saves, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// With no hook installed, Ctrl+Left is still consumed, yet it makes no view call.
TEST_F(GraphsWindow, OffsetSubtractionDoesNothingUntilInstalled) {
  Open({Measured(1000)});
  view.Forget();
  EXPECT_TRUE(model->KeyDown(GraphsKey::Left, false, true));
  EXPECT_TRUE(view.calls.empty());
}

// A two-state chart, a type-15 channel with a display maximum of 4096 and a chart index with no
// channel behind it are each left alone by Scale.
TEST_F(GraphsWindow, ScaleButtonsActOnlyOnMeasuredLinearCharts) {
  Open({TwoState(std::vector<float>(100, 0.0f)),
        {15, Ramp(100), 4096.0f}});
  model->Scale(0, ScaleDirection::Up);
  model->Scale(1, ScaleDirection::Up);
  model->Scale(7, ScaleDirection::Up);  // no channel there
  EXPECT_EQ(recording->channels[0].header.displayMax, 1.0f);
  EXPECT_EQ(recording->channels[1].header.displayMax, 4096.0f);
}

// Type 15 with a display maximum of 4096 is drawn on a logarithmic axis that goes up to 5000. Type
// 65 with a display maximum of 80000 also keeps only its own top label, and logAxisMax takes the
// larger maximum.
TEST_F(GraphsWindow, LogarithmicAxesKeepTheLabelsOfTheirOwnMaximum) {
  Open({{15, Ramp(100), 4096.0f},
        {65, Ramp(100), 80000.0f},
        Measured(100)});
  EXPECT_EQ(view.charts[0].axes.leftMax, 5000.0);
  EXPECT_TRUE(view.charts[0].axes.logarithmic);
  // The third argument is the decimal separator, so "1.000" with ',' is read as one thousand and
  // kept, while "100" is dropped.
  EXPECT_EQ(model->LeftAxisLabel(0, "5,000", '.'), "5,000");
  EXPECT_EQ(model->LeftAxisLabel(0, "1.000", ','), "1.000");
  EXPECT_EQ(model->LeftAxisLabel(0, "100", '.'), "");
  EXPECT_EQ(model->LeftAxisLabel(1, "80,000", '.'), "80,000");
  EXPECT_EQ(model->LeftAxisLabel(1, "5,000", '.'), "");
  EXPECT_EQ(model->LeftAxisLabel(2, "50", '.'), "50");  // a linear axis keeps every label
  EXPECT_EQ(State().logAxisMax, 80000.0f);
}

// Type 150 starts hidden and chart 1 moves up to the top. The unlock takes effect only when the
// graph is rebuilt by ResetGraph.
TEST_F(GraphsWindow, HiddenTypeStaysHiddenUntilUnlocked) {
  Open({Measured(100, 150), Measured(100)});
  EXPECT_FALSE(view.layout.charts[0].shown);
  EXPECT_EQ(view.layout.charts[1].top, 0);
  HiddenTypesUnlocked = 1;
  model->Run(GraphsCommand::ResetGraph);
  EXPECT_TRUE(view.layout.charts[0].shown);
}

// Three steps first, so the test can show that the toggle keeps the cursor. The image index flips
// between kLineModeImage and kBarModeImage.
TEST_F(GraphsWindow, ToggleBarLineSwitchesMeasuredChartsAndTheButtonImage) {
  Open({Measured(1000), TwoState(std::vector<float>(1000, 0.0f), 6)});
  for (int i = 0; i < 3; ++i) model->Run(GraphsCommand::CursorRight);
  model->Run(GraphsCommand::ToggleBarLine);
  EXPECT_EQ(view.barModeImage, kLineModeImage);
  EXPECT_EQ(view.charts[0].points.kind, SeriesKind::Line);
  EXPECT_EQ(view.charts[1].points.kind, SeriesKind::Bar);  // events stay bars
  EXPECT_EQ(State().cursorOffset, 3);
  model->Run(GraphsCommand::ToggleBarLine);
  EXPECT_EQ(view.barModeImage, kBarModeImage);
  EXPECT_EQ(view.charts[0].points.kind, SeriesKind::Bar);
}

// ShowAll and the line mode are both undone by Ctrl+R: back to the first page of 128 epochs in bar
// mode.
TEST_F(GraphsWindow, ResetGraphStartsAfresh) {
  Open({Measured(1000)});
  model->Run(GraphsCommand::ShowAll);
  model->Run(GraphsCommand::ToggleBarLine);
  model->KeyDown(GraphsKey::R, false, true);
  EXPECT_EQ(State().pageStart, 0);
  EXPECT_EQ(State().pageLength, 128);
  EXPECT_TRUE(State().barMode);
}

// KeyDown returns false for F1 and for an unmapped key, so both pass on to the window. F1 still
// opens the help file with context 100 first.
TEST_F(GraphsWindow, F1OpensTheHelpAndPassesTheKeyOn) {
  Open({Measured(100)});
  EXPECT_FALSE(model->KeyDown(GraphsKey::F1, false, false));
  EXPECT_EQ(view.help, "quipu.hlp#100");
  EXPECT_FALSE(model->KeyDown(GraphsKey::Other, false, false));
}

}  // namespace
}  // namespace lt
