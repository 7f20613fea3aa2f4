/*
 * Drives the chart window. GraphsModel holds the recording, the view and a GraphsState, and turns
 * commands, keys, clicks and resizes into calls on the view. Build resets the state and binds
 * channels to chart slots; LayoutCharts then places the charts, and RecountPages recomputes bins,
 * axes, series, cursor and page count. Commands return a Refresh, and Apply maps it onto the
 * matching redraw. Build sets the state_ and geometry_ that the other methods read.
 */
#include "app/graphs/graphs_model.h"

#include <algorithm>
#include <span>

#include "app/graphs/chart_times.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

bool CountsSamples(std::uint16_t firstType) { return firstType == 281 || firstType == 282; }

// Page lengths of the first page: sample-counting recordings start with a longer one.
std::int32_t FirstPageLength(std::uint16_t firstType, std::int32_t epochs) {
  std::int32_t length = kFirstPagePoints;
  if (firstType == 282) length = 3000;
  if (firstType == 281) length = 600;
  return std::min(length, epochs);
}

// Point clicks reach Chart1 .. Chart10, background clicks Chart1, Chart15 and Chart20.
constexpr int kChartsTakingPointClicks = 10;
bool TakesBackgroundClicks(int chart) { return chart == 0 || chart == 14 || chart == 19; }

}  // namespace

GraphsModel::GraphsModel(CKVXDataManager& recording, GraphsView& view) : recording_(recording), view_(view) {}

bool GraphsModel::CanChart(const CKVXDataManager& recording) {
  if (RecordingEpochs(recording) < 1) {
    MessageDlg("Zidiravez is empty", MessageKind::Warning);
    return false;
  }
  // Only the first channel is checked, because the time texts take their epoch length from it.
  if (recording.channels[0].header.epochLength == 0) {
    MessageDlg("The recording's epoch length is 0, so its times cannot be charted.", MessageKind::Warning);
    return false;
  }
  return true;
}

void GraphsModel::Build(const ViewGeometry& geometry) {
  geometry_ = geometry;
  // A fresh GraphsState drops markers, cursor and page position; ResetGraph relies on this by
  // calling Build.
  state_ = GraphsState{};
  view_.SetBarModeImage(kBarModeImage);
  state_.bins.pointsPerPage = kFirstPagePoints;
  state_.shownFlags.fill(1);
  state_.printFlags.fill(1);
  state_.epochs = RecordingEpochs(recording_);
  const std::uint16_t firstType = recording_.channels[0].header.type;
  state_.pageLength = FirstPageLength(firstType, state_.epochs);
  // Fast export is offered only for types 281 and 282.
  state_.fastExportEnabled = CountsSamples(firstType);
  // Channels must be bound before LayoutCharts, which builds its entries from the slots.
  BindChannelsToSlots(state_, recording_);
  LayoutCharts();
}

void GraphsModel::Resize(const ViewGeometry& geometry) {
  // Unchanged geometry skips the relayout, which would otherwise reset the axes and clear both
  // markers.
  if (geometry == geometry_) return;
  geometry_ = geometry;
  if (state_.epochs > 0) LayoutCharts();
}

void GraphsModel::LayoutCharts() {
  // Every slot's axes are cleared and every chart is reset, visible or not, so a chart no longer
  // shown keeps no old axes.
  for (ChartSlot& slot : state_.chartSlots) {
    slot.axes = AxesSetup{};
    view_.ResetChart(slot.chart);
  }
  RebuildVisibleSlots(state_);
  std::vector<LayoutEntry> entries;
  for (int chart : state_.visible) {
    const ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
    entries.push_back({chart, ChannelOf(slot).header.type, slot.numeric, slot.logarithmic});
  }
  // Qualified to call the free layout function rather than this method.
  const ChartLayout layout = lt::LayoutCharts(entries, geometry_, HiddenTypesUnlocked != 0);
  state_.eventSlot = layout.eventSlot;
  view_.PlaceCharts(layout);
  SetChartAxes(AxesPass::Layout);
  // A new layout drops both markers before their shapes are placed.
  ClearMarkers(state_);
  PositionMarkerShapes();
  // The page pass of SetChartAxes inside RecountPages overwrites the layout axes just set.
  RecountPages();
  ShowHeaderPanel();
}

void GraphsModel::RecountPages() {
  // Bins come first, because the axes, cursor shape, series and marker shapes that follow all read
  // them.
  state_.bins = ComputeBinEdges(state_.pageLength);
  SetChartAxes(AxesPass::Page);
  ClearChartSeries();
  // Each recount puts the cursor back on the first epoch of the page.
  state_.cursorOffset = 0;
  UpdateChartCursor();
  FillSeries();
  PositionMarkerShapes();
  CountPages(state_);
}

