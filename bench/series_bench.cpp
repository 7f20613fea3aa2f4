// Cost of drawing series, each beside another drawing of the same thing, side by side
// and round by round (bench/side_by_side.h):
//  - a fast-line series of 1,000,000 and of 10,000,000 points repainted in a 1600 x 400
//    chart, drawing every point or one point a column, beside QCustomPlot drawing the
//    same points into an image of the same size with its defaults (antialiased lines) and
//    with antialiasing off. No slower than either for 1,000,000 points; for 10,000,000 no
//    slower than the defaults, beside antialiasing off as a figure.
//  - the bar series of one chart-window page (1024 bars) beside QPainter fillRect of the
//    same bar rectangles, at most 1.5 times; its line series beside drawPolyline of the
//    same points, as a figure.
// The run ends with the ratios of each pair.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QVector>
#include <qcustomplot.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/side_by_side.h"
#include "charting/chart/custom_chart.h"
#include "charting/engine/axis.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr int kLongCount = 10'000'000;  // the 1M chart takes the first tenth
constexpr int kMillion = 1'000'000;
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

// Charts and plots live until the process ends, one of each per point count, shared by
// the rounds: building them again for every run would cost more than the runs.
struct LongChart {
  explicit LongChart(int Count) {
    chart = std::make_unique<lt::TChart>(nullptr);
    chart->SetBounds(0, 0, kLongWidth, kLongHeight);
    chart->SetView3D(false);
    chart->SetBufferedDisplay(false);
    chart->Title().SetVisible(false);
    chart->Legend().SetVisible(false);
    chart->BottomAxis()->SetMinMax(0, Count - 1);
    chart->LeftAxis()->SetMinMax(0, 1000);
    line = new lt::TFastLineSeries(chart.get());
    line->SetSeriesColor(lt::clBlue);
    std::vector<double> x(Count);
    for (int i = 0; i < Count; ++i) x[i] = i;
    line->AddArray(x.data(), Count - 1, LongValues().data(), Count - 1);
    line->SetParentChart(chart.get());
    image.SetSize(kLongWidth, kLongHeight);
  }
  std::unique_ptr<lt::TChart> chart;
  lt::TFastLineSeries* line;
  lt::TBitmap image;
};

LongChart& LongChartOf(int Count) {
  static std::map<int, LongChart*> charts;
  LongChart*& chart = charts[Count];
  if (!chart) chart = new LongChart(Count);
  return *chart;
}

// The fast line of Count points, every point drawn or one a column, repainted.
void FastLine(benchmark::State& state, int Count, bool DrawAllPoints) {
  LongChart& c = LongChartOf(Count);
  c.line->SetDrawAllPoints(DrawAllPoints);
  for (auto _ : state) Repaint(*c.chart, c.image);
}

// QCustomPlot on the same points, antialiased as it is by default or not at all.
void QCustomPlotLine(benchmark::State& state, int Count, bool Antialiased) {
  static std::map<int, QCustomPlot*> plots;
  QCustomPlot*& plot = plots[Count];
  if (!plot) {
    plot = new QCustomPlot;
    plot->resize(kLongWidth, kLongHeight);
    QVector<double> x(Count), y(Count);
    const std::vector<double>& values = LongValues();
    for (int i = 0; i < Count; ++i) {
      x[i] = i;
      y[i] = values[i];
    }
    QCPGraph* graph = plot->addGraph();
    graph->setPen(QPen(Qt::blue));
    graph->setData(x, y, true);
    plot->xAxis->setRange(0, Count - 1);
    plot->yAxis->setRange(0, 1000);
  }
  plot->setNotAntialiasedElements(Antialiased ? QCP::aeNone : QCP::aeAll);
  QImage image(kLongWidth, kLongHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QCPPainter painter(&image);
    plot->toPainter(&painter, kLongWidth, kLongHeight);
  }
}

// The sides of a fast line of Count points.
std::vector<bench::Side> FastLineSides(int Count) {
  return {{"every point", [Count](benchmark::State& s) { FastLine(s, Count, true); }},
          {"a point a column", [Count](benchmark::State& s) { FastLine(s, Count, false); }},
          {"QCustomPlot", [Count](benchmark::State& s) { QCustomPlotLine(s, Count, true); }},
          {"QCustomPlot unantialiased", [Count](benchmark::State& s) { QCustomPlotLine(s, Count, false); }}};
}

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

void PageBars(benchmark::State& state) {
  lt::TBarSeries* bars = nullptr;
  auto chart = PageChart(bars);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  for (auto _ : state) Repaint(*chart, image);
}
void PageLine(benchmark::State& state) {
  lt::TLineSeries* line = nullptr;
  auto chart = PageChart(line);
  lt::TBitmap image;
  image.SetSize(kPageWidth, kPageHeight);
  for (auto _ : state) Repaint(*chart, image);
}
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
void QPainterBars(benchmark::State& state) {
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
void QPainterLine(benchmark::State& state) {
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
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RegisterRounds("FastLine1M", FastLineSides(kMillion), 0.2, benchmark::kMillisecond);
  bench::RegisterRounds("FastLine10M", FastLineSides(kLongCount), 0.2, benchmark::kMillisecond);
  bench::RegisterRounds("PageBars", {{"series", PageBars}, {"fillRect", QPainterBars}}, 0.1, benchmark::kMicrosecond);
  bench::RegisterRounds("PageLine", {{"series", PageLine}, {"drawPolyline", QPainterLine}}, 0.1,
                        benchmark::kMicrosecond);
  bench::RoundsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios of CPU time per repaint, round by round (series / peer):\n");
  for (const char* group : {"FastLine1M", "FastLine10M"})
    for (const char* mode : {"every point", "a point a column"})
      for (const char* peer : {"QCustomPlot", "QCustomPlot unantialiased"}) {
        const std::string what = std::string(group) + ", " + mode + " / " + peer;
        // The long line's goal is against QCustomPlot's defaults only.
        const bool goal = std::string(group) == "FastLine1M" || std::string(peer) == "QCustomPlot";
        reporter.PrintRatio(what.c_str(), std::string(group) + "/" + mode, std::string(group) + "/" + peer,
                            goal ? std::optional<double>(1.0) : std::nullopt);
      }
  reporter.PrintRatio("PageBars, series / fillRect", "PageBars/series", "PageBars/fillRect", 1.5);
  reporter.PrintRatio("PageLine, series / drawPolyline", "PageLine/series", "PageLine/drawPolyline", std::nullopt);
  benchmark::Shutdown();
  return 0;
}
