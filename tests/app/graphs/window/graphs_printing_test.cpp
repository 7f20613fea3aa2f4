// The chart window on paper and on the clipboard: the print selection, the pages of each
// print choice as one document under their header block, Abort, the printer set-up and
// the copy of one chart.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/graphs/printing/windows/copy_form.h"
#include "app/graphs/printing/windows/print_progress.h"
#include "app/graphs/printing/windows/print_selection.h"
#include "app/graphs/window/graphs_window.h"
#include "charting/chart/custom_chart.h"
#include "graphs_window_fixture.h"
#include "link/windows/prompt_controls.h"
#include "platform/printing/printer.h"
#include "platform/printing/printer_setup_dialog.h"
#include "platform/qt_ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "support/image_printer.h"
#include "support/printed_pdf.h"

namespace lt {
namespace {

using test::Flat;
using test::ShownChannel;

// 1000 epochs fill 8 pages of 128.
constexpr std::size_t kEpochs = 1000;

// Two measured channels and a two-state one.
std::vector<ShownChannel> Channels(std::size_t epochs = kEpochs) {
  // Two measured channels with a maximum of 100, and a two-state sleep channel with a maximum of
  // 1.
  return {{8, Flat(epochs, 50.0f), 100.0f, "Activity"}, {14, Flat(epochs, 20.0f), 100.0f, "Integration"},
          {18, Flat(epochs, 1.0f), 1.0f, "Sleep"}};
}

class GraphsPrinting : public test::GraphsOnScreen {
protected:
  // This file name shows in the printed header as "Filename: night.kvx".
  GraphsPrinting() { CopyFixedText(LastFilePath.fileName, "night.kvx"); }
  // PrintChoices is global, so it is reset to keep one test's choices and cancel flag out of the
  // next.
  ~GraphsPrinting() override { PrintChoices = PrintChoiceRecord{}; }

  const GraphsState& State() { return Graphs().Model().State(); }

  // Prints through the selection, which the script sets before pressing "&Print".
  void Print(const std::function<void(TPrintSel&)>& choose = {}) {
    // The modal script has to be queued before the toolbar action opens the selection; it applies
    // the choices and presses Button1, the Print button.
    ui_.expectModal("TPrintSel", [choose](QDialog&) {
      if (choose) choose(PrintSel());
      PrintSel().Button1->click();
      return mrOk;
    });
    // ToolButton10 opens the print selection.
    Graphs().ToolButton("ToolButton10")->trigger();
  }
  // Range indices as the tests use them: 0 the current display, 1 the entire file, 2 the entire
  // file by days.
  static void Range(TPrintSel& form, int range) { form.RadioGroup1->setItemIndex(range); }
};

TEST_F(GraphsPrinting, TheSelectionOffersTheFirstTenPrintableChannels) {
  std::vector<ShownChannel> channels;
  // Channel C1 has type 150, the hidden type, and the eleven others have type 8.
  for (int k = 0; k < 12; ++k) channels.push_back({std::uint16_t(k == 1 ? 150 : 8), Flat(100, 5.0f), 100.0f, "C" + std::to_string(k)});
  Show(channels);
  ui_.expectModal("TPrintSel", [](QDialog& shown) {
    auto& form = static_cast<TPrintSel&>(shown);
    EXPECT_EQ(form.windowTitle(), "Print Selection");
    EXPECT_EQ(form.RadioGroup1->title(), "Print Options");
    EXPECT_EQ(form.RadioGroup1->item(2)->text(), "Entire File by Days ");
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup2->item(1)->text(), "Portrait");
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
    // The hidden type is skipped while locked: C0, C2 .. C10.
    for (int i = 0; i < kPrintBoxes; ++i) {
      // Each of the kPrintBoxes boxes is shown and checked at start.
      EXPECT_FALSE(form.CheckBoxes[std::size_t(i)]->isHidden());
      EXPECT_TRUE(form.CheckBoxes[std::size_t(i)]->isChecked());
    }
    EXPECT_EQ(form.CheckBoxes[0]->text(), "C0");
    EXPECT_EQ(form.CheckBoxes[1]->text(), "C2");
    EXPECT_EQ(form.CheckBoxes[9]->text(), "C10");
    // Button2 cancels the selection.
    form.Button2->click();
    return mrCancel;
  });
  test::ImagePrinter printer(1700, 2200, 200, 200);
  Graphs().ToolButton("ToolButton10")->trigger();
  EXPECT_TRUE(printer.Calls.empty());  // cancelled: nothing printed

