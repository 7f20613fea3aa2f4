/*
 * Helpers for the graph tests. MakeGraphsRecording builds an in-memory recording from channel
 * specs, HeaderOf gives headers with only the type and display range set, and Ramp gives counting
 * values. RecordingView logs each call it receives and keeps, per chart, the last axes, points,
 * texts and shapes it was given. Tests can therefore check both the final state and the order in
 * which calls arrived.
 */
#include "graphs_fixture.h"

#include <algorithm>
#include <numeric>

#include "recordings/byte_fields.h"

namespace lt::test {

// Every channel gets the same tag, serial, firmware and epoch length, plus the spec's type, class,
// display maximum and description. channelCount is read before AddChannel so that it names the new
// channel's index. AddChannel is sized to the values before AppendChannelData adds them.
std::unique_ptr<CKVXDataManager> MakeGraphsRecording(const std::vector<ChannelSpec>& channels,
                                                     std::uint32_t epochLength) {
  auto recording = std::make_unique<CKVXDataManager>();
  recording->InitDataManager("Zidiravez Data File", "Test Recording", kGraphsStart);
  for (const ChannelSpec& spec : channels) {
    ChannelHeader h;
    SetFieldText(h.tag, "T");
    SetFieldText(h.description, spec.description);
    SetFieldText(h.serial, "0001234");
    SetFieldText(h.firmware, "0708");
    h.type = spec.type;
    h.channelClass = spec.channelClass;
    h.epochLength = epochLength;
    h.displayMax = spec.displayMax;
    const int index = recording->channelCount;
    recording->AddChannel(h, static_cast<std::uint32_t>(spec.values.size()));
    recording->AppendChannelData(index, static_cast<std::uint32_t>(spec.values.size()), spec.values.data());
    ChannelRecord& record = recording->channels[static_cast<std::size_t>(index)];
    // Valid flags are copied only as far as both the spec and the record reach, and the rest keep
    // what AddChannel set.
    for (std::size_t i = 0; i < spec.valid.size() && i < record.valid.size(); ++i) record.valid[i] = spec.valid[i];
  }
  // The recording's length is that of its first channel.
  if (!channels.empty()) recording->duration = recording->channels[0].header.epochCount * epochLength;
  return recording;
}

// Every other field keeps ChannelHeader's default.
ChannelHeader HeaderOf(std::uint16_t type, float displayMax, float displayMin) {
  ChannelHeader h;
  h.type = type;
  h.displayMax = displayMax;
  h.displayMin = displayMin;
  return h;
}

// Gives 0, 1, …, n-1 as floats.
std::vector<float> Ramp(std::size_t n) {
  std::vector<float> values(n);
  std::iota(values.begin(), values.end(), 0.0f);
  return values;
}

// Calls without a chart are logged by name alone and the others as name plus chart, e.g. "SetAxes
// 3".
void RecordingView::Record(const std::string& name, int chart) {
  calls.push_back(chart < 0 ? name : name + " " + std::to_string(chart));
}

// The whole record is replaced, so earlier axes, points and labels are dropped before it is marked
// reset.
void RecordingView::ResetChart(int chart) {
  Record("ResetChart", chart);
  charts[std::size_t(chart)] = RecordedChart{};
  charts[std::size_t(chart)].reset = true;
}

// layouts counts how many times placement ran.
void RecordingView::PlaceCharts(const ChartLayout& placed) {
  Record("PlaceCharts");
  layout = placed;
  ++layouts;
}

void RecordingView::SetHeader(const HeaderTexts& texts, const HeaderLayout& placed) {
  Record("SetHeader");
  headerTexts = texts;
  headerLayout = placed;
}

void RecordingView::SetAxes(int chart, const AxesSetup& axes) {
  Record("SetAxes", chart);
  charts[std::size_t(chart)].axes = axes;
}

void RecordingView::ClearSeries(int chart, const std::string& title) {
  Record("ClearSeries", chart);
  charts[std::size_t(chart)].points = SeriesPoints{};
  charts[std::size_t(chart)].labels.clear();
  charts[std::size_t(chart)].title = title;
}

void RecordingView::SetSeriesPoints(int chart, const SeriesPoints& points) {
  Record("SetSeriesPoints", chart);
  RecordedChart& c = charts[std::size_t(chart)];
  c.points = points;
  c.points.labels.clear();  // the views die with the page
  // The label texts are kept as owned strings in labels.
  c.labels.assign(points.labels.begin(), points.labels.end());
}

void RecordingView::SetCursorTime(const std::string& text) {
  Record("SetCursorTime");
  cursorTime = text;
}

void RecordingView::SetCursorShape(int chart, const ShapeLine& line) {
  Record("SetCursorShape", chart);
  charts[std::size_t(chart)].cursor = line;
}

void RecordingView::SetFoot(int chart, const std::string& text) {
  Record("SetFoot", chart);
  charts[std::size_t(chart)].foot = text;
}

void RecordingView::SetValueLabel(int chart, const std::string& text) {
  Record("SetValueLabel", chart);
  charts[std::size_t(chart)].valueLabel = text;
}

void RecordingView::SetMarkerShape(int chart, int marker, const MarkerShape& shape) {
  Record("SetMarkerShape", chart);
  // markers is indexed by the marker number passed in.
  charts[std::size_t(chart)].markers[std::size_t(marker)] = shape;
}

void RecordingView::SetBarModeImage(int imageIndex) {
  Record("SetBarModeImage");
  barModeImage = imageIndex;
}

void RecordingView::OpenHelp(const std::string& file, int context) {
  Record("OpenHelp");
  // Stored as file#context.
  help = file + "#" + std::to_string(context);
}

// Names come back in first-call order, each once, with the chart number after the space stripped.
std::vector<std::string> RecordingView::CallOrder() const {
  std::vector<std::string> order;
  for (const std::string& call : calls) {
    const std::string name = call.substr(0, call.find(' '));
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  }
  return order;
}

}  // namespace lt::test
