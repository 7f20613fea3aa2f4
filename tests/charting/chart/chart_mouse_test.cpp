// The chart and the mouse: clicked parts, click events, tools, zoom by dragging,
// panning, the wheel and zoom by percentage. The chart is 2D without axes or legend
// unless a test says otherwise: its plotting area is (13, 13, 387, 287).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"

namespace lt::test {
namespace {

// Each test starts from a flat chart with no axes or legend drawn and one series whose hit test
// gives -1 outside point 2's box, so the rest of the plot counts as background.
class ChartMouse : public ::testing::Test {
protected:
  ChartMouse() {
    chart.SetView3D(false);
    chart.SetAxisVisible(false);
    chart.Legend().SetVisible(false);
    series = chart.AddLogSeries("A", {0, 10, 20, 30, 40});
    // Point 2 covers a 10 x 10 box around (150, 150).
    series->HitTest = [](int X, int Y) { return X >= 145 && X <= 155 && Y >= 145 && Y <= 155 ? 2 : -1; };
    // Paints once before any test, so the axes hold scales before the tests convert pixels with
    // CalcPosPoint or hit-test parts.
    chart.Paint();
  }

  // Press and release at one point with no move in between, so the mouse never travels and a zoom
  // started by the press cannot pass the drag threshold.
  void Click(TMouseButton Button, int X, int Y, TShiftState Shift = 0) {
    chart.MouseDown(Button, Shift, X, Y);
    chart.MouseUp(Button, Shift, X, Y);
  }
  // Sends a single move to the end point, so the zoom rectangle or the pan is judged from From and
  // To alone.
  void Drag(TMouseButton Button, TPoint From, TPoint To) {
    chart.MouseDown(Button, 0, From.X, From.Y);
    chart.MouseMove(0, To.X, To.Y);
    chart.MouseUp(Button, 0, To.X, To.Y);
  }
  // Snapshot of the two default axes' ranges. The defaulted == compares the doubles exactly, which
  // works because the expected values are built with CalcPosPoint rather than written as literals.
  struct Scales {
    double bottomMin, bottomMax, leftMin, leftMax;
    friend bool operator==(const Scales&, const Scales&) = default;
  };
  Scales Now() {
    return {chart.BottomAxis()->Minimum(), chart.BottomAxis()->Maximum(), chart.LeftAxis()->Minimum(),
            chart.LeftAxis()->Maximum()};
  }