  // With hidden types unlocked, C1 is offered, and box 1 maps to channel index 1.
  HiddenTypesUnlocked = 1;
  ui_.expectModal("TPrintSel", [](QDialog&) {
    EXPECT_EQ(PrintSel().CheckBoxes[1]->text(), "C1");
    EXPECT_EQ(PrintChoices.BoxChannels[1], 1);
    PrintSel().Button2->click();
    return mrCancel;
  });
  ShowPrintSelection();
  // A cancelled selection sets the global PrintCancel flag.
  EXPECT_EQ(PrintChoices.PrintCancel, 1);
}

TEST_F(GraphsPrinting, NothingChosenPrintsNothing) {
  Show(Channels());
  test::ImagePrinter printer(1700, 2200, 200, 200);
  Print([](TPrintSel& form) {
    // With every box unchecked there is nothing to print, which is handled as a cancel.
    for (QCheckBox* box : form.CheckBoxes) box->setChecked(false);
  });
  EXPECT_EQ(PrintChoices.PrintCancel, 1);
  EXPECT_TRUE(printer.Calls.empty());
}

TEST_F(GraphsPrinting, TheEntireFileIsOneDocumentOfPagesEndingAtTheLastEpoch) {
  Show(Channels());
  // The window is moved to page 2 so the test can check it comes back to start 128.
  Graphs().ToolButton("ToolButton3")->trigger();  // page 2 on screen
  test::ImagePrinter printer(1700, 2200, 200, 200);
  std::vector<std::string> labels;
  std::vector<int> lengths;
  std::vector<std::size_t> charts;
  // The pump hook runs once per printed page, and it records the progress form's page label and
  // the window state at that moment.
  pump_.onPump = [&] {
    labels.push_back(pform().Label2->text().toStdString());
    lengths.push_back(State().pageLength);
    charts.push_back(State().visible.size());
  };
  Print([](TPrintSel& form) {
    Range(form, 1);
    // With Integration unchecked, the Activity and Sleep charts are printed.
    form.CheckBoxes[1]->setChecked(false);  // not "Integration"
  });
  ASSERT_EQ(printer.Pages.size(), 8u);
  EXPECT_EQ(printer.Calls.front(), "BeginDoc");
  // Eight pages are joined by seven page breaks inside one document.
  EXPECT_EQ(std::count(printer.Calls.begin(), printer.Calls.end(), "NewPage"), 7);
  EXPECT_EQ(printer.Calls.back(), "EndDoc");
  EXPECT_EQ(printer.Orientation(), poPortrait);  // landscape for the print, then as before
  // Width 2200 on the 1700 × 2200 printer shows the pages were printed landscape.
  EXPECT_EQ(printer.Pages[0].width(), 2200);
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels.front(), "Page 1 of 8");
  EXPECT_EQ(labels.back(), "Page 8 of 8");
  EXPECT_EQ(lengths.front(), 128);
  // The last page holds the 1000 − 896 = 104 remaining epochs.
  EXPECT_EQ(lengths.back(), 1000 - 7 * 128);
  EXPECT_EQ(charts.front(), 2u);
  // The window comes back as it was, less its markers and with the cursor at the page start.
  EXPECT_EQ(State().pageStart, 128);
  EXPECT_EQ(State().pageLength, 128);
  EXPECT_EQ(State().visible.size(), 3u);
  EXPECT_FALSE(pform().isVisible());
  EXPECT_EQ(Graphs().SlotOf(0).chart.chart->Foot().Caption(), "Cursor Value => 50.00");
}

