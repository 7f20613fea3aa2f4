// The chart window printed to PDF files and read back as a reader gets them: a recording
// of three days through the print selection's three choices, twice in a row through one
// printer; and the labels of one page on A4 and Letter, portrait and landscape.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/graphs/printing/print_page.h"
#include "app/graphs/printing/windows/print_selection.h"
#include "app/graphs/window/graphs_window.h"
#include "charting/chart/custom_chart.h"
#include "graphs_window_fixture.h"
#include "link/windows/prompt_controls.h"
#include "platform/printing/printer.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "support/printed_pdf.h"

namespace lt {
namespace {

using test::PdfPage;
using test::PdfWord;
using test::ShownChannel;

constexpr std::size_t kThreeDays = 3 * 1440;
constexpr int kPictureDpi = 36;

// Activity that rises and falls, an event now and then, and sleep in blocks.
std::vector<ShownChannel> ThreeDaysOfChannels() {
  std::vector<float> activity(kThreeDays), events(kThreeDays), sleep(kThreeDays);
  for (std::size_t i = 0; i < kThreeDays; ++i) {
    activity[i] = float(200 + 150 * std::sin(double(i) / 50.0));
    events[i] = i % 97 == 0 ? 1.0f : 0.0f;
    sleep[i] = (i / 60) % 3 == 0 ? 1.0f : 0.0f;
  }
  return {{8, activity, 400.0f, "Activity"}, {6, events, 1.0f, "Event"}, {18, sleep, 1.0f, "Sleep"}};
}

// Where the print road puts the header and the charts of one page, from what the printer
// and the window measure while the page is printed; in points on the PDF page.
struct PageRects {
  QRectF header;
  std::vector<QRectF> charts;
};

PageRects MeasurePage(TPrinter& printer, TGraphs& graphs) {
  TCanvas measure;
  measure.Font().SetPixelsPerInch(printer.PixelsPerInchY());
  measure.Font().SetName("Times New Roman");
  measure.Font().SetSize(10);
  std::vector<int> heights;
  for (int chart : graphs.Model().State().visible) heights.push_back(graphs.SlotOf(chart).chart.chart->height());
  const PrintPageLayout layout = LayoutPrintedPage(printer.PageWidth(), printer.PageHeight(), measure.TextHeight("W"),
                                                   graphs.ScrollBox1->widget()->height(), heights);
  const QRectF paper = printer.Device()->pageLayout().paintRect(QPageLayout::Point);
  const double xScale = 72.0 / printer.PixelsPerInchX(), yScale = 72.0 / printer.PixelsPerInchY();
  auto points = [&](const TRect& r) {
    return QRectF(paper.left() + r.Left * xScale, paper.top() + r.Top * yScale, r.Width() * xScale,
                  r.Height() * yScale);
  };
  PageRects rects{points({layout.margin, layout.top, layout.margin + layout.width, layout.headerBottom}), {}};
  for (const TRect& chart : layout.charts) rects.charts.push_back(points(chart));
  return rects;
}

bool Inked(QRgb pixel) { return qRed(pixel) < 224 || qGreen(pixel) < 224 || qBlue(pixel) < 224; }

QRect PixelsOf(const QRectF& points, int dpi) {
  const double f = dpi / 72.0;
  return QRectF(points.left() * f, points.top() * f, points.width() * f, points.height() * f).toAlignedRect();
}

// Inked pixels of the picture that lie outside every one of the rectangles (one pixel of
// rounding allowed around each).
int InkOutside(const QImage& picture, const PageRects& rects, int dpi) {
  QImage outside = picture;
  QPainter blank(&outside);
  blank.fillRect(PixelsOf(rects.header, dpi).adjusted(-1, -1, 1, 1), Qt::white);
  for (const QRectF& chart : rects.charts) blank.fillRect(PixelsOf(chart, dpi).adjusted(-1, -1, 1, 1), Qt::white);
  blank.end();
  int inked = 0;
  for (int y = 0; y < outside.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(outside.constScanLine(y));
    inked += int(std::count_if(row, row + outside.width(), Inked));
  }
  return inked;
}

// The share of the frame's top edge that is drawn.
double FrameTopDrawn(const QImage& picture, const QRectF& frame, int dpi) {
  const QRect r = PixelsOf(frame, dpi);
  int drawn = 0;
  for (int x = r.left() + 2; x < r.right() - 2; ++x)
    drawn += Inked(picture.pixel(x, r.top())) || Inked(picture.pixel(x, r.top() - 1)) ||
             Inked(picture.pixel(x, r.top() + 1));
  return double(drawn) / std::max(r.width() - 4, 1);
}

bool Inside(const QRectF& area, const PdfWord& word) { return area.contains(word.box.center()); }

// Every one of the words at least kMinPrintedLabelPoints high, and none running into another.
void ExpectReadable(const std::vector<const PdfWord*>& words) {
  for (const PdfWord* word : words) {
    EXPECT_GE(word->box.height(), kMinPrintedLabelPoints) << word->text.toStdString();
    const QRectF inner = word->box.adjusted(0.1, 0.1, -0.1, -0.1);
    for (const PdfWord* other : words)
      if (other != word && inner.intersects(other->box))
        ADD_FAILURE() << word->text.toStdString() << " overlaps " << other->text.toStdString();
  }
}

std::vector<const PdfWord*> WordsOf(const PdfPage& page) {
  std::vector<const PdfWord*> words;
  for (const PdfWord& word : page.words) words.push_back(&word);
  return words;
}

const QRegularExpression kTimeWord(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));

class PrintedRecording : public test::GraphsOnScreen {
protected:
  PrintedRecording() { CopyFixedText(LastFilePath.fileName, "three.kvx"); }
  ~PrintedRecording() override {
    SetPrinter(before_);
    PrintChoices = PrintChoiceRecord{};
  }

