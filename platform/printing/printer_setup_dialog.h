#pragma once
// "Printer Setup": which printer the charts go to (one of the system's printers, or a PDF
// file) and the page orientation, for the printer in force; shown modally through the Ui
// seam. It only chooses: it has no button that prints. OK asks before a PDF file that
// exists is taken, since printing then replaces it. A printer of our own, which has no
// system device, takes the orientation alone.

#include "platform/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lt {

class TPrinterSetupDialog : public Form {
  Q_OBJECT
public:
  explicit TPrinterSetupDialog(QWidget* parent = nullptr);

  // Shows the choices of the printer in force; true when they were confirmed (and taken).
  bool Execute();

  // The entry of PrinterName that prints into a PDF file; the system's printers stand
  // before it.
  static constexpr const char* kPdfFileEntry = "PDF file";

  QComboBox* PrinterName;
  QLineEdit* FileName;   // the PDF file
  QPushButton* Browse;   // "Browse..."
  QRadioButton* Portrait;
  QRadioButton* Landscape;
  QPushButton* OkButton;
  QPushButton* CancelButton;

private:
  bool PdfChosen() const;
  void ChoiceChanged();
  void BrowseClick();
  void OkClick();
};

}  // namespace lt