TEST_F(GraphsPrinting, AbortStopsAfterThePageInHand) {
  Show(Channels());
  test::ImagePrinter printer(1700, 2200, 200, 200);
  pump_.onPump = [&] {
    // While page 2 is in hand, one page has already been sent, hence Pages.size() + 1 == 2.
    if (printer.Pages.size() + 1 == 2) pform().Button1->click();  // during page 2
  };
  Print([](TPrintSel& form) { Range(form, 1); });
  EXPECT_EQ(PrintChoices.PrintCancel, 1);
  EXPECT_EQ(printer.Pages.size(), 2u);  // the pages sent stay printed
  // The document is still closed after Abort.
  EXPECT_EQ(printer.Calls.back(), "EndDoc");
  EXPECT_FALSE(pform().isVisible());
  // The window returns to its 128-epoch page after an abort.
  EXPECT_EQ(State().pageLength, 128);
}

TEST_F(GraphsPrinting, TheCurrentDisplayIsOnePageWithTheHeaderAndTheCharts) {
  Show(Channels());
  test::ImagePrinter printer(1700, 2200, 200, 200);
  // Item 1 of the orientation group is Portrait, so the page is 1700 wide.
  Print([](TPrintSel& form) { form.RadioGroup2->setItemIndex(1); });
  ASSERT_EQ(printer.Pages.size(), 1u);
  const QImage& page = printer.Pages[0];
  EXPECT_EQ(page.width(), 1700);  // portrait
  // The header frame's top edge and the blue bars of the charts below it.
  const int top = 110;  // 5 % of 2200
  int frame = 0;
  // Dark pixels are counted along one row; more than 1000 of the 1500 sampled means the frame's
  // top edge runs across the page.
  for (int x = 100; x < 1600; ++x) frame += page.pixelColor(x, top).value() < 128;
  EXPECT_GT(frame, 1000);
  int blue = 0;
  // Every fourth pixel is sampled, each matched against exact blue.
  for (int y = top; y < page.height(); y += 4)
    for (int x = 0; x < page.width(); x += 4) blue += page.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_GT(blue, 1000);
}

TEST_F(GraphsPrinting, ThreeDaysByDaysMakeThreePdfPagesWithTheirHeaders) {
  // With one-minute epochs, a day is 1440 epochs, so 3 × 1440 = 4320, the sample count the header
  // shows.
  Show(Channels(3 * 1440));
  // Three days in seconds put the end time three days after the start.
  DataManager.duration = 3 * 86400;
  const std::string pdf = File("days.pdf");
  const std::unique_ptr<TPrinter> printer = MakePdfPrinter(pdf);
  TPrinter* before = SetPrinter(printer.get());
  Print([](TPrintSel& form) { Range(form, 2); });
  SetPrinter(before);
  ASSERT_TRUE(std::filesystem::exists(pdf));

  const std::vector<test::PdfPage> pages = test::ReadPdf(pdf, 0);
  ASSERT_EQ(pages.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    std::string page;
    for (const test::PdfWord& word : pages[std::size_t(p)].words)
      page += (page.empty() ? "" : " ") + word.text.toStdString();
    // On a failure the page's whole text is printed with it.
    SCOPED_TRACE(page);
    for (const std::string& expected :
         {std::string("Filename: night.kvx"), std::string("Serial #: 0001234"),
          std::string("Start Time: 03/07/24 09:05:00"), std::string("End Time: 03/10/24 09:05:00"),
          std::string("Epoch Time: 00:01:00"), std::string("Samples: 4320"), std::string("Title: Zidiravez Data File"),
          std::string("Description: Test Recording"), "Page " + std::to_string(p + 1) + " of 3"})
      EXPECT_NE(page.find(expected), std::string::npos) << expected;
  }
}