  // Prints through the selection with these choices into the PDF printer and returns
  // the file written and the rectangles of each page printed.
  std::string Print(int range, int orientation, const std::string& name, std::vector<PageRects>* pages = nullptr) {
    pump_.onPump = [this, pages] {
      if (pages) pages->push_back(MeasurePage(*printer_, Graphs()));
    };
    ui_.expectModal("TPrintSel", [range, orientation](QDialog&) {
      PrintSel().RadioGroup1->setItemIndex(range);
      PrintSel().RadioGroup2->setItemIndex(orientation);
      PrintSel().Button1->click();
      return mrOk;
    });
    Graphs().ToolButton("ToolButton10")->trigger();
    pump_.onPump = nullptr;
    const std::string kept = File(name);
    std::filesystem::rename(pdf_, kept);
    return kept;
  }

  std::string pdf_ = File("printed.pdf");
  std::unique_ptr<TPrinter> printer_ = MakePdfPrinter(pdf_);
  TPrinter* before_ = SetPrinter(printer_.get());
};

TEST_F(PrintedRecording, EveryPageOfEveryDocumentIsReadableAndInItsPlace) {
  Show(ThreeDaysOfChannels());
  DataManager.duration = 3 * 86400;
  const std::size_t expectedPages[] = {1, 34, 3};  // 4,320 epochs at 128 a page; three days
  std::vector<QImage> firstRun[3];
  double smallestLabel = 1000;
  for (int range = 0; range < 3; ++range) {
    SCOPED_TRACE("range " + std::to_string(range));
    std::vector<PageRects> rects;
    const std::vector<PdfPage> pages = test::ReadPdf(Print(range, 0, "first.pdf", &rects), kPictureDpi);
    ASSERT_EQ(pages.size(), expectedPages[range]);
    ASSERT_EQ(rects.size(), pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const PdfPage& page = pages[p];
      const PageRects& r = rects[p];
      EXPECT_GT(page.size.width(), page.size.height());  // landscape
      // The header frame and its rows; the charts as wide as the frame; nothing elsewhere.
      EXPECT_GT(FrameTopDrawn(page.picture, r.header, kPictureDpi), 0.9);
      QStringList headerWords;
      for (const PdfWord& word : page.words)
        if (Inside(r.header, word)) headerWords << word.text;
      const QString header = headerWords.join(' ');
      EXPECT_TRUE(header.contains(QStringLiteral("Filename: three.kvx"))) << header.toStdString();
      EXPECT_TRUE(header.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()))) << header.toStdString();
      ASSERT_EQ(r.charts.size(), 3u);
      for (const QRectF& chart : r.charts) {
        EXPECT_DOUBLE_EQ(chart.left(), r.header.left());
        EXPECT_DOUBLE_EQ(chart.width(), r.header.width());
      }
      EXPECT_EQ(InkOutside(page.picture, r, kPictureDpi), 0);

      // Every word of the charts is readable, none runs into another.
      std::vector<const PdfWord*> chartWords;
      for (const PdfWord& word : page.words)
        if (std::any_of(r.charts.begin(), r.charts.end(), [&](const QRectF& c) { return Inside(c, word); }))
          chartWords.push_back(&word);
      ASSERT_GT(chartWords.size(), 20u);
      ExpectReadable(chartWords);
      for (const PdfWord* word : chartWords) smallestLabel = std::min(smallestLabel, word->box.height());
      // The time labels of each chart run across all of it, and its grid lines with them.
      for (const QRectF& chart : r.charts) {
        std::vector<double> times;
        for (const PdfWord* word : chartWords)
          if (Inside(chart, *word) && kTimeWord.match(word->text).hasMatch()) times.push_back(word->box.center().x());
        ASSERT_GE(times.size(), 4u);
        std::sort(times.begin(), times.end());
        EXPECT_LT(times.front() - chart.left(), 0.15 * chart.width());
        EXPECT_LT(chart.right() - times.back(), 0.15 * chart.width());
        for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LT(times[i] - times[i - 1], 0.25 * chart.width());
      }
      firstRun[range].push_back(page.picture);
    }
  }
  RecordProperty("SmallestLabelPoints", std::to_string(smallestLabel));

  // The same choices again through the same printer: the very same pages, so nothing of
  // an earlier document reaches a later one.
  for (int range = 0; range < 3; ++range) {
    SCOPED_TRACE("again, range " + std::to_string(range));
    const std::vector<QImage> again = test::ReadPdfPictures(Print(range, 0, "again.pdf"), kPictureDpi);
    ASSERT_EQ(again.size(), expectedPages[range]);
    for (std::size_t p = 0; p < again.size(); ++p) EXPECT_TRUE(again[p] == firstRun[range][p]) << "page " << p + 1;
  }
}