  PaintedChart chart;
  LogSeries* series = nullptr;
  // Records handler calls in the order they run, so a test checks both which handlers ran and
  // their order.
  std::vector<std::string> heard;
};

TEST_F(ChartMouse, APointClickRunsTheSeriesThenTheChartHandler) {
  series->OnClick = [&](TChartSeries*, int ValueIndex, TMouseButton, TShiftState, int, int) {
    heard.push_back("series " + std::to_string(ValueIndex));
  };
  chart.OnClickSeries = [&](TCustomChart*, TChartSeries* Series, int ValueIndex, TMouseButton, TShiftState, int X,
                            int Y) {
    heard.push_back("chart " + Series->Name() + " " + std::to_string(ValueIndex) + " at " + std::to_string(X) + "," +
                    std::to_string(Y));
  };
  chart.OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { heard.push_back("background"); };
  // A press inside the box around (150, 150): the series handler runs before the chart's, and the
  // background handler, set only to be caught out, is not called.
  chart.MouseDown(mbLeft, 0, 150, 151);
  EXPECT_EQ(heard, (std::vector<std::string>{"series 2", "chart A 2 at 150,151"}));
  EXPECT_FALSE(chart.Zoom().Active);  // the handler left CancelMouse set
  // Handlers see CancelMouse set, but by the time MouseDown returns the flag is clear again.
  EXPECT_FALSE(chart.CancelMouse);
  chart.MouseUp(mbLeft, 0, 150, 151);

  // A handler that clears CancelMouse lets the click start a zoom drag.
  heard.clear();
  chart.OnClickSeries = [&](TCustomChart* Sender, TChartSeries*, int, TMouseButton, TShiftState, int, int) {
    Sender->CancelMouse = false;
  };
  chart.MouseDown(mbLeft, 0, 150, 151);
  EXPECT_TRUE(chart.Zoom().Active);
  // Only the series handler records anything now, because the replacement chart handler only
  // clears the flag.
  EXPECT_EQ(heard, std::vector<std::string>{"series 2"});
  chart.MouseUp(mbLeft, 0, 150, 151);
  EXPECT_FALSE(chart.Zoom().Active);
}

TEST_F(ChartMouse, ADoubleClickRunsTheSeriesDoubleClickHandler) {
  series->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { heard.push_back("click"); };
  series->OnDblClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { heard.push_back("double"); };
  chart.Zoom().Allow = false;
  // With zoom off neither press starts a drag. The ssDouble press reaches only OnDblClick and the
  // plain press only OnClick, so exactly two entries are heard.
  Click(mbLeft, 150, 150, ssDouble);
  Click(mbLeft, 150, 150);
  EXPECT_EQ(heard, (std::vector<std::string>{"double", "click"}));
}

TEST_F(ChartMouse, TheBackgroundHandlerDecidesWhetherTheClickGoesOn) {
  int backgrounds = 0;
  bool cancelled = false;
  chart.OnClickBackground = [&](TCustomChart* Sender, TMouseButton, TShiftState, int, int) {
    ++backgrounds;
    // Captures the flag as the handler sees it, which shows the chart sets CancelMouse before it
    // calls the handler.
    cancelled = Sender->CancelMouse;
  };
  chart.MouseDown(mbLeft, 0, 100, 100);
  EXPECT_EQ(backgrounds, 1);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(chart.Zoom().Active);
  chart.MouseUp(mbLeft, 0, 100, 100);

  // Cleared: the zoom drag starts and takes the click.
  backgrounds = 0;
  chart.OnClickBackground = [&](TCustomChart* Sender, TMouseButton, TShiftState, int, int) {
    ++backgrounds;
    Sender->CancelMouse = false;
  };
  chart.MouseDown(mbLeft, 0, 100, 100);
  EXPECT_EQ(backgrounds, 1);
  EXPECT_TRUE(chart.Zoom().Active);
  chart.MouseUp(mbLeft, 0, 100, 100);

  // Neither the handler nor a drag takes it: the background step runs again.
  backgrounds = 0;
  chart.Zoom().Allow = false;
  chart.AllowPanning = pmNone;
  // With zoom and panning both off, nothing takes the press once the handler clears the flag, so a
  // single MouseDown calls the background handler twice.
  chart.MouseDown(mbLeft, 0, 100, 100);
  EXPECT_EQ(backgrounds, 2);
}

TEST_F(ChartMouse, ClickedPartsInTheirOrder) {
  chart.Title().SetCaption("Hello");
  chart.SetAxisVisible(true);
  chart.Legend().SetVisible(true);
  chart.AddLogSeries("B", {1, 2});
  chart.Paint();
  const TRect title = chart.Title().ShapeBounds;
  const TRect legend = chart.Legend().ShapeBounds;
  // Two pixels below the top of the second legend row, so the point falls inside that row.
  const int secondItem = chart.Legend().Items().Get(1).Top + 2;
  struct Case {
    TPoint at;
    TChartClickedPartStyle part;
    int index;
  };
  // Each point stands alone: point 2's box, just inside the title, the second legend row, three
  // pixels below the plot area where the bottom axis labels sit, open plot area, and a corner
  // outside every part. The index is -1 everywhere except on the series and the legend row.
  const Case cases[] = {
      {{150, 150}, cpSeries, 2},
      {{title.Left + 2, title.Top + 2}, cpTitle, -1},
      {{legend.Left + 5, secondItem}, cpLegend, 1},
      {{chart.ChartRect.Left + 5, chart.ChartRect.Bottom + 3}, cpAxis, -1},  // the bottom axis' labels
      {{200, 200}, cpChartRect, -1},
      {{2, 2}, cpNone, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.X) + "," + std::to_string(c.at.Y));
    TChartClickedPart part;
    chart.CalcClickedPart(c.at, part);
    EXPECT_EQ(part.Part, c.part);
    EXPECT_EQ(part.PointIndex, c.index);
  }
  TChartClickedPart axis;
  chart.CalcClickedPart({chart.ChartRect.Left + 5, chart.ChartRect.Bottom + 3}, axis);
  // The axis case also names which axis was hit.
  EXPECT_EQ(axis.AAxis, chart.BottomAxis());

