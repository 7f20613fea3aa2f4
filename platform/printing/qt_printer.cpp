// The system's printer through QPrinter: the default printer, high resolution.
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "platform/printing/printer.h"
#include "platform/service_slot.h"

namespace lt {

namespace {

class QtPrinter;
QtPrinter& SystemPrinter();

class QtPrinter : public TPrinter {
public:
  TPrinterOrientation Orientation() const override {
    return Device().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  }
  void SetOrientation(TPrinterOrientation Value) override {
    Device().setPageOrientation(Value == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  int PageWidth() const override { return PageRect().width(); }
  int PageHeight() const override { return PageRect().height(); }
  int PixelsPerInchX() const override { return Device().logicalDpiX(); }
  int PixelsPerInchY() const override { return Device().logicalDpiY(); }

  TCanvas& Canvas() override { return FCanvas; }

  void BeginDoc() override {
    if (FPainter) throw EPrinter("Printing in progress");
    Device().setDocName(QString::fromStdString(Title));
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(&Device())) {
      FPainter.reset();
      throw EPrinter("Printer selected is not valid");
    }
    FAborted = false;
    FCanvas.SetPainter(FPainter.get(), {PageWidth(), PageHeight()});
  }
  void NewPage() override {
    if (FPainter && !Device().newPage()) throw EPrinter("Printer selected is not valid");
  }
  void EndDoc() override {
    if (!FPainter) return;
    FCanvas.ReleaseTarget();
    FPainter->end();
    FPainter.reset();
  }
  void Abort() override {
    if (!FPainter) return;
    Device().abort();
    FAborted = true;
    EndDoc();
  }
  bool Printing() const override { return FPainter != nullptr; }
  bool Aborted() const override { return FAborted; }

private:
  QPrinter& Device() const {
    if (!FDevice) {
      FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
      // The printer must go before the application object does.
      qAddPostRoutine([] { SystemPrinter().Release(); });
    }
    return *FDevice;
  }
  void Release() {
    EndDoc();
    FDevice.reset();
  }
  QRect PageRect() const {
    const QRect rect = Device().pageLayout().paintRectPixels(Device().resolution());
    if (rect.isEmpty()) throw EPrinter("Printer selected is not valid");
    return rect;
  }

  mutable std::unique_ptr<QPrinter> FDevice;
  std::unique_ptr<QPainter> FPainter;
  TCanvas FCanvas;
  bool FAborted = false;
};

QtPrinter& SystemPrinter() {
  static QtPrinter printer;
  return printer;
}

ServiceSlot<TPrinter>& Slot() {
  static ServiceSlot<TPrinter> slot(SystemPrinter());
  return slot;
}

}  // namespace

TPrinter& Printer() { return Slot().get(); }

TPrinter* SetPrinter(TPrinter* Replacement) { return Slot().install(Replacement); }

}  // namespace lt