TEST_F(PrintedRecording, LabelsAreReadableOnA4AndLetterEitherWay) {
  Show(ThreeDaysOfChannels());
  for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
    printer_->Device()->setPageSize(QPageSize(size));
    for (int orientation = 0; orientation < 2; ++orientation) {
      SCOPED_TRACE(std::to_string(int(size)) + " " + (orientation ? "portrait" : "landscape"));
      const std::vector<PdfPage> pages = test::ReadPdf(Print(0, orientation, "page.pdf"), 0);
      ASSERT_EQ(pages.size(), 1u);
      int labels = 0;
      for (const PdfWord& word : pages[0].words) {
        EXPECT_GE(word.box.height(), kMinPrintedLabelPoints) << word.text.toStdString();
        labels += kTimeWord.match(word.text).hasMatch();
      }
      EXPECT_GT(labels, 3 * 4);
      const QSizeF paper = QPageSize(size).size(QPageSize::Point);
      EXPECT_NEAR(pages[0].size.width(), orientation ? paper.width() : paper.height(), 1.0);
    }
  }
}

TEST_F(PrintedRecording, ATallWindowIsPrintedAsAShorterOneSoItsLabelsStayReadable) {
  main_.resize(1280, 2400);
  TGraphs& graphs = Show(ThreeDaysOfChannels());
  const int screenHeight = graphs.SlotOf(0).chart.chart->height();
  const std::vector<PdfPage> pages = test::ReadPdf(Print(0, 0, "tall.pdf"), 0);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<const PdfWord*> words = WordsOf(pages[0]);
  ASSERT_GT(words.size(), 30u);
  ExpectReadable(words);
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->PrintResolution, 0);  // the charts were laid out for the page
  EXPECT_EQ(graphs.SlotOf(0).chart.chart->height(), screenHeight);  // and are back as they were
}

TEST_F(PrintedRecording, ChartsTooManyForThePageArePrintedSmallerSoTheirLabelsStayReadable) {
  std::vector<ShownChannel> channels;
  for (int k = 0; k < 10; ++k) channels.push_back({8, test::Flat(1000, float(10 * k)), 100.0f, "C" + std::to_string(k)});
  TGraphs& graphs = Show(channels);
  const std::vector<PdfPage> pages = test::ReadPdf(Print(0, 0, "many.pdf"), 0);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<const PdfWord*> words = WordsOf(pages[0]);
  ASSERT_GT(words.size(), 30u);
  ExpectReadable(words);
  EXPECT_GT(graphs.SlotOf(0).chart.chart->PrintResolution, 0);  // scaled as they stand, they would be too small
}

}  // namespace
}  // namespace lt
