// The chart window on a recording of 20 channels and one year of minute epochs, timed
// side by side, round by round (bench/side_by_side.h):
// (a) One page step of a day's page (RecountPages and a repaint of the 20 charts into an
//     offscreen image) beside the floor: plain QPainter putting the same picture into an
//     image of the same size, fillRect of the same 20 x 1024 bars and chart backgrounds,
//     drawText of the same labels and drawLine of the same grid and axis lines, page by
//     page as the charts drew them. At most 2 times the floor.
// (b) The same step beside QCustomPlot: 20 plots of QCPBars, 1024 bars each, at the
//     charts' places and sizes, with the same axis ranges and tick labels and no
//     antialiasing (the faster setting, and the charts draw none), each step fed the next
//     page's bin maxima and rendered into an image of the same size. No slower.
// (c) The step with a page of the whole year beside a page of one day: the decimation
//     stays linear in the page length and the year's step costs less than 10 times the
//     day's.
// The decimation alone of a year beside that of 32 days (per epoch about the same), and
// a cursor move over the 20 read-outs. The ratios are printed at the end of the run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <qcustomplot.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/graphs/chart_times.h"
#include "app/graphs/graphs_model.h"
#include "app/graphs/page_bins.h"
#include "app/graphs/series_fill.h"
#include "app/graphs/window/graphs_form.h"
#include "bench/side_by_side.h"
#include "charting/canvas/vod_canvas3d.h"
#include "charting/chart/custom_chart.h"
#include "charting/engine/axis_items.h"
#include "platform/controls/custom_panel.h"
#include "platform/graphics/qt_font.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace {

constexpr std::int32_t kYear = 525600;
constexpr std::int32_t kDay = 1440;
constexpr float kDisplayMax = 900.0f;
// Pages of the floor's survey; the floor draws them in turn.
constexpr int kSurveyedPages = 8;

// 20 channels of minute epochs of pseudo-random counts, each drawn as bars.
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
    h.type = 8;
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
    image = QImage(Charts().size(), QImage::Format_RGB32);
  }

  QWidget& Charts() const { return *graphs->ScrollBox1->widget(); }
  lt::TChart& Chart(int k) const { return *graphs->SlotOf(k).chart.chart; }

  // One page step: the next page (the first again after the last) and its paint.
  void Step() {
    lt::GraphsModel& model = graphs->Model();
    model.Run(model.PageStart() + model.PageLength() >= kYear ? lt::GraphsCommand::Beginning
                                                                : lt::GraphsCommand::PageForward);
    Charts().render(&image);
  }

  lt::CKVXDataManager recording;
  std::unique_ptr<lt::TGraphs> graphs;
  QImage image;
};

// The fixtures below live until the process ends: widgets must not outlive the
// application object, so they are never destroyed.
ShownWindow& DayWindow() {
  static ShownWindow* window = new ShownWindow(kDay);
  return *window;
}

// ---- (a) the floor: what one page of the charts draws, in plain QPainter calls ----

struct Drawn {
  struct Fill {
    QRect rect;
    QColor colour;
  };
  struct Line {
    QLine line;
    QColor colour;
  };
  struct Text {
    QPointF baseline;
    QString text;
    QFont font;
    QColor colour;
  };
  std::vector<Fill> fills;
  std::vector<Line> lines;
  std::vector<Text> texts;
};

// A chart canvas that notes what is drawn on it (in the charts' image: offset by the
// chart's place) and draws it as usual.
class SurveyCanvas : public lt::TVodCanvas3D {
public:
  SurveyCanvas(Drawn*& Into, QPoint Offset) : into_(Into), offset_(Offset) {}

