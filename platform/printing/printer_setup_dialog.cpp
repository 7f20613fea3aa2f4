#include "platform/printing/printer_setup_dialog.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/printing/printer.h"
#include "platform/ui.h"

namespace lt {

bool TPrinterSetupDialog::Execute() {
  TPrinter& printer = Printer();
  QPrinter scratch;
  QPrinter* device = printer.Device();
  if (!device) {
    scratch.setPageOrientation(printer.Orientation() == poLandscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    device = &scratch;
  }
  QPrintDialog dialog(device);
  dialog.setObjectName(QStringLiteral("TPrinterSetupDialog"));
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  if (ui().showModal(dialog) != mrOk) return false;
  if (device == &scratch)
    printer.SetOrientation(scratch.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait);
  return true;
}

}  // namespace lt