  TChartTitle* clicked = nullptr;
  chart.OnClickTitle = [&](TCustomChart*, TChartTitle* ATitle, TMouseButton, TShiftState, int, int) {
    clicked = ATitle;
  };
  // A real click on the title reaches OnClickTitle with the chart's own title object.
  Click(mbLeft, title.Left + 2, title.Top + 2);
  EXPECT_EQ(clicked, &chart.Title());
}

TEST_F(ChartMouse, SeriesWithoutClickHandlersAreNotNeeded) {
  // With true, the series counts only when some click handler would take it. None is set yet, so
  // the point falls through to the plot area; with false the series is found anyway.
  TChartClickedPart part = chart.CalcNeedClickedPart({150, 150}, true);
  EXPECT_EQ(part.Part, cpChartRect);
  part = chart.CalcNeedClickedPart({150, 150}, false);
  EXPECT_EQ(part.Part, cpSeries);
  EXPECT_EQ(part.ASeries, series);
  chart.OnClickSeries = [](TCustomChart*, TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
  // A chart-level OnClickSeries, even an empty one, is enough to make the series needed.
  EXPECT_EQ(chart.CalcNeedClickedPart({150, 150}, true).Part, cpSeries);
}

TEST_F(ChartMouse, AClickOutsideEveryPartIsABackgroundClick) {
  int backgrounds = 0;
  chart.OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++backgrounds; };
  // (3, 3) lies outside the plot area, which starts at 13, and outside every other part, yet the
  // background handler still runs once.
  Click(mbLeft, 3, 3);
  EXPECT_EQ(backgrounds, 1);
}

TEST_F(ChartMouse, ZoomDragsInAndUndoesOut) {
  const Scales before = Now();
  Drag(mbLeft, {100, 100}, {116, 116});  // 16 pixels: not more than MinimumPixels
  // A drag no longer than the threshold leaves both the scales and the zoomed flag alone.
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(chart.Zoomed);

  // Pixel y grows downward, so pixel 100 gives the top value and 200 the bottom; that is why the
  // expected left range is (bottom, top).
  const double left = chart.BottomAxis()->CalcPosPoint(100);
  const double right = chart.BottomAxis()->CalcPosPoint(200);
  const double top = chart.LeftAxis()->CalcPosPoint(100);
  const double bottom = chart.LeftAxis()->CalcPosPoint(200);
  int zooms = 0;
  chart.OnZoom = [&](TObject*) { ++zooms; };
  Drag(mbLeft, {100, 100}, {200, 200});
  EXPECT_TRUE(chart.Zoomed);
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(Now(), (Scales{left, right, bottom, top}));
  chart.Paint();

  // Starts from the scales of the first zoom, so the result differs from that zoom as well as from
  // the start.
  Drag(mbLeft, {150, 150}, {250, 250});  // a second zoom
  EXPECT_NE(Now(), before);
  int undos = 0;
  chart.OnUndoZoom = [&](TObject*) { ++undos; };
  Drag(mbLeft, {250, 250}, {150, 150});  // up and left: back to before the first zoom
  // One undo drops both zooms at once and returns the axes to automatic scaling.
  EXPECT_EQ(undos, 1);
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(chart.Zoomed);
  EXPECT_TRUE(chart.BottomAxis()->Automatic());

  chart.Paint();
  // With UpLeftZooms an up-left drag zooms like a down-right one over the same rectangle (100,
  // 100)-(200, 200), so it gives the scales of the first zoom.
  chart.Zoom().UpLeftZooms = true;
  Drag(mbLeft, {200, 200}, {100, 100});
  EXPECT_EQ(Now(), (Scales{left, right, bottom, top}));
}

TEST_F(ChartMouse, ZoomDirectionKeepsTheOtherAxes) {
  // Horizontal zoom: the 5-pixel vertical extent does not stop the zoom, and the left axis keeps
  // its range.
  chart.Zoom().Direction = tzdHorizontal;
  const Scales before = Now();
  const double left = chart.BottomAxis()->CalcPosPoint(100);
  const double right = chart.BottomAxis()->CalcPosPoint(200);
  Drag(mbLeft, {100, 100}, {200, 105});  // only the horizontal extent counts
  EXPECT_EQ(Now(), (Scales{left, right, before.leftMin, before.leftMax}));
  chart.Paint();

  // Vertical zoom changes only the left axis. The bottom axis keeps the range from the horizontal
  // zoom above, hence left and right in the expectation.
  chart.Zoom().Direction = tzdVertical;
  const double bottom = chart.LeftAxis()->CalcPosPoint(200);
  const double top = chart.LeftAxis()->CalcPosPoint(100);
  Drag(mbLeft, {100, 100}, {105, 200});
  EXPECT_EQ(Now(), (Scales{left, right, bottom, top}));
}

TEST_F(ChartMouse, ZoomByPercent) {
  const Scales before = Now();
  // 100 % changes no range but still counts as a zoom and saves the scales, so undoing it puts the
  // bottom axis back to automatic.
  chart.ZoomPercent(100);
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(chart.Zoomed);
  chart.UndoZoom();
  EXPECT_TRUE(chart.BottomAxis()->Automatic());  // the scales had been saved

  // The expected shifts imply a bottom range of 4 and a left range of 40, so 10 % takes 0.4 and 4
  // off each end.
  chart.ZoomPercent(110);
  // 10 % of each range off both ends.
  EXPECT_NEAR(chart.BottomAxis()->Minimum(), before.bottomMin + 0.4, 1e-9);
  EXPECT_NEAR(chart.BottomAxis()->Maximum(), before.bottomMax - 0.4, 1e-9);
  EXPECT_NEAR(chart.LeftAxis()->Minimum(), before.leftMin + 4, 1e-9);
  EXPECT_NEAR(chart.LeftAxis()->Maximum(), before.leftMax - 4, 1e-9);
}

TEST_F(ChartMouse, PanningMovesTheAxesWithTheMouse) {
  const Scales before = Now();
  // The bottom value at pixel 200 minus the value at 210 is negative. Subtracting it raises both
  // ends, so the data follows the mouse as it moves left.
  const double step = chart.BottomAxis()->CalcPosPoint(200) - chart.BottomAxis()->CalcPosPoint(210);
  int scrolls = 0;
  chart.OnScroll = [&](TObject*) { ++scrolls; };
  chart.MouseDown(mbRight, 0, 210, 150);
  EXPECT_TRUE(chart.Panning().Active);
  chart.MouseMove(0, 200, 150);  // ten pixels left: the data follows
  // One move raises one OnScroll.
  EXPECT_EQ(scrolls, 1);
  EXPECT_NEAR(chart.BottomAxis()->Minimum(), before.bottomMin - step, 1e-9);
  EXPECT_NEAR(chart.BottomAxis()->Maximum(), before.bottomMax - step, 1e-9);
  EXPECT_EQ(chart.LeftAxis()->Minimum(), before.leftMin);  // no vertical move
  chart.MouseMove(0, 5, 150);  // out of the chart rectangle: panning ends
  EXPECT_FALSE(chart.Panning().Active);
  chart.MouseUp(mbRight, 0, 5, 150);
  // UndoZoom also restores scales that panning changed.
  chart.UndoZoom();
  EXPECT_EQ(Now(), before);

  // OnAllowScroll vetoes every axis, so the pan changes nothing and raises no further OnScroll.
  chart.OnAllowScroll = [](TChartAxis*, double&, double&, bool& Allow) { Allow = false; };
  chart.MouseDown(mbRight, 0, 210, 150);
  chart.MouseMove(0, 200, 160);
  chart.MouseUp(mbRight, 0, 200, 160);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(scrolls, 1);

  chart.OnAllowScroll = nullptr;
  // pmVertical: a diagonal drag moves only the left axis.
  chart.AllowPanning = pmVertical;
  chart.MouseDown(mbRight, 0, 210, 150);
  chart.MouseMove(0, 200, 160);
  chart.MouseUp(mbRight, 0, 200, 160);
  EXPECT_EQ(chart.BottomAxis()->Minimum(), before.bottomMin);
  EXPECT_NE(chart.LeftAxis()->Minimum(), before.leftMin);
}

TEST_F(ChartMouse, TheWheelScrollsTheVerticalAxes) {
  const Scales before = Now();
  chart.DoMouseWheel(0, -120, {100, 100});  // one step toward the user
  EXPECT_NEAR(chart.LeftAxis()->Minimum(), before.leftMin + 1.2, 1e-9);  // 3 % of 40
  EXPECT_NEAR(chart.LeftAxis()->Maximum(), before.leftMax + 1.2, 1e-9);
  // The wheel leaves the bottom axis alone.
  EXPECT_EQ(chart.BottomAxis()->Minimum(), before.bottomMin);
  chart.DoMouseWheel(0, 60, {100, 100});  // half a step: nothing yet
  EXPECT_NEAR(chart.LeftAxis()->Minimum(), before.leftMin + 1.2, 1e-9);
  // The second half step completes a full step of +120, which scrolls back to the start.
  chart.DoMouseWheel(0, 60, {100, 100});
  EXPECT_NEAR(chart.LeftAxis()->Minimum(), before.leftMin, 1e-9);

  // Once panning is limited to horizontal, the wheel no longer scrolls the vertical axes.
  chart.AllowPanning = pmHorizontal;
  const double now = chart.LeftAxis()->Minimum();
  chart.DoMouseWheel(0, -120, {100, 100});
  EXPECT_EQ(chart.LeftAxis()->Minimum(), now);
}

// A tool that hears the mouse and may stop the chart's own handling.
class MouseTool : public TVodCustomTool {
public:
  explicit MouseTool(TComponent* AOwner) : TVodCustomTool(AOwner) {}
  // Each event the tool receives, with the event's number and, for the wheel, its delta.
  std::vector<std::string> Heard;
  bool Cancel = false;
  // Records the event and, when Cancel is set, raises the chart's CancelMouse, so the chart skips
  // its own handling of this press.
  void ChartMouseEvent(TChartMouseEvent Event, TMouseButton, TShiftState, int, int) override {
    Heard.push_back("mouse " + std::to_string(Event));
    if (Cancel) ParentPanel()->CancelMouse = true;
  }
  void WheelMouseEvent(TWheelMouseEvent Event, int Delta, int, int) override {
    Heard.push_back("wheel " + std::to_string(Event) + " " + std::to_string(Delta));
  }
};

TEST_F(ChartMouse, ToolsHearTheMouseFirst) {
  auto* tool = chart.Tools().Add<MouseTool>();
  int backgrounds = 0;
  chart.OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++backgrounds; };
  tool->Cancel = true;
  // With Cancel set the press stops at the tool: no background click, and the chart clears the
  // flag again before it returns.
  chart.MouseDown(mbLeft, 0, 100, 100);
  EXPECT_EQ(backgrounds, 0);
  EXPECT_FALSE(chart.CancelMouse);
  tool->Cancel = false;
  chart.MouseUp(mbLeft, 0, 100, 100);
  Click(mbLeft, 100, 100);
  EXPECT_EQ(backgrounds, 1);
  chart.DoMouseWheel(0, -120, {100, 100});
  // The tool hears the cancelled press and its release, then the full click, then two wheel events
  // from the one wheel call, the first with delta 0.
  EXPECT_EQ(tool->Heard, (std::vector<std::string>{"mouse 0", "mouse 2", "mouse 0", "mouse 2", "wheel 0 0",
                                                    "wheel 1 -120"}));
}