  void FillRect(const lt::TRect& R) override {
    NoteFill(R.Left, R.Top, R.Right, R.Bottom);
    TVodCanvas3D::FillRect(R);
  }
  void Rectangle(int X0, int Y0, int X1, int Y1) override {
    NoteFill(X0, Y0, X1, Y1);
    TVodCanvas3D::Rectangle(X0, Y0, X1, Y1);
  }
  void LineTo(int X, int Y) override {
    NoteLine(TargetCanvas->PenPos(), {X, Y});
    TVodCanvas3D::LineTo(X, Y);
  }
  void Polyline(std::span<const lt::TPoint> Points) override {
    for (std::size_t i = 1; i < Points.size(); ++i) NoteLine(Points[i - 1], Points[i]);
    TVodCanvas3D::Polyline(Points);
  }
  void TextOut(int X, int Y, const std::string& Text) override {
    TVodCanvas3D::TextOut(X, Y, Text);
    if (!into_) return;
    // Where the platform canvas puts the text's baseline for the alignment in force.
    lt::TCanvas& target = *TargetCanvas;
    const lt::TSize extent = target.TextExtent(Text);
    const int align = target.GetTextAlign();
    const int dx = (align & lt::TA_CENTER) == lt::TA_CENTER ? -(extent.cx / 2)
                   : (align & lt::TA_CENTER) == lt::TA_RIGHT ? -extent.cx
                                                             : 0;
    const int dy = (align & lt::TA_BASELINE) == lt::TA_BASELINE ? -target.TextAscent()
                   : (align & lt::TA_BASELINE) == lt::TA_BOTTOM ? -extent.cy
                                                                : 0;
    into_->texts.push_back({QPointF(X + dx, Y + dy + target.TextAscent()) + offset_, QString::fromStdString(Text),
                            lt::ToQFont(target.GetLogFont()), lt::ToQtColor(target.GetTextColor())});
  }

private:
  void NoteFill(int X0, int Y0, int X1, int Y1) {
    if (into_ && CanvasBrush->Style() != lt::bsClear)
      into_->fills.push_back({QRect(X0, Y0, X1 - X0, Y1 - Y0).normalized().translated(offset_),
                              lt::ToQtColor(CanvasBrush->Color())});
  }
  void NoteLine(lt::TPoint From, lt::TPoint To) {
    if (into_ && CanvasPen->Style() != lt::psClear)
      into_->lines.push_back(
          {QLine(From.X, From.Y, To.X, To.Y).translated(offset_), lt::ToQtColor(CanvasPen->Color())});
  }

  Drawn*& into_;
  QPoint offset_;
};

// The first pages of the day window as its charts drew them.
struct Survey {
  std::vector<Drawn> pages;
  // What the axes labelled on the first page: the left axis' values and texts, the
  // bins of the bottom axis' labels.
  std::vector<std::pair<double, QString>> leftLabels;
  std::vector<int> labelledBins;
  QFont labelFont;
};

const Survey& SurveyOfDayWindow() {
  static const Survey survey = [] {
    ShownWindow& window = DayWindow();
    Survey made;
    made.pages.resize(kSurveyedPages);
    Drawn* into = nullptr;
    for (int k = 0; k < lt::kChartCount; ++k)
      window.Chart(k).SetInternalCanvas(std::make_unique<SurveyCanvas>(into, window.Chart(k).geometry().topLeft()));
    window.graphs->Model().Run(lt::GraphsCommand::Beginning);
    for (int page = 0; page < kSurveyedPages; ++page) {
      into = &made.pages[std::size_t(page)];
      window.Charts().render(&window.image);
      if (page == 0) {
        lt::TChart& chart = window.Chart(0);
        lt::TAxisItems& left = chart.LeftAxis()->Items();
        for (int i = 0; i < left.Count(); ++i)
          made.leftLabels.emplace_back(left.Items(i).Value(), QString::fromStdString(left.Items(i).Text()));
        lt::TAxisItems& bottom = chart.BottomAxis()->Items();
        for (int i = 0; i < bottom.Count(); ++i) made.labelledBins.push_back(int(bottom.Items(i).Value()));
        for (const Drawn::Text& text : made.pages[0].texts)
          if (!made.leftLabels.empty() && text.text == made.leftLabels[0].second) made.labelFont = text.font;
      }
      window.graphs->Model().Run(lt::GraphsCommand::PageForward);
    }
    into = nullptr;
    for (int k = 0; k < lt::kChartCount; ++k) window.Chart(k).SetInternalCanvas(std::make_unique<lt::TVodCanvas3D>());
    window.graphs->Model().Run(lt::GraphsCommand::Beginning);
    return made;
  }();
  return survey;
}

