// Cost of one chart-window page: bins, axes, series points, cursor read-out and markers of
// 20 charts, each of 1024 bins, as paging and zooming recompute them. The view takes the
// points and does nothing, so this is the model's own share of a page turn.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/graphs/graphs_model.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace {

class NullView : public lt::GraphsView {
public:
  int HeaderTextWidth(const std::string& text) override { return 7 * int(text.size()); }
  void ResetChart(int) override {}
  void PlaceCharts(const lt::ChartLayout&) override {}
  void SetHeader(const lt::HeaderTexts&, const lt::HeaderLayout&) override {}
  void SetAxes(int, const lt::AxesSetup&) override {}
  void ClearSeries(int, const std::string&) override {}
  void SetSeriesPoints(int, const lt::SeriesPoints& points) override { benchmark::DoNotOptimize(points.y.data()); }
  void SetCursorTime(const std::string&) override {}
  void SetCursorShape(int, const lt::ShapeLine&) override {}
  void SetFoot(int, const std::string&) override {}
  void SetValueLabel(int, const std::string&) override {}
  void SetMarkerShape(int, int, const lt::MarkerShape&) override {}
  void SetBarModeImage(int) override {}
  void OpenHelp(const std::string&, int) override {}
};

// 20 channels of minute epochs; every fourth one a high-rate type drawn as max-min pairs.
std::unique_ptr<lt::CKVXDataManager> MakeRecording(std::uint32_t epochs) {
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->InitDataManager("Bench", "Bench", 1'394'269'500);
  std::vector<float> values(epochs);
  std::uint32_t noise = 12345;
  for (float& v : values) {
    noise = noise * 1103515245u + 12345u;
    v = float((noise >> 16) % 900);
  }
  for (int k = 0; k < lt::kChartCount; ++k) {
    lt::ChannelHeader h;
    lt::CopyFixedText(h.tag, "ZCM");
    h.type = k % 4 == 3 ? 290 : 8;
    h.channelClass = lt::kClassAutoRange;
    h.epochLength = 60;
    h.displayMax = 900.0f;
    recording->AddChannel(h, epochs);
    recording->AppendChannelData(k, epochs, values.data());
  }
  return recording;
}

// One page of state.range(0) epochs (1024 bins once it reaches 1024).
void BM_RecountPages(benchmark::State& state) {
  const auto pageLength = std::uint32_t(state.range(0));
  const auto recording = MakeRecording(pageLength * 4);
  NullView view;
  lt::GraphsModel model(*recording, view);
  model.Build({700, 1000, 1000});
  model.Run(lt::GraphsCommand::ShowAll);
  for (int i = 0; i < 2; ++i) model.Run(lt::GraphsCommand::ZoomIn);  // pages of a quarter of the recording
  for (auto _ : state) model.RecountPages();
}
BENCHMARK(BM_RecountPages)->Arg(1024)->Arg(10080)->Arg(525600)->Unit(benchmark::kMillisecond);

// A cursor move: the read-out of 20 charts.
void BM_CursorRight(benchmark::State& state) {
  const auto recording = MakeRecording(10080);
  NullView view;
  lt::GraphsModel model(*recording, view);
  model.Build({700, 1000, 1000});
  for (auto _ : state) {
    model.Run(lt::GraphsCommand::CursorRight);
    model.Run(lt::GraphsCommand::CursorLeft);
  }
}
BENCHMARK(BM_CursorRight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
