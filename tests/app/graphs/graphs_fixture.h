#pragma once
// Test support for the chart window's model: recordings built from channel specs, and a
// view that records every call the model makes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/graphs/graphs_view.h"
#include "recordings/data_manager.h"

namespace lt::test {

inline constexpr std::uint32_t kGraphsStart = 1'394'269'500;  // 03/07/24 09:05:00

struct ChannelSpec {
  ChannelSpec(std::uint16_t type, std::vector<float> values, float displayMax = 100.0f,
              std::uint16_t channelClass = kClassAutoRange, std::vector<std::uint8_t> valid = {})
      : type(type), values(std::move(values)), displayMax(displayMax), channelClass(channelClass),
        valid(std::move(valid)) {}

  std::uint16_t type;
  std::vector<float> values;
  float displayMax;  // 1.0: a two-state channel
  std::uint16_t channelClass;
  std::vector<std::uint8_t> valid;  // empty: every epoch valid
  std::string description = "Channel";
};

std::unique_ptr<CKVXDataManager> MakeGraphsRecording(const std::vector<ChannelSpec>& channels,
                                                     std::uint32_t epochLength = 60);

// A channel header of this type and display range.
ChannelHeader HeaderOf(std::uint16_t type, float displayMax, float displayMin = 0.0f);

// n values 0, 1, 2, ...
std::vector<float> Ramp(std::size_t n);

// The calls of one chart, as last made.
struct RecordedChart {
  bool reset = false;
  AxesSetup axes;
  std::string title;
  SeriesPoints points;
  std::vector<std::string> labels;  // the points' labels, copied
  ShapeLine cursor;
  std::string foot;
  std::string valueLabel;
  std::array<MarkerShape, 2> markers{};
};

class RecordingView : public GraphsView {
public:
  int HeaderTextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
  void ResetChart(int chart) override;
  void PlaceCharts(const ChartLayout& layout) override;
  void SetHeader(const HeaderTexts& texts, const HeaderLayout& layout) override;
  void SetAxes(int chart, const AxesSetup& axes) override;
  void ClearSeries(int chart, const std::string& title) override;
  void SetSeriesPoints(int chart, const SeriesPoints& points) override;
  void SetCursorTime(const std::string& text) override;
  void SetCursorShape(int chart, const ShapeLine& line) override;
  void SetFoot(int chart, const std::string& text) override;
  void SetValueLabel(int chart, const std::string& text) override;
  void SetMarkerShape(int chart, int marker, const MarkerShape& shape) override;
  void SetBarModeImage(int imageIndex) override;
  void OpenHelp(const std::string& file, int context) override;

  // Calls in order, by name ("SetAxes 0", "PlaceCharts" ...).
  std::vector<std::string> calls;
  std::array<RecordedChart, 20> charts{};
  ChartLayout layout;
  int layouts = 0;
  HeaderTexts headerTexts;
  HeaderLayout headerLayout;
  std::string cursorTime;
  int barModeImage = -1;
  std::string help;

  // Names of the calls since the last Forget, without their chart numbers, each once in
  // the order first made.
  std::vector<std::string> CallOrder() const;
  void Forget() { calls.clear(); }

private:
  void Record(const std::string& name, int chart = -1);
};

}  // namespace lt::test