// The page in the fewest painter calls: pens and fonts set only when they change.
void DrawFloorPage(QImage& image, const Drawn& page) {
  QPainter painter(&image);
  for (const Drawn::Fill& fill : page.fills) painter.fillRect(fill.rect, fill.colour);
  std::optional<QColor> pen;
  for (const Drawn::Line& line : page.lines) {
    if (pen != line.colour) painter.setPen(QPen(*(pen = line.colour), 0));
    painter.drawLine(line.line);
  }
  pen.reset();
  std::optional<QFont> font;
  for (const Drawn::Text& text : page.texts) {
    if (font != text.font) painter.setFont(*(font = text.font));
    if (pen != text.colour) painter.setPen(*(pen = text.colour));
    painter.drawText(text.baseline, text.text);
  }
}

// ---- (b) QCustomPlot: 20 plots of bars in a widget of the charts' size ----

class PlotColumn {
public:
  PlotColumn() {
    ShownWindow& window = DayWindow();
    const Survey& survey = SurveyOfDayWindow();
    column_.resize(window.Charts().size());
    bins_ = lt::ComputeBinEdges(kDay);
    keys_.resize(bins_.pointsPerPage);
    for (int b = 0; b < bins_.pointsPerPage; ++b) keys_[b] = b;
    values_.resize(bins_.pointsPerPage);
    QSharedPointer<QCPAxisTickerText> leftTicks(new QCPAxisTickerText);
    for (const auto& [value, text] : survey.leftLabels) leftTicks->addTick(value, text);
    for (int k = 0; k < lt::kChartCount; ++k) {
      lt::TChart& chart = window.Chart(k);
      auto* plot = new QCustomPlot(&column_);
      plot->setGeometry(chart.geometry());
      plot->setNotAntialiasedElements(QCP::aeAll);
      auto* bars = new QCPBars(plot->xAxis, plot->yAxis);
      bars->setWidth(1);
      bars->setPen(Qt::NoPen);
      bars->setBrush(Qt::blue);
      plot->xAxis->setRange(chart.BottomAxis()->Minimum(), chart.BottomAxis()->Maximum());
      plot->yAxis->setRange(chart.LeftAxis()->Minimum(), chart.LeftAxis()->Maximum());
      plot->yAxis->setTicker(leftTicks);
      plot->xAxis->setTickLabelFont(survey.labelFont);
      plot->yAxis->setTickLabelFont(survey.labelFont);
      QSharedPointer<QCPAxisTickerText> bottomTicks(new QCPAxisTickerText);
      plot->xAxis->setTicker(bottomTicks);
      plots_.push_back({plot, bars, bottomTicks});
    }
    column_.show();
    image_ = QImage(column_.size(), QImage::Format_RGB32);
  }

  // The next page of the year: its bin maxima and time labels into the plots, then the
  // plots into the image.
  void Step() {
    const lt::CKVXDataManager& recording = YearRecording();
    const lt::ChartTimeBase base = lt::TimeBaseOf(recording);
    QMap<double, QString> labels;
    for (int b : SurveyOfDayWindow().labelledBins)
      labels.insert(b, QString::fromStdString(lt::EpochTimeText(base, std::int64_t(pageStart_) + bins_.edges[b])));
    for (int k = 0; k < lt::kChartCount; ++k) {
      const lt::ChannelRecord& channel = recording.channels[std::size_t(k)];
      const std::span<const float> values(channel.values.data(), channel.HeldEpochs());
      for (int b = 0; b < bins_.pointsPerPage; ++b)
        values_[b] = lt::BinMaximum(values, std::int64_t(pageStart_) + bins_.edges[b],
                                    std::int64_t(pageStart_) + bins_.edges[b + 1]);
      Plot& plot = plots_[std::size_t(k)];
      plot.bars->setData(keys_, values_, true);
      plot.bottomTicks->setTicks(labels);
      plot.plot->replot(QCustomPlot::rpImmediateRefresh);
    }
    column_.render(&image_);
    pageStart_ = pageStart_ + 2 * kDay > kYear ? 0 : pageStart_ + kDay;
  }

private:
  struct Plot {
    QCustomPlot* plot;
    QCPBars* bars;
    QSharedPointer<QCPAxisTickerText> bottomTicks;
  };
  QWidget column_;
  std::vector<Plot> plots_;
  lt::PageBins bins_;
  QVector<double> keys_, values_;
  std::int32_t pageStart_ = 0;
  QImage image_;
};