TEST_F(ChartMouse, LegendCheckBoxesSwitchSeries) {
  chart.Legend().SetVisible(true);
  chart.Legend().SetCheckBoxes(true);
  LogSeries* b = chart.AddLogSeries("B", {1});
  LogSeries* c = chart.AddLogSeries("C", {1});
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  auto itemAt = [&](int Index) { return TPoint{legend.ShapeBounds.Left + 5, legend.Items().Get(Index).Top + 2}; };
  // Clicked maps a point to a legend row index, and gives -1 below the last row inside the frame
  // and to the left of the frame.
  EXPECT_EQ(legend.Clicked(itemAt(1).X, itemAt(1).Y), 1);
  EXPECT_EQ(legend.Clicked(itemAt(1).X, legend.ShapeBounds.Bottom - 1), -1);  // below the rows
  EXPECT_EQ(legend.Clicked(legend.ShapeBounds.Left - 1, itemAt(1).Y), -1);

  // A click on a check-box row switches that series off, and a second click switches it on again.
  Click(mbLeft, itemAt(1).X, itemAt(1).Y);
  EXPECT_FALSE(b->Active());
  Click(mbLeft, itemAt(1).X, itemAt(1).Y);
  EXPECT_TRUE(b->Active());

  legend.SetCheckBoxesStyle(cbsRadio);  // only the first stays active
  EXPECT_TRUE(series->Active());
  EXPECT_FALSE(b->Active());
  EXPECT_FALSE(c->Active());
  // In radio style, clicking the third row makes C the only active series.
  Click(mbLeft, itemAt(2).X, itemAt(2).Y);
  EXPECT_FALSE(series->Active());
  EXPECT_FALSE(b->Active());
  EXPECT_TRUE(c->Active());

  int legendClicks = 0;
  chart.OnClickLegend = [&](TCustomChart*, TMouseButton, TShiftState, int, int) { ++legendClicks; };
  // A click on a legend row also raises OnClickLegend.
  Click(mbLeft, itemAt(0).X, itemAt(0).Y);
  EXPECT_EQ(legendClicks, 1);
}

TEST_F(ChartMouse, AHorizontalLegendAnswersByColumn) {
  chart.Legend().SetVisible(true);
  chart.Legend().SetAlignment(laBottom);
  chart.AddLogSeries("B", {1});
  chart.AddLogSeries("C", {1});
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  // At the bottom the three items share one row as three equal columns, so adding w steps one
  // column to the right.
  ASSERT_EQ(legend.Columns(), 3);
  const int w = (legend.ShapeBounds.Right - legend.ShapeBounds.Left) / 3;
  const int y = legend.Items().Get(0).Top + 2;
  const int x0 = legend.ShapeBounds.Left + 2;
  EXPECT_EQ(legend.Clicked(x0, y), 0);
  EXPECT_EQ(legend.Clicked(x0 + w + 2, y), 1);
  EXPECT_EQ(legend.Clicked(x0 + 2 * w + 2, y), 2);
  // Inverted reverses the item order: the first column now answers 2 and the last answers 0.
  legend.SetInverted(true);
  chart.Paint();
  EXPECT_EQ(legend.Clicked(x0, y), 2);
  EXPECT_EQ(legend.Clicked(x0 + 2 * w + 2, y), 0);
}

}  // namespace
}  // namespace lt::test