TEST_F(GraphsPrinting, ThePrinterSetUpChoosesAPdfFileAndTheOrientationWithoutPrinting) {
  Show(Channels());
  const std::string first = File("first.pdf");
  const std::string chosen = File("chosen.pdf");
  const std::unique_ptr<TPrinter> printer = MakePdfPrinter(first);
  TPrinter* before = SetPrinter(printer.get());
  // The dialog is expected to open with the printer's current orientation, Portrait.
  printer->SetOrientation(poPortrait);
  ui_.expectModal("TPrinterSetupDialog", [&](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    EXPECT_EQ(form.windowTitle(), "Printer Setup");
    // The set-up dialog offers no button that prints.
    for (const QPushButton* button : form.findChildren<QPushButton*>())
      EXPECT_FALSE(button->text().contains("Print", Qt::CaseInsensitive)) << button->text().toStdString();
    EXPECT_EQ(form.PrinterName->currentText(), TPrinterSetupDialog::kPdfFileEntry);
    EXPECT_EQ(form.FileName->text().toStdString(), first);
    EXPECT_TRUE(form.Portrait->isChecked());
    form.FileName->clear();
    // OK stays disabled while the PDF file name is empty.
    EXPECT_FALSE(form.OkButton->isEnabled());  // a PDF file needs a name
    form.Browse->click();
    EXPECT_EQ(form.FileName->text().toStdString(), chosen);
    form.Landscape->setChecked(true);
    form.OkButton->click();
    return shown.result();
  });
  // The file dialog answers "chosen" with filter 1, and the .pdf extension is added from the
  // filter.
  ui_.expectFileDialog({true, File("chosen"), 1});  // the extension comes with the filter
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_EQ(printer->Orientation(), poLandscape);
  // Choosing a file does not create it; only printing does.
  EXPECT_FALSE(std::filesystem::exists(chosen));  // chosen, not printed
  // OK asks about a file that exists, typed or browsed to, so the file dialog does not.
  EXPECT_FALSE(ui_.fileDialogs.back().confirmOverwrite);
  EXPECT_EQ(ui_.fileDialogs.back().filter, "PDF files|*.pdf");
  // The filter pairs are turned into Qt's "name (pattern)" form.
  EXPECT_EQ(QtFilterFromPairs(ui_.fileDialogs.back().filter), "PDF files (*.pdf)");

  Print();
  EXPECT_TRUE(std::filesystem::exists(chosen));
  // The print went to the chosen file, and the first file was never written.
  EXPECT_FALSE(std::filesystem::exists(first));

  // Cancel keeps what was chosen.
  ui_.expectModal("TPrinterSetupDialog", [](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    EXPECT_TRUE(form.Landscape->isChecked());
    form.Portrait->setChecked(true);
    // Cancel discards the Portrait choice made in the dialog.
    form.CancelButton->click();
    return shown.result();
  });
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_EQ(printer->Orientation(), poLandscape);
  EXPECT_EQ(printer->Device()->outputFileName().toStdString(), chosen);
  SetPrinter(before);
}

// Printing replaces the file without a question: OK asks, once, about a PDF file that
// exists, whether its name was typed or browsed to; No leaves the dialog open.
TEST_F(GraphsPrinting, APdfFileThatExistsIsTakenOnlyWhenOkIsAnsweredYes) {
  Show(Channels());
  const std::string existing = File("earlier.pdf");
  test::WriteFileBytes(existing, "an earlier print");
  const std::unique_ptr<TPrinter> printer = MakePdfPrinter(File("first.pdf"));
  TPrinter* before = SetPrinter(printer.get());
  ui_.expectModal("TPrinterSetupDialog", [&](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    form.FileName->setText(QString::fromStdString(existing));
    form.OkButton->click();
    // Answering No leaves the result at mrNone with the dialog still open, so OK can be pressed
    // again.
    EXPECT_EQ(shown.result(), mrNone);  // No: still open for another name
    form.OkButton->click();
    return shown.result();
  });
  // The two overwrite questions are answered in order: No, then Yes.
  ui_.expectMessage("File Exists... Overwrite?", mrNo).expectMessage("File Exists... Overwrite?", mrYes);
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  EXPECT_EQ(printer->Device()->outputFileName().toStdString(), existing);
  EXPECT_EQ(test::ReadFileBytes(existing), "an earlier print");  // chosen, not printed

  ui_.expectModal("TPrinterSetupDialog", [](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    form.Browse->click();
    form.OkButton->click();
    return shown.result();
  });
  // Browsing to the existing file asks once, at OK, not in the file dialog.
  ui_.expectFileDialog({true, existing, 1}).expectMessage("File Exists... Overwrite?", mrNo);
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_TRUE(ui_.scriptDone());
  // Two questions from the first round and one from this one.
  EXPECT_EQ(ui_.messages.size(), 3u);  // the file dialog asked nothing

  // A name that names no file is taken without a question.
  ui_.expectModal("TPrinterSetupDialog", [&](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    form.FileName->setText(QString::fromStdString(File("new.pdf")));
    form.OkButton->click();
    return shown.result();
  });
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_EQ(printer->Device()->outputFileName().toStdString(), File("new.pdf"));
  SetPrinter(before);
}