// ---- the sides ----

void PageStepDay(benchmark::State& state) {
  ShownWindow& window = DayWindow();
  SurveyOfDayWindow();  // surveyed before the first step, not during one
  for (auto _ : state) window.Step();
  state.counters["bins"] = window.graphs->Model().State().bins.pointsPerPage;
}

void PageStepYear(benchmark::State& state) {
  static ShownWindow* window = new ShownWindow(kYear);
  for (auto _ : state) window->Step();
  state.counters["bins"] = window->graphs->Model().State().bins.pointsPerPage;
}

void Floor(benchmark::State& state) {
  const Survey& survey = SurveyOfDayWindow();
  QImage image(DayWindow().image.size(), QImage::Format_RGB32);
  std::size_t page = 0;
  for (auto _ : state) {
    DrawFloorPage(image, survey.pages[page]);
    page = (page + 1) % survey.pages.size();
  }
}

void QCustomPlotColumn(benchmark::State& state) {
  static PlotColumn* column = new PlotColumn;
  for (auto _ : state) column->Step();
}

// Decimation alone: the points of the 20 channels for a page of epochs.
void Decimation(benchmark::State& state, int epochs) {
  const lt::CKVXDataManager& recording = YearRecording();
  const lt::PageBins bins = lt::ComputeBinEdges(epochs);
  const std::vector<std::string> labels(std::size_t(bins.pointsPerPage));
  for (auto _ : state)
    for (int k = 0; k < lt::kChartCount; ++k)
      benchmark::DoNotOptimize(lt::FillSlot(recording.channels[std::size_t(k)], true, true, 0, bins, labels));
}

// A cursor move: the read-out of 20 charts and their cursor lines.
void BM_CursorRight(benchmark::State& state) {
  ShownWindow& window = DayWindow();
  for (auto _ : state) {
    window.graphs->Model().Run(lt::GraphsCommand::CursorRight);
    window.graphs->Model().Run(lt::GraphsCommand::CursorLeft);
  }
}
BENCHMARK(BM_CursorRight)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RegisterRounds("PageStep", {{"ours", PageStepDay}, {"floor", Floor}, {"QCustomPlot", QCustomPlotColumn}});
  bench::RegisterRounds("YearStep", {{"year", PageStepYear}, {"day", PageStepDay}});
  bench::RegisterRounds("Decimation", {{"year", [](benchmark::State& s) { Decimation(s, kYear); }},
                                       {"32 days", [](benchmark::State& s) { Decimation(s, 32 * kDay); }}});
  bench::RoundsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios of CPU time per step, round by round:\n");
  reporter.PrintRatio("(a) page step / floor", "PageStep/ours", "PageStep/floor", 2.0);
  reporter.PrintRatio("(b) page step / QCustomPlot", "PageStep/ours", "PageStep/QCustomPlot", 1.0);
  reporter.PrintRatio("(c) year step / day step", "YearStep/year", "YearStep/day", 10.0);
  // Linear decimation keeps the time per epoch: a ratio near 1.
  reporter.PrintRatio("    decimation per epoch, year / 32 days", "Decimation/year", "Decimation/32 days",
                      std::nullopt, double(32 * kDay) / kYear);
  benchmark::Shutdown();
  return 0;
}
