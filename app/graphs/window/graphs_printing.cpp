// The chart window on paper and on the clipboard: the chosen charts printed page by page
// under a header block as one document, the printer set-up, and one chart copied.
#include <QLabel>

#include <algorithm>

#include "app/graphs/printing/print_page.h"
#include "app/graphs/printing/windows/copy_form.h"
#include "app/graphs/printing/windows/print_progress.h"
#include "app/graphs/printing/windows/print_selection.h"
#include "app/graphs/window/graphs_form.h"
#include "app/windows/hourglass_cursor.h"
#include "charting/chart/custom_chart.h"
#include "charting/panel/finally.h"
#include "platform/printing/printer.h"
#include "platform/printing/printer_setup_dialog.h"
#include "platform/pump.h"
#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/logger.h"

namespace lt {
namespace {

constexpr const char* kPrintFontName = "Times New Roman";
constexpr int kPrintFontSize = 10;
constexpr int kHeaderFrameCorner = 10;
constexpr int kHeaderTextIndent = 5;

// The height, in screen pixels, of the chart's smaller axis labels.
int LabelHeight(TChart& chart) {
  const int points = std::min(chart.LeftAxis()->LabelsFont()->Size(), chart.BottomAxis()->LabelsFont()->Size());
  return MulDiv(points, ScreenPixelsPerInch, 72);
}

// The header's font on a canvas of the printer's resolution.
void UseHeaderFont(TCanvas& canvas, int pixelsPerInch) {
  canvas.Font().SetPixelsPerInch(pixelsPerInch);
  canvas.Font().SetName(kPrintFontName);
  canvas.Font().SetSize(kPrintFontSize);
}

std::array<std::uint8_t, kChartCount> ChosenCharts() {
  std::array<std::uint8_t, kChartCount> flags{};
  std::copy_n(PrintChoices.PrintFlags.begin(), kChartCount, flags.begin());
  return flags;
}

}  // namespace

void TGraphs::ToolButton10Click() {
  DebugLog.Log("Print Graphs", 1);
  ShowPrintSelection();
  if (PrintChoices.PrintCancel) return;

  const GraphsState& state = model_->State();
  const std::vector<PrintPage> pages = PlanPrintPages(PrintChoices.PrintRange, state.pageStart, state.pageLength,
                                                      state.epochs, recording_.channels[0].header.epochLength);
  model_->BeginPrinting(ChosenCharts());
  Tpform& progress = pform();
  progress.Label2->setText(QStringLiteral("Page 1 of 1"));
  progress.show();
  HourglassCursor hourglass;
  TPrinter& printer = Printer();
  const TPrinterOrientation orientation = printer.Orientation();
  printer.SetOrientation(PrintChoices.PrintOrientation == 0 ? poLandscape : poPortrait);
  // Page, layout and shown channels come back whatever happens; a printer fault still
  // reaches the application's exception box.
  Finally restore([&] {
    printer.SetOrientation(orientation);
    if (!PrintChoices.PrintCancel) progress.hide();
    model_->Resize(Geometry());
    model_->EndPrinting();
  });
  // A window taller than the page can show with readable labels prints as a shorter one.
  int labelHeight = 0;
  for (int chart : state.visible) {
    const int height = LabelHeight(*slots_[std::size_t(chart)].chart.chart);
    labelHeight = labelHeight > 0 ? std::min(labelHeight, height) : height;
  }
  if (labelHeight > 0) {
    TCanvas measure;
    UseHeaderFont(measure, printer.PixelsPerInchY());
    ViewGeometry paper = Geometry();
    paper.scrollBoxHeight =
        std::min(paper.scrollBoxHeight, ReadableScrollRange(printer.PageHeight(), measure.TextHeight("W"), labelHeight,
                                                            printer.PixelsPerInchY()));
    model_->Resize(paper);
  }
  printer.Title = "Graphs";
  try {
    for (const PrintPage& page : pages) {
      if (PrintChoices.PrintCancel) break;
      model_->LayoutPrintPage(page.start, page.length);
      progress.Label2->setText(QString::fromStdString(FormatText("Page %i of %i", page.number, page.count)));
      if (printer.Printing()) printer.NewPage();
      else printer.BeginDoc();
      PrintCharts(page.number, page.count);
      // Abort may be pressed between pages; the pages sent so far stay printed.
      pump().processMessages();
    }
    printer.EndDoc();
  } catch (...) {
    if (printer.Printing()) printer.Abort();
    throw;
  }
}

void TGraphs::PrintCharts(int page, int pages) {
  TPrinter& printer = Printer();
  TCanvas& canvas = printer.Canvas();
  UseHeaderFont(canvas, printer.PixelsPerInchY());
  const int lineHeight = canvas.TextHeight("W");

  const std::vector<int>& visible = model_->State().visible;
  std::vector<int> heights;
  for (int chart : visible) heights.push_back(slots_[std::size_t(chart)].chart.chart->height());
  const PrintPageLayout layout =
      LayoutPrintedPage(printer.PageWidth(), printer.PageHeight(), lineHeight, scrollContent_->height(), heights);

  VodClipWhenPrinting = true;
  VodClipWhenMetafiling = true;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    TChart& c = *slots_[std::size_t(visible[i])].chart.chart;
    c.Foot().SetCaption("");  // no cursor read-out on paper
    // The screen chart scaled onto its rectangle, unless its labels would be too small
    // to read: then it is drawn as a smaller chart, whose text the scale makes larger.
    c.PrintResolution =
        PrintResolutionFor(LabelHeight(c), c.height(), layout.charts[i].Height(), printer.PixelsPerInchY());
    c.SetClipPoints(true);
  }

  canvas.RoundRect(layout.margin, layout.top, layout.margin + layout.width, layout.headerBottom, kHeaderFrameCorner,
                   kHeaderFrameCorner);
  const PrintHeaderRows rows =
      MakePrintHeader(recording_, FieldText(LastFilePath.fileName), page, pages, HiddenTypesUnlocked != 0);
  for (int r = 0; r < kPrintHeaderRows; ++r) {
    const int y = layout.top + (r + 1) * lineHeight;
    canvas.TextOut(layout.margin + kHeaderTextIndent, y, rows[std::size_t(r)].left);
    canvas.TextOut(layout.margin + layout.width / 2 + kHeaderTextIndent, y, rows[std::size_t(r)].right);
  }
  for (std::size_t i = 0; i < visible.size(); ++i)
    slots_[std::size_t(visible[i])].chart.chart->PrintPartial(layout.charts[i]);
}

void TGraphs::ToolButton11Click() { TPrinterSetupDialog().Execute(); }

void TGraphs::ToolButton12Click() { CopyChartToClipboard(); }

void TGraphs::CopyChartToClipboard() {
  Tcopyfrm& form = copyfrm();
  form.Prepare();
  if (form.ShowModal() != mrOk) return;
  // Choice k is channel k, whose chart is Chart k + 1 whatever is shown above it.
  const int channel = form.Choice();
  if (channel < 0 || channel >= kChartCount) return;
  slots_[std::size_t(channel)].chart.chart->CopyToClipboardMetafile(true);
}

}  // namespace lt