void GraphsModel::UpdateChartCursor() {
  view_.SetCursorTime(CursorTimeText());
  // Axes are set again before the cursor shapes, which take their left range from slot.axes.
  SetChartAxes(AxesPass::Page);
  // The cursor epoch is read once and shared by every visible chart's read-out.
  const std::int64_t e = CursorEpochOnPage(state_);
  for (int chart : state_.visible) {
    const ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
    view_.SetCursorShape(chart, CursorShape(state_.bins, state_.cursorOffset, slot.axes.leftMin, slot.axes.leftMax));
    const SlotReadout readout = ReadCursor(ChannelOf(slot), slot.numeric, e);
    view_.SetFoot(chart, readout.foot);
    view_.SetValueLabel(chart, readout.valueLabel);
  }
}

void GraphsModel::PositionMarkerShapes() {
  for (int chart : state_.visible) {
    const ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
    for (int m = 0; m < 2; ++m)
      view_.SetMarkerShape(chart, m,
                           MarkerShapeFor(state_.markerEpochs[std::size_t(m)], state_.pageStart, state_.pageLength,
                                          state_.bins, slot.axes.leftMax));
  }
}

void GraphsModel::Run(GraphsCommand command) {
  using C = GraphsCommand;
  switch (command) {
    case C::Beginning: return Apply(GoToBeginning(state_));
    case C::PageBack: return Apply(PageBack(state_));
    case C::PageForward: return Apply(PageForward(state_));
    case C::End: return Apply(GoToEnd(state_));
    case C::ShowDay: return Apply(ShowDay(state_, recording_.channels[0].header.epochLength));
    case C::ShowAll: return Apply(ShowAll(state_));
    case C::StartAtCursor: return Apply(StartAtCursor(state_));
    case C::ResetGraph: return Build(geometry_);
    case C::ZoomIn: return Apply(ZoomIn(state_));
    case C::ZoomOut: return Apply(ZoomOut(state_));
    case C::ToggleBarLine: return Apply(ToggleBarLine());
    case C::CursorLeft: return Apply(CursorLeft(state_));
    case C::CursorRight: return Apply(CursorRight(state_));
    case C::CursorRightFast: return Apply(CursorRightFast(state_));
    case C::JumpLeft: return;
    case C::JumpRight: return Apply(JumpRight(state_));
    case C::InsertMarker: return Apply(InsertMarker(state_));
    case C::DeleteMarker: return Apply(DeleteMarker(state_));
    case C::ClearMarkers: return Apply(ClearMarkers(state_));
    case C::ZoomOnMarkers: return Apply(ZoomOnMarkers(state_));
    case C::SearchBackForEvent: return Apply(SearchForEvent(SearchDirection::Back));
    case C::SearchForwardForEvent: return Apply(SearchForEvent(SearchDirection::Forward));
    case C::SubtractTypeOffsets:
      // The offset subtraction runs only when a handler is set; afterwards the pages are recounted
      // so the charts show the changed values.
      if (!subtractTypeOffsets) return;
      subtractTypeOffsets(recording_);
      return RecountPages();
    case C::Help: return view_.OpenHelp(kGraphsHelpFile, kGraphsHelpContext);
  }
}

bool GraphsModel::KeyDown(GraphsKey key, bool shift, bool ctrl) {
  const KeyAction action = KeyActionFor(key, shift, ctrl);
  if (action.command) Run(*action.command);
  return action.consumed;
}

void GraphsModel::ClickSeries(int chart, int pointIndex, bool rightButton) {
  if (chart < 0 || chart >= kChartsTakingPointClicks || VisiblePositionOf(state_, chart) < 0) return;
  const std::uint16_t type = ChannelOf(state_.chartSlots[std::size_t(chart)]).header.type;
  // The point index becomes a bin according to the channel's type; a click that leaves the cursor
  // where it was changes nothing, and a right click then drops no marker.
  if (CursorToBin(state_, BinOfPoint(type, pointIndex)) == Refresh::None) return;
  UpdateChartCursor();
  // A right click also drops a marker at the new cursor position.
  if (rightButton) Apply(InsertMarker(state_));
}

void GraphsModel::ClickBackground(int chart, int pointIndex) {
  if (!TakesBackgroundClicks(chart) || VisiblePositionOf(state_, chart) < 0) return;
  const std::uint16_t type = ChannelOf(state_.chartSlots[std::size_t(chart)]).header.type;
  Apply(CursorToBin(state_, BinOfPoint(type, pointIndex)));
}