TEST_F(GraphsPrinting, APrinterWithoutADeviceTakesTheOrientationAlone) {
  Show(Channels());
  test::ImagePrinter printer(1700, 2200, 200, 200);
  ui_.expectModal("TPrinterSetupDialog", [](QDialog& shown) {
    auto& form = static_cast<TPrinterSetupDialog&>(shown);
    // A printer without a device has no printer name or file to choose, so only the orientation
    // can be set.
    EXPECT_FALSE(form.PrinterName->isEnabled());
    EXPECT_FALSE(form.FileName->isEnabled());
    EXPECT_TRUE(form.OkButton->isEnabled());
    form.Landscape->setChecked(true);
    form.OkButton->click();
    return shown.result();
  });
  Graphs().ToolButton("ToolButton11")->trigger();
  EXPECT_EQ(printer.Orientation(), poLandscape);
  EXPECT_TRUE(printer.Calls.empty());
}

TEST_F(GraphsPrinting, TheCopyTakesTheChartOfTheChosenChannel) {
  // Channel 0 is of the hidden type: its chart is not shown, yet the copy offers it.
  TGraphs& graphs = Show({{150, Flat(100, 5.0f), 100.0f, "Raw life"}, {8, Flat(100, 50.0f), 100.0f, "Activity"},
                          {18, Flat(100, 1.0f), 1.0f, "Sleep"}});
  // The clipboard is cleared first so any image found can only come from this copy.
  QGuiApplication::clipboard()->clear();
  ui_.expectModal("Tcopyfrm", [](QDialog& shown) {
    auto& form = static_cast<Tcopyfrm&>(shown);
    EXPECT_EQ(form.windowTitle(), "Clipboard Copy");
    // The hidden-type channel is offered by name even though its chart is not shown.
    EXPECT_EQ(form.RadioButtons[0]->text(), "Raw life");
    EXPECT_FALSE(form.RadioButtons[0]->isHidden());
    // With three channels, the fourth radio button is hidden.
    EXPECT_TRUE(form.RadioButtons[3]->isHidden());
    form.RadioButtons[1]->setChecked(true);  // "Activity"
    form.Button1->click();
    return shown.result();
  });
  graphs.ToolButton("ToolButton12")->trigger();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  ASSERT_TRUE(copied->hasImage());
  const QImage image = qvariant_cast<QImage>(copied->imageData());
  // Chart2 (channel 1, measured and tall), not the two-state chart shown second.
  const TChart& chart = *graphs.SlotOf(1).chart.chart;
  EXPECT_EQ(image.size(), QSize(chart.width(), chart.height()));
  // The two heights differ, so the image size alone tells which chart was copied.
  EXPECT_NE(chart.height(), graphs.SlotOf(2).chart.chart->height());

  QGuiApplication::clipboard()->clear();
  ui_.expectModal("Tcopyfrm", [](QDialog& shown) {
    // Button2 cancels the copy, and the clipboard stays without an image.
    static_cast<Tcopyfrm&>(shown).Button2->click();
    return shown.result();
  });
  graphs.ToolButton("ToolButton12")->trigger();
  const QMimeData* after = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(after == nullptr || !after->hasImage());
}

}  // namespace
}  // namespace lt
