/*
 * Builds the Clipboard Copy window: ten radio buttons in one exclusive button group with ids 0 to
 * 9. Prepare must run before each showing to relabel the buttons from the current recording. The
 * buttons only set the modal result, and Choice reads the outcome afterwards from the buttons'
 * state.
 */
#include "app/graphs/printing/windows/copy_form.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "link/windows/prompt_controls.h"
#include "platform/text_format.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {

Tcopyfrm::Tcopyfrm(QWidget* parent) : Form("Tcopyfrm", parent) {
  setWindowTitle(QStringLiteral("Clipboard Copy"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel(this, "Label1", "Select Graph To Copy:"));
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < kCopyChoices; ++i) {
    auto* radio = new QRadioButton(this);
    radio->setObjectName(QString::fromStdString(FormatText("RadioButton%i", i + 1)));
    group->addButton(radio, i);
    layout->addWidget(radio);
    RadioButtons[std::size_t(i)] = radio;
  }
  Button1 = NamedButton(this, "Button1", "&Copy");
  Button2 = NamedButton(this, "Button2", "Cancel");
  layout->addLayout(ButtonRow({Button1, Button2}));
  connect(Button1, &QPushButton::clicked, this, &Tcopyfrm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &Tcopyfrm::Button2Click);
}

void Tcopyfrm::Prepare() {
  QButtonGroup* group = RadioButtons[0]->group();
  // An exclusive group keeps one button checked, so exclusivity is lifted while every button is
  // unchecked and then restored. Without this, the previous choice would stay ticked.
  group->setExclusive(false);
  for (QRadioButton* radio : RadioButtons) {
    radio->setChecked(false);
    radio->hide();
    radio->setEnabled(false);
  }
  group->setExclusive(true);
  // Channels beyond the tenth are not offered, and a negative count offers none.
  const int offered = std::clamp<int>(DataManager.channelCount, 0, kCopyChoices);
  for (int k = 0; k < offered; ++k) {
    QRadioButton* radio = RadioButtons[std::size_t(k)];
    radio->setText(QString::fromLatin1(FieldText(DataManager.channels[std::size_t(k)].header.description).c_str()));
    radio->show();
    radio->setEnabled(true);
  }
}

void Tcopyfrm::Button1Click() { setModalResult(mrOk); }

void Tcopyfrm::Button2Click() { setModalResult(mrCancel); }

int Tcopyfrm::Choice() const {
  // Hidden buttons are skipped, so a hidden button never counts even when it is checked.
  for (int k = 0; k < kCopyChoices; ++k)
    if (!RadioButtons[std::size_t(k)]->isHidden() && RadioButtons[std::size_t(k)]->isChecked()) return k;
  return -1;
}

}  // namespace lt
