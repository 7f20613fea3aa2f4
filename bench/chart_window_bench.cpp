// The chart window on a recording of 20 channels and one year of minute epochs.
// (a) One page step (RecountPages and a full repaint of the 20 charts into an offscreen
//     image) beside plain QPainter drawing the same 20 x 1024 bars: at most 2 times.
// (b) The same step with a page of the whole year beside a page of one day: the
//     decimation stays linear in the page length and the year's step costs less than
//     10 times the day's.
// The decimation alone is measured over page lengths from a day to a year, and a cursor
// move over the 20 read-outs. The ratios are printed at the end of the run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/graphs/graphs_model.h"
#include "app/graphs/page_bins.h"
#include "app/graphs/series_fill.h"
#include "app/graphs/window/graphs_form.h"
#include "charting/chart/custom_chart.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace {

constexpr std::int32_t kYear = 525600;
constexpr std::int32_t kDay = 1440;
constexpr float kDisplayMax = 900.0f;

// 20 channels of minute epochs of pseudo-random counts; every fourth one a high-rate type
// drawn as maximum-minimum pairs on its line series.
std::unique_ptr<lt::CKVXDataManager> MakeRecording(std::int32_t epochs) {
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->InitDataManager("Bench", "Bench", 1'394'269'500);
  std::vector<float> values(static_cast<std::size_t>(epochs));
  std::uint32_t noise = 12345;
  for (float& v : values) {
    noise = noise * 1103515245u + 12345u;
    v = float((noise >> 16) % 900);
  }
  for (int k = 0; k < lt::kChartCount; ++k) {
    lt::ChannelHeader h;
    lt::CopyFixedText(h.tag, "ZCM");
    lt::CopyFixedText(h.description, "Zero Crossing Mode");
    h.type = k % 4 == 3 ? 290 : 8;
    h.channelClass = lt::kClassAutoRange;
    h.epochLength = 60;
    h.displayMax = kDisplayMax;
    recording->AddChannel(h, std::uint32_t(epochs));
    recording->AppendChannelData(k, std::uint32_t(epochs), values.data());
  }
  return recording;
}

const lt::CKVXDataManager& YearRecording() {
  static const std::unique_ptr<lt::CKVXDataManager> recording = MakeRecording(kYear);
  return *recording;
}

// The chart window on the year, with pages of pageLength epochs, and the image its 20
// charts are painted into.
struct ShownWindow {
  explicit ShownWindow(std::int32_t pageLength) : recording(YearRecording()) {
    graphs = std::make_unique<lt::TGraphs>(recording);
    graphs->resize(1280, 900);
    graphs->show();
    graphs->BuildGraphs();
    // A day, doubled by Zoom Out up to the length asked for; the whole year by Show All.
    lt::GraphsModel& model = graphs->Model();
    model.Run(lt::GraphsCommand::ShowDay);
    while (model.PageLength() * 2 <= pageLength && model.PageLength() * 2 < kYear) model.Run(lt::GraphsCommand::ZoomOut);
    if (pageLength >= kYear) model.Run(lt::GraphsCommand::ShowAll);
    QWidget& charts = *graphs->ScrollBox1->widget();
    image = QImage(charts.size(), QImage::Format_RGB32);
  }

  // One page step: the next page (the first again after the last) and its paint.
  void Step() {
    lt::GraphsModel& model = graphs->Model();
    model.Run(model.PageStart() + model.PageLength() >= kYear ? lt::GraphsCommand::Beginning
                                                                : lt::GraphsCommand::PageForward);
    graphs->ScrollBox1->widget()->render(&image);
  }

  lt::CKVXDataManager recording;
  std::unique_ptr<lt::TGraphs> graphs;
  QImage image;
};

void BM_PageStep(benchmark::State& state) {
  ShownWindow window(std::int32_t(state.range(0)));
  state.counters["bins"] = window.graphs->Model().State().bins.pointsPerPage;
  state.counters["epochs"] = window.graphs->Model().PageLength();
  for (auto _ : state) window.Step();
}
BENCHMARK(BM_PageStep)->Arg(kDay)->Arg(kYear)->Unit(benchmark::kMillisecond);

// The same 20 charts of 1024 bars in plain QPainter: a background and 1024 outlined bars
// in each chart's rectangle.
void BM_QPainterBars(benchmark::State& state) {
  ShownWindow window(kDay);
  std::vector<QRect> charts;
  for (int k = 0; k < lt::kChartCount; ++k) charts.push_back(window.graphs->SlotOf(k).chart.chart->geometry());
  const std::vector<float>& values = YearRecording().channels[0].values;
  constexpr int kBars = 1024;
  std::size_t page = 0;
  for (auto _ : state) {
    QPainter painter(&window.image);
    painter.setPen(QPen(Qt::blue, 0));
    painter.setBrush(Qt::blue);
    for (const QRect& chart : charts) {
      painter.fillRect(chart, Qt::lightGray);
      const double width = double(chart.width()) / kBars;
      for (int b = 0; b < kBars; ++b) {
        const int height = int(values[(page + std::size_t(b)) % values.size()] / kDisplayMax * chart.height());
        const int x = chart.left() + int(b * width);
        painter.drawRect(x, chart.bottom() - height, std::max(int(width), 1), height);
      }
    }
    page += kBars;
  }
}
BENCHMARK(BM_QPainterBars)->Unit(benchmark::kMillisecond);

// Decimation alone: the points of the 20 channels for pages of a day, 8 days, 32 days and
// the year. Linear in the page length: its time per epoch stays the same.
void BM_Decimation(benchmark::State& state) {
  const lt::CKVXDataManager& recording = YearRecording();
  const lt::PageBins bins = lt::ComputeBinEdges(int(state.range(0)));
  const std::vector<std::string> labels(std::size_t(bins.pointsPerPage));
  for (auto _ : state)
    for (int k = 0; k < lt::kChartCount; ++k)
      benchmark::DoNotOptimize(lt::FillSlot(recording.channels[std::size_t(k)], true, true, 0, bins, labels));
  state.counters["ns_per_epoch"] =
      benchmark::Counter(double(state.range(0)) * lt::kChartCount,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Decimation)->Arg(kDay)->Arg(8 * kDay)->Arg(32 * kDay)->Arg(kYear)->Unit(benchmark::kMillisecond);

// A cursor move: the read-out of 20 charts and their cursor lines.
void BM_CursorRight(benchmark::State& state) {
  ShownWindow window(kDay);
  for (auto _ : state) {
    window.graphs->Model().Run(lt::GraphsCommand::CursorRight);
    window.graphs->Model().Run(lt::GraphsCommand::CursorLeft);
  }
}
BENCHMARK(BM_CursorRight)->Unit(benchmark::kMicrosecond);

// The console report, and the ratios of the goals once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("(a) page step / QPainter bars", "BM_PageStep/1440", "BM_QPainterBars", "at most 2");
    Ratio("(b) year step / day step", "BM_PageStep/525600", "BM_PageStep/1440", "below 10");
    PerEpoch("    decimation per epoch: year / 32 days", "BM_Decimation/525600", kYear, "BM_Decimation/46080",
             32 * kDay);
  }

private:
  void Ratio(const char* what, const std::string& over, const std::string& under, const char* goal) {
    if (!times_.count(over) || !times_.count(under)) return;
    std::printf("%-40s %8.2f  (goal: %s)\n", what, times_[over] / times_[under], goal);
  }
  // Linear decimation keeps the time per epoch: a ratio near 1.
  void PerEpoch(const char* what, const std::string& over, double overEpochs, const std::string& under,
                double underEpochs) {
    if (!times_.count(over) || !times_.count(under)) return;
    std::printf("%-40s %8.2f  (linear: about 1)\n", what, (times_[over] / overEpochs) / (times_[under] / underEpochs));
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
