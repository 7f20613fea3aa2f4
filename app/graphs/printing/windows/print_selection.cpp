/*
 * Defines the shared PrintChoices record and the Print Selection window that fills it.
 * ShowPrintSelection maps up to ten printable channels onto the check boxes, notes each box's
 * channel in BoxChannels, resets PrintCancel and shows the window modally. Button1Click turns the
 * ticked boxes back into per-channel PrintFlags, while Cancel or closing the window sets
 * PrintCancel.
 */
#include "app/graphs/printing/windows/print_selection.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "platform/text_format.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"

namespace lt {

// ShowPrintSelection resets only PrintCancel and BoxChannels. Button1Click rewrites the other
// fields.
PrintChoiceRecord PrintChoices;

TPrintSel::TPrintSel(QWidget* parent) : Form("TPrintSel", parent) {
  setWindowTitle(QStringLiteral("Print Selection"));
  auto* graphs = new QGroupBox(QStringLiteral("Graphs to Print"), this);
  graphs->setObjectName(QStringLiteral("GroupBox1"));
  auto* boxes = new QVBoxLayout(graphs);
  for (int i = 0; i < kPrintBoxes; ++i) {
    auto* box = new QCheckBox(graphs);
    box->setObjectName(QString::fromStdString(FormatText("CheckBox%i", i + 1)));
    boxes->addWidget(box);
    CheckBoxes[std::size_t(i)] = box;
  }
  RadioGroup1 = new RadioGroup(this, "RadioGroup1", "Print Options",
                               {"Current Display", "Entire File", "Entire File by Days "});
  RadioGroup2 = new RadioGroup(this, "RadioGroup2", "Page Orientation", {"Landscape", "Portrait"});
  Button1 = NamedButton(this, "Button1", "&Print");
  Button2 = NamedButton(this, "Button2", "Cancel");

  auto* options = new QVBoxLayout;
  options->addWidget(RadioGroup1);
  options->addWidget(RadioGroup2);
  options->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(graphs);
  columns->addLayout(options);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(ButtonRow({Button1, Button2}));
  connect(Button1, &QPushButton::clicked, this, &TPrintSel::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TPrintSel::Button2Click);
}

void TPrintSel::Button1Click() {
  PrintChoices.PrintRange = RadioGroup1->ItemIndex();
  PrintChoices.PrintOrientation = RadioGroup2->ItemIndex();
  // These are cleared first so that flags from an earlier print do not carry over.
  PrintChoices.PrintFlags.fill(0);
  PrintChoices.PrintCount = 0;
  for (int i = 0; i < kPrintBoxes; ++i) {
    const QCheckBox* box = CheckBoxes[std::size_t(i)];
    if (box->isHidden() || !box->isChecked()) continue;
    // Box i maps through BoxChannels, so when a hidden channel is skipped, box 3 may stand for
    // channel 4. Hidden boxes are skipped because their BoxChannels entries may be stale.
    PrintChoices.PrintFlags[PrintChoices.BoxChannels[std::size_t(i)]] = 1;
    ++PrintChoices.PrintCount;
  }
  // The window still closes with OK, so PrintCancel, not the modal result, tells whether anything
  // was chosen.
  if (PrintChoices.PrintCount == 0) PrintChoices.PrintCancel = 1;
  setModalResult(mrOk);
}

void TPrintSel::Button2Click() {
  PrintChoices.PrintCancel = 1;
  setModalResult(mrCancel);
}

void TPrintSel::reject() { Button2Click(); }

void ShowPrintSelection() {
  TPrintSel& form = PrintSel();
  for (QCheckBox* box : form.CheckBoxes) {
    box->hide();
    box->setEnabled(false);
  }
  int next = 0;
  const int channels = std::clamp<int>(DataManager.channelCount, 0, kMaxChannels);
  // A box index advances only for an offered channel, and channels after the tenth offered one get
  // no box.
  for (int k = 0; k < channels && next < kPrintBoxes; ++k) {
    const ChannelHeader& header = DataManager.channels[std::size_t(k)].header;
    if (header.type == kTypeHidden && !HiddenTypesUnlocked) continue;
    QCheckBox* box = form.CheckBoxes[std::size_t(next)];
    box->setText(QString::fromLatin1(FieldText(header.description).c_str()));
    box->setChecked(true);
    box->show();
    box->setEnabled(true);
    PrintChoices.BoxChannels[std::size_t(next)] = std::uint16_t(k);
    ++next;
  }
  // Cleared before the window opens, since an Abort or Cancel from an earlier print leaves it set.
  PrintChoices.PrintCancel = 0;
  form.RadioGroup1->setItemIndex(0);
  form.RadioGroup2->setItemIndex(0);
  form.ShowModal();
}

}  // namespace lt
