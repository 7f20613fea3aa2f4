// Printers through QPrinter: the system's default printer and PDF files, both at high
// resolution.
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "platform/printing/printer.h"
#include "platform/service_slot.h"

namespace lt {

namespace {

// A print engine keeps the transform, pen and clip that one document's painter left and
// draws the start of the next document with them (a new painter sends it only what
// differs from a new painter's state). So every document is printed through a device of
// its own, set up as the printer is.
std::unique_ptr<QPrinter> DocumentDevice(const QPrinter& Setup, const std::string& Title) {
  auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
  device->setOutputFormat(Setup.outputFormat());
  if (Setup.outputFormat() == QPrinter::NativeFormat) device->setPrinterName(Setup.printerName());
  device->setOutputFileName(Setup.outputFileName());
  device->setFullPage(Setup.fullPage());
  device->setPageLayout(Setup.pageLayout());
  device->setCopyCount(Setup.copyCount());
  device->setCollateCopies(Setup.collateCopies());
  device->setDuplex(Setup.duplex());
  device->setColorMode(Setup.colorMode());
  device->setPageOrder(Setup.pageOrder());
  device->setDocName(QString::fromStdString(Title));
  return device;
}

class QtPrinter : public TPrinter {
public:
  // Prints to the system's printer, or into the PDF file pdfFile when one is named.
  explicit QtPrinter(std::string pdfFile = {}) : FPdfFile(std::move(pdfFile)) {}
  ~QtPrinter() override { Release(); }

  QPrinter* Device() override { return &Printer(); }
  TPrinterOrientation Orientation() const override {
    return Printer().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  }
  void SetOrientation(TPrinterOrientation Value) override {
    Printer().setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  int PageWidth() const override { return PageRect().width(); }
  int PageHeight() const override { return PageRect().height(); }
  int PixelsPerInchX() const override { return Printer().logicalDpiX(); }
  int PixelsPerInchY() const override { return Printer().logicalDpiY(); }

  TCanvas& Canvas() override { return FCanvas; }

  void BeginDoc() override {
    if (FPainter) throw EPrinter("Printing in progress");
    const TSize page{PageWidth(), PageHeight()};
    FDocument = DocumentDevice(Printer(), Title);
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FDocument.get())) {
      FPainter.reset();
      FDocument.reset();
      throw EPrinter("Printer selected is not valid");
    }
    FAborted = false;
    FCanvas.SetPainter(FPainter.get(), page);
    StartPageCanvas();
  }
  void NewPage() override {
    if (!FPainter) return;
    if (!FDocument->newPage()) throw EPrinter("Printer selected is not valid");
    StartPageCanvas();
  }
  void EndDoc() override {
    if (!FPainter) return;
    FCanvas.ReleaseTarget();
    FPainter->end();
    FPainter.reset();
    FDocument.reset();
  }
  void Abort() override {
    if (!FPainter) return;
    FDocument->abort();
    FAborted = true;
    EndDoc();
  }
  bool Printing() const override { return FPainter != nullptr; }
  bool Aborted() const override { return FAborted; }

  // Ends a document left open and lets the device go.
  void Release() {
    EndDoc();
    FDevice.reset();
  }

private:
  // The printer's set-up: what it prints on, the page and its orientation.
  QPrinter& Printer() const {
    if (!FDevice) {
      FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
      if (!FPdfFile.empty()) {
        FDevice->setOutputFormat(QPrinter::PdfFormat);
        FDevice->setOutputFileName(QString::fromStdString(FPdfFile));
      }
    }
    return *FDevice;
  }
  QRect PageRect() const {
    const QRect rect = Printer().pageLayout().paintRectPixels(Printer().resolution());
    if (rect.isEmpty()) throw EPrinter("Printer selected is not valid");
    return rect;
  }

  std::string FPdfFile;
  mutable std::unique_ptr<QPrinter> FDevice;
  std::unique_ptr<QPrinter> FDocument;  // the device of the open document
  std::unique_ptr<QPainter> FPainter;
  TCanvas FCanvas;
  bool FAborted = false;
};

QtPrinter& SystemPrinter() {
  static QtPrinter printer;
  static const bool released = [] {
    // The printer must go before the application object does.
    qAddPostRoutine([] { printer.Release(); });
    return true;
  }();
  (void)released;
  return printer;
}

ServiceSlot<TPrinter>& Slot() {
  static ServiceSlot<TPrinter> slot(SystemPrinter());
  return slot;
}

}  // namespace

TPrinter& Printer() { return Slot().get(); }

TPrinter* SetPrinter(TPrinter* Replacement) { return Slot().install(Replacement); }

std::unique_ptr<TPrinter> MakePdfPrinter(const std::string& FileName) { return std::make_unique<QtPrinter>(FileName); }

}  // namespace lt
