// Cost of drawing series, each next to a plain drawing of the same data:
//  - a fast-line series of 10,000,000 points repainted in a 1600 x 400 chart, next to
//    QCustomPlot drawing the same points into an image of the same size;
//  - the bar and the line series of one chart-window page (1024 points each), next to
//    QPainter filling the same bar rectangles and drawing the same polyline.
// The run ends with the ratios of each pair.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QVector>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charting/chart/custom_chart.h"
#include "charting/engine/axis.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int kLongCount = 10'000'000;
constexpr int kLongWidth = 1600;
constexpr int kLongHeight = 400;
constexpr int kPageCount = 1024;
constexpr int kPageWidth = 1100;
constexpr int kPageHeight = 160;

// A slow wave with noise on it, 0..1000: within one pixel column the points wander over
// some tens of pixels, as a long recording of activity does.
const std::vector<double>& LongValues() {
  static const std::vector<double> values = [] {
    std::vector<double> v(kLongCount);
    std::uint32_t noise = 12345;
    for (int i = 0; i < kLongCount; ++i) {
      noise = noise * 1103515245u + 12345u;
      v[i] = 500 + 300 * std::sin(i * 2.0 * M_PI / 2'500'000.0) + double((noise >> 16) % 200) - 100;
    }
    return v;
  }();
  return values;
}

// One page of bins: counts 0..900.
std::vector<double> PageValues() {
  std::vector<double> v(kPageCount);
  std::uint32_t noise = 777;
  for (double& y : v) {
    noise = noise * 1103515245u + 12345u;
    y = double((noise >> 16) % 900);
  }
  return v;
}

// A flat chart of the given size drawing only its series: no title, legend, walls or
// axes, fixed axis ranges.
std::unique_ptr<lt::TChart> BareChart(int Width, int Height, double XMax, double YMax) {
  auto chart = std::make_unique<lt::TChart>(nullptr);
  chart->SetBounds(0, 0, Width, Height);
  chart->SetView3D(false);
  chart->SetBufferedDisplay(false);
  chart->Title().SetVisible(false);
  chart->Legend().SetVisible(false);
  chart->BackWall().SetVisible(false);
  chart->SetAxisVisible(false);
  chart->BottomAxis()->SetMinMax(0, XMax);
  chart->LeftAxis()->SetMinMax(0, YMax);
  return chart;
}

// Paints Chart into Image, as a repaint does.
void Repaint(lt::TChart& Chart, lt::TBitmap& Image) {
  Chart.Draw(&Image.Canvas(), {0, 0, Image.Width(), Image.Height()});
}

// ---- a long fast line, and QCustomPlot on the same points ----

struct LongChart {
  LongChart(bool DrawAllPoints) {
    chart = std::make_unique<lt::TChart>(nullptr);
    chart->SetBounds(0, 0, kLongWidth, kLongHeight);
    chart->SetView3D(false);
    chart->SetBufferedDisplay(false);
    chart->Title().SetVisible(false);
    chart->Legend().SetVisible(false);
    chart->BottomAxis()->SetMinMax(0, kLongCount - 1);
    chart->LeftAxis()->SetMinMax(0, 1000);
    auto* line = new lt::TFastLineSeries(chart.get());
    line->SetSeriesColor(lt::clBlue);
    line->SetDrawAllPoints(DrawAllPoints);
    std::vector<double> x(kLongCount);
    for (int i = 0; i < kLongCount; ++i) x[i] = i;
    line->AddArray(x.data(), kLongCount - 1, LongValues().data(), kLongCount - 1);
    line->SetParentChart(chart.get());
    image.SetSize(kLongWidth, kLongHeight);
  }
  std::unique_ptr<lt::TChart> chart;
  lt::TBitmap image;
};

void BM_FastLine10M(benchmark::State& state) {
  LongChart c(state.range(0) != 0);
  for (auto _ : state) Repaint(*c.chart, c.image);
}
BENCHMARK(BM_FastLine10M)->ArgName("DrawAllPoints")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_QCustomPlot10M(benchmark::State& state) {
  QCustomPlot plot;
  plot.resize(kLongWidth, kLongHeight);
  QVector<double> x(kLongCount), y(kLongCount);
  const std::vector<double>& values = LongValues();
  for (int i = 0; i < kLongCount; ++i) {
    x[i] = i;
    y[i] = values[i];
  }
  QCPGraph* graph = plot.addGraph();
  graph->setPen(QPen(Qt::blue));
  graph->setData(x, y, true);
  plot.xAxis->setRange(0, kLongCount - 1);
  plot.yAxis->setRange(0, 1000);
  QImage image(kLongWidth, kLongHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QCPPainter painter(&image);
    plot.toPainter(&painter, kLongWidth, kLongHeight);
  }
}
BENCHMARK(BM_QCustomPlot10M)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- one chart-window page: its bar and its line series, and QPainter on the same ----

