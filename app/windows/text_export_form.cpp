/*
 * Adds a delimiter group and an averaging list to the shared export-options window. Run prepares
 * it, preselects Comma, resets the list and runs it modally, then reads the group size; the
 * delimiter is taken in Button1Click before the base handler. SaveTextFile either fills
 * ExportOptions with fixed batch values or runs the window, then writes through WriteChosenSpan
 * with WriteTextFile.
 */
#include "app/windows/text_export_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "app/exports/export_file.h"
#include "app/exports/text_export.h"
#include "link/windows/prompt_controls.h"

namespace lt {

namespace {

// Same order as the averaging list items, so an item's index picks its group size.
constexpr int kGroupSizes[] = {1, 2, 5, 10, 15, 30, 60};
constexpr char kDelimiters[] = {' ', ',', ';'};

}  // namespace

Ttxtselect::Ttxtselect(QWidget* parent)
    : ExportSelectForm("Ttxtselect", "Text Format Saving Options", kExportChannelLimit, parent) {
  RadioGroup1 = new RadioGroup(nullptr, "RadioGroup1", "Delimiter", {"Space", "Comma", "Semicolon"});
  Options()->addWidget(RadioGroup1);
  auto* average = new QGroupBox(QStringLiteral("Average Data"));
  auto* column = new QVBoxLayout(average);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* item : {"1 X", "2 X", "5 X", "10 X", "15 X", "30 X", "60 X"}) ComboBox1->addItem(item);
  column->addWidget(ComboBox1);
  Options()->addWidget(average);
}

void Ttxtselect::FormShow() { ComboBox1->setCurrentIndex(0); }

void Ttxtselect::Button1Click() {
  const int delimiter = RadioGroup1->ItemIndex();
  // No checked button (index -1) falls back to ','.
  ExportOptions.Delimiter = delimiter >= 0 && delimiter < 3 ? kDelimiters[delimiter] : ',';
  ExportSelectForm::Button1Click();
}

void Ttxtselect::Run() {
  Prepare();
  RadioGroup1->setItemIndex(1);
  FormShow();
  RunModal();
  const int index = ComboBox1->currentIndex();
  // Read even after a cancel. "15 X" is index 4, giving 15; index 0 or -1 gives 1.
  ExportOptions.GroupSize = index >= 1 && index <= 6 ? kGroupSizes[index] : 1;
}

void RunTextSelect() { txtselect().Run(); }

bool SaveTextFile(const std::string& path, int batch) {
  // Cleared first so that a value left by an earlier export does not abort this one.
  ExportOptions.Aborted = 0;
  if (batch) {
    SelectEveryChannel();
    ExportOptions.ShowHeader = 1;
    ExportOptions.ShowTime = 1;
    ExportOptions.Delimiter = ',';
    ExportOptions.GroupSize = 1;
    ExportOptions.DisplayedWindow = 0;
  } else {
    RunTextSelect();
    if (ExportOptions.Aborted) return ExportAborted();
  }
  return WriteChosenSpan(path, WriteTextFile);
}

}  // namespace lt