void GraphsModel::Scale(int chart, ScaleDirection direction) {
  const int position = VisiblePositionOf(state_, chart);
  if (position < 0) return;
  const ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
  if (!slot.numeric || slot.logarithmic) return;  // such charts have no scale buttons
  // ApplyScaleButton gets the chart's visible position, not its chart index.
  ApplyScaleButton(recording_.channels[std::size_t(slot.channel)].header, position, direction);
  UpdateChartCursor();
}

std::string GraphsModel::LeftAxisLabel(int chart, const std::string& text, char decimalSeparator) const {
  if (chart < 0 || chart >= kChartCount) return text;
  const AxesSetup& axes = state_.chartSlots[std::size_t(chart)].axes;
  if (!axes.logarithmic) return text;
  const std::optional<double> value = AxisLabelNumber(text, decimalSeparator);
  // A label that cannot be read as a number is blanked too; with a maximum of 5000, only the 1000
  // and 5000 labels stay.
  return value && KeptLogLabel(static_cast<float>(axes.leftMax), *value) ? text : std::string();
}

void GraphsModel::Apply(Refresh refresh) {
  switch (refresh) {
    case Refresh::None: return;
    case Refresh::Markers: return PositionMarkerShapes();
    case Refresh::Cursor: return UpdateChartCursor();
    case Refresh::Pages: return RecountPages();
    case Refresh::PagesAtCursor:
      RecountPages();
      // RecountPages resets the cursor offset to 0, so CursorFromAbsolute runs after it, and the
      // cursor is redrawn last.
      CursorFromAbsolute(state_);
      return UpdateChartCursor();
  }
}

void GraphsModel::SetChartAxes(AxesPass pass) {
  for (int chart : state_.visible) {
    ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
    const ChannelHeader& header = ChannelOf(slot).header;
    slot.axes = pass == AxesPass::Layout ? AxesForLayout(header, slot.logarithmic, state_.pageLength)
                                         : AxesForPage(header, slot.logarithmic, state_.bins.pointsPerPage);
    // Only logarithmic charts set logAxisMax, and the last one in visible order wins; linear
    // charts keep their display maximum in axisMaximum.
    if (slot.logarithmic) state_.logAxisMax = static_cast<float>(slot.axes.leftMax);
    else slot.axisMaximum = header.displayMax;
    view_.SetAxes(chart, slot.axes);
  }
}

void GraphsModel::ClearChartSeries() {
  for (int chart : state_.visible)
    view_.ClearSeries(chart, FieldText(ChannelOf(state_.chartSlots[std::size_t(chart)]).header.description));
}

void GraphsModel::FillSeries() {
  // Bin labels are stored in binLabels_ and passed to every FillSlot, so all charts share one set
  // per page.
  binLabels_ = BinLabels(TimeBaseOf(recording_), state_.pageStart, state_.bins);
  for (int chart : state_.visible) {
    const ChartSlot& slot = state_.chartSlots[std::size_t(chart)];
    view_.SetSeriesPoints(
        chart, FillSlot(ChannelOf(slot), slot.numeric, state_.barMode, state_.pageStart, state_.bins, binLabels_));
  }
}

void GraphsModel::ShowHeaderPanel() {
  const HeaderTexts texts = MakeHeaderTexts(recording_, CursorTimeText());
  const HeaderLayout layout = LayoutHeaderPanel(texts, geometry_.headerClientWidth,
                                                [this](const std::string& text) { return view_.HeaderTextWidth(text); });
  view_.SetHeader(texts, layout);
}

Refresh GraphsModel::SearchForEvent(SearchDirection direction) {
  // No search without a placed event chart; eventSlot is a visible position and is checked against
  // the list before indexing.
  if (state_.eventSlot < 0 || state_.eventSlot >= int(state_.visible.size())) return Refresh::None;
  const ChannelRecord& events = ChannelOf(state_.chartSlots[std::size_t(state_.visible[std::size_t(state_.eventSlot)])]);
  // Only the epochs the channel holds are searched.
  return lt::SearchForEvent(state_, std::span<const float>(events.values.data(), events.HeldEpochs()), direction);
}

Refresh GraphsModel::ToggleBarLine() {
  const Refresh refresh = lt::ToggleBarLine(state_);
  // The button image follows the mode now in force, after the toggle.
  view_.SetBarModeImage(state_.barMode ? kBarModeImage : kLineModeImage);
  return refresh;
}

const ChannelRecord& GraphsModel::ChannelOf(const ChartSlot& slot) const {
  return recording_.channels[std::size_t(slot.channel)];
}

std::string GraphsModel::CursorTimeText() const {
  return EpochTimeText(TimeBaseOf(recording_), CursorEpochOnPage(state_));
}

}  // namespace lt