// The chart window's series: blue, the bars 100 % wide, side by side without margins.
template <class T>
std::unique_ptr<lt::TChart> PageChart(T*& Series) {
  auto chart = BareChart(kPageWidth, kPageHeight, kPageCount - 1, 1000);
  Series = new T(chart.get());
  Series->SetSeriesColor(lt::clBlue);
  Series->Pen().SetColor(lt::clBlue);
  Series->Marks().SetVisible(false);
  if constexpr (std::is_same_v<T, lt::TBarSeries>) {
    Series->SetBarWidthPercent(100);
    Series->SetMultiBar(lt::mbNone);
    Series->SetSideMargins(false);
    Series->SetDark3D(false);
  }
  const std::vector<double> values = PageValues();
  for (int i = 0; i < kPageCount; ++i) Series->AddXY(i, values[i]);
  Series->SetParentChart(chart.get());
  return chart;
}

void BM_PageBars(benchmark::State& state) {
  lt::TBarSeries* bars = nullptr;
  auto chart = PageChart(bars);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  for (auto _ : state) Repaint(*chart, image);
}
BENCHMARK(BM_PageBars)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_PageLine(benchmark::State& state) {
  lt::TLineSeries* line = nullptr;
  auto chart = PageChart(line);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  for (auto _ : state) Repaint(*chart, image);
}
BENCHMARK(BM_PageLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// How many pixels of the plain drawing differ from the chart's: the label of the plain
// benchmarks, showing that both draw the same.
std::string Differing(const QImage& Plain, lt::TBitmap& Chart) {
  const QImage chart = Chart.Image().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < Plain.height(); ++y)
    for (int x = 0; x < Plain.width(); ++x) count += Plain.pixel(x, y) != chart.pixel(x, y);
  return std::to_string(count) + " pixels differ";
}

// What the chart paints without its series: the plain drawings start from a copy of it.
QImage Background(lt::TChart& Chart, lt::TChartSeries& Series) {
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  Series.SetActive(false);
  Repaint(Chart, image);
  Series.SetActive(true);
  return image.Image().convertToFormat(QImage::Format_RGB32);
}

// The chart's background, then the same pixels as its series.
void BM_QPainterBars(benchmark::State& state) {
  lt::TBarSeries* bars = nullptr;
  auto chart = PageChart(bars);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  Repaint(*chart, image);
  std::vector<QRect> rects;
  for (int i = 0; i < kPageCount; ++i) {
    const lt::TRect r = bars->CalcBarBounds(i);
    rects.emplace_back(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  const QImage back = Background(*chart, *bars);
  QImage target(kPageWidth, kPageHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(0, 0, back);
    for (const QRect& r : rects) painter.fillRect(r, Qt::blue);
  }
  state.SetLabel(Differing(target, image));
}
BENCHMARK(BM_QPainterBars)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_QPainterLine(benchmark::State& state) {
  lt::TLineSeries* line = nullptr;
  auto chart = PageChart(line);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  Repaint(*chart, image);
  QPolygon points;
  for (int i = 0; i < kPageCount; ++i) points << QPoint(line->CalcXPos(i), line->CalcYPos(i));
  const QImage back = Background(*chart, *line);
  QImage target(kPageWidth, kPageHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(0, 0, back);
    painter.setPen(QPen(Qt::blue, 0));
    painter.drawPolyline(points);
  }
  state.SetLabel(Differing(target, image));
}
BENCHMARK(BM_QPainterLine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps each benchmark's CPU times per iteration over its repetitions, to print the
// ratios of their medians at the end (the machine may be busy with other work: one slow
// or lucky repetition does not decide).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& run : Runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string& args = run.run_name.args;
      Times[run.run_name.function_name + (args.empty() ? "" : "/" + args)].push_back(run.GetAdjustedCPUTime());
    }
  }
  void PrintRatio(const char* What, const std::string& Ours, const std::string& Theirs, double Goal) const {
    const auto ours = Times.find(Ours), theirs = Times.find(Theirs);
    if (ours == Times.end() || theirs == Times.end()) return;
    const double ratio = Median(ours->second) / Median(theirs->second);
    std::printf("%-52s %6.2f x  (goal at most %.2f: %s)\n", What, ratio, Goal, ratio <= Goal ? "met" : "missed");
  }

private:
  static double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
  }
  std::map<std::string, std::vector<double>> Times;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (median CPU time of the series / of the plain drawing):\n");
  reporter.PrintRatio("fast line 10M, every point / QCustomPlot", "BM_FastLine10M/DrawAllPoints:1",
                      "BM_QCustomPlot10M", 1.0);
  reporter.PrintRatio("fast line 10M, one point a column / QCustomPlot", "BM_FastLine10M/DrawAllPoints:0",
                      "BM_QCustomPlot10M", 1.0);
  reporter.PrintRatio("page bar series / QPainter fillRect", "BM_PageBars", "BM_QPainterBars", 1.5);
  reporter.PrintRatio("page line series / QPainter drawPolyline", "BM_PageLine", "BM_QPainterLine", 1.5);
  benchmark::Shutdown();
  return 0;
}
