/*
 * Builds the Printer Setup form and moves choices between it and the printer in force. Execute
 * copies the printer's device into the widgets (PDF output selects the last entry and fills in the
 * file name; a native printer is looked up by name), lets ChoiceChanged settle which controls are
 * enabled, and shows the form modally. Only when the modal result is mrOk does it write the choice
 * back to the device and the orientation to the printer. BrowseClick and OkClick only edit the
 * file name or end the modal loop. A printer without a device keeps its name controls disabled and
 * takes the orientation alone.
 */
#include "platform/printing/printer_setup_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/printing/printer.h"

namespace lt {

namespace {

// Description and pattern pairs joined by '|', the form that QtFilterFromPairs turns into Qt's
// "PDF files (*.pdf)"; with one pair the filter index is 1.
constexpr const char* kPdfFilter = "PDF files|*.pdf";

// Names the widget and hands it back, so creating, naming and assigning fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TPrinterSetupDialog::TPrinterSetupDialog(QWidget* parent) : Form("TPrinterSetupDialog", parent) {
  setWindowTitle(QStringLiteral("Printer Setup"));
  auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
  PrinterName = Named(new QComboBox(printerBox), "PrinterName");
  // The system printers come first and the PDF entry is appended last; PdfChosen and Execute both
  // rely on that order.
  PrinterName->addItems(QPrinterInfo::availablePrinterNames());
  PrinterName->addItem(QString::fromLatin1(kPdfFileEntry));
  FileName = Named(new QLineEdit(printerBox), "FileName");
  Browse = Named(new QPushButton(QStringLiteral("Browse..."), printerBox), "Browse");
  auto* printerGrid = new QGridLayout(printerBox);
  printerGrid->addWidget(new QLabel(QStringLiteral("Name:"), printerBox), 0, 0);
  printerGrid->addWidget(PrinterName, 0, 1, 1, 2);
  printerGrid->addWidget(new QLabel(QStringLiteral("File:"), printerBox), 1, 0);
  printerGrid->addWidget(FileName, 1, 1);
  printerGrid->addWidget(Browse, 1, 2);

  auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
  Portrait = Named(new QRadioButton(QStringLiteral("Portrait"), orientationBox), "Portrait");
  Landscape = Named(new QRadioButton(QStringLiteral("Landscape"), orientationBox), "Landscape");
  auto* orientations = new QVBoxLayout(orientationBox);
  orientations->addWidget(Portrait);
  orientations->addWidget(Landscape);

  OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
  OkButton->setDefault(true);
  // Made without a parent; addLayout below puts it under the dialog's layout.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printerBox);
  layout->addWidget(orientationBox);
  layout->addLayout(buttons);

  // Both the combo box and every keystroke in the file name re-run ChoiceChanged, so OK's enabled
  // state follows the text.
  connect(PrinterName, &QComboBox::currentIndexChanged, this, &TPrinterSetupDialog::ChoiceChanged);
  connect(FileName, &QLineEdit::textChanged, this, &TPrinterSetupDialog::ChoiceChanged);
  connect(Browse, &QPushButton::clicked, this, &TPrinterSetupDialog::BrowseClick);
  connect(OkButton, &QPushButton::clicked, this, &TPrinterSetupDialog::OkClick);
  // Cancel only ends the modal loop; Execute then returns false and changes nothing.
  connect(CancelButton, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// With two system printers the count is 3, so index 2 means the PDF file.
bool TPrinterSetupDialog::PdfChosen() const { return PrinterName->currentIndex() == PrinterName->count() - 1; }

// A PDF file needs a name before the choice can be taken.
void TPrinterSetupDialog::ChoiceChanged() {
  const bool pdf = PdfChosen();
  // The file name is in use only for the PDF entry and only when the printer has a device, since
  // PrinterName is disabled otherwise.
  FileName->setEnabled(pdf && PrinterName->isEnabled());
  Browse->setEnabled(FileName->isEnabled());
  // OK is blocked only while the file field is in use and holds nothing but blanks: "  " trims to
  // empty.
  OkButton->setEnabled(!FileName->isEnabled() || !FileName->text().trimmed().isEmpty());
}

void TPrinterSetupDialog::BrowseClick() {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = "Print to File";
  request.filter = kPdfFilter;
  request.defaultExt = "pdf";
  // Asked once, by OK, whether the name was typed or chosen here.
  request.confirmOverwrite = false;
  // The dialog opens on the name already typed.
  request.fileName = FileName->text().trimmed().toStdString();
  const FileDialogResult chosen = ui().fileDialog(request);
  // A cancelled dialog leaves the field as it was.
  if (!chosen.executed) return;
  // setText fires textChanged, so ChoiceChanged runs again and OK can become enabled.
  FileName->setText(
      QString::fromStdString(WithFilterExtension(chosen.fileName, request.filter, chosen.filterIndex)));
}

// Printing replaces the file without a question, so OK asks about one that exists; No
// leaves the dialog open for another name.
void TPrinterSetupDialog::OkClick() {
  // Checked only while the file field is in use; a relative name is resolved as Execute will
  // resolve it, so the file asked about is the one printing would replace.
  if (FileName->isEnabled() && QFileInfo::exists(QFileInfo(FileName->text().trimmed()).absoluteFilePath()) &&
      MessageDlg("File Exists... Overwrite?", MessageKind::Confirmation, MessageButtons::YesNo) != mrYes)
    return;
  setModalResult(mrOk);
}

bool TPrinterSetupDialog::Execute() {
  TPrinter& printer = Printer();
  QPrinter* device = printer.Device();
  // Without a system device, ChoiceChanged also disables the file field and Browse.
  PrinterName->setEnabled(device != nullptr);
  if (device && device->outputFormat() == QPrinter::PdfFormat) {
    PrinterName->setCurrentIndex(PrinterName->count() - 1);
    FileName->setText(device->outputFileName());
  } else if (device) {
    // findText gives -1 for a printer not in the list; max turns that into 0, the first entry.
    PrinterName->setCurrentIndex(std::max(0, int(PrinterName->findText(device->printerName()))));
  }
  (printer.Orientation() == poLandscape ? Landscape : Portrait)->setChecked(true);
  // Called directly because setting an unchanged index emits no signal, and with no device no
  // index is set at all.
  ChoiceChanged();
  if (ShowModal() != mrOk) return false;

  if (device && PdfChosen()) {
    device->setOutputFormat(QPrinter::PdfFormat);
    // Stored as an absolute path, so a later change of the working directory does not move the
    // output.
    device->setOutputFileName(QFileInfo(FileName->text().trimmed()).absoluteFilePath());
  } else if (device) {
    // The PDF name is dropped before switching to the native format, so no earlier file stays set
    // on the device.
    device->setOutputFileName(QString());
    device->setOutputFormat(QPrinter::NativeFormat);
    device->setPrinterName(PrinterName->currentText());
  }
  // The orientation is taken for every printer, with or without a device.
  printer.SetOrientation(Landscape->isChecked() ? poLandscape : poPortrait);
  return true;
}

}  // namespace lt
