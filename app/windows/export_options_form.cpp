/*
 * Builds the option window that both exports share and moves the user's choices into the global
 * ExportOptions. A caller constructs it once with its number of channel boxes, calls Prepare to
 * reset the boxes from DataManager's channels, and then calls RunModal. Button1Click or
 * Button2Click (also reached through reject) set the channel flags, the two options and Aborted
 * before the modal result ends the loop. RunModal reads the span choice after that.
 */
#include "app/windows/export_options_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "link/windows/prompt_controls.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/windows/form_rows.h"

namespace lt {

ExportSelectForm::ExportSelectForm(const char* className, const char* caption, int channelBoxes, QWidget* parent)
    : Form(className, parent) {
  setWindowTitle(QString::fromLatin1(caption));
  auto* columns = new QHBoxLayout;
  auto* channels = new QGroupBox(QStringLiteral("Channels to Save"));
  auto* grid = new QGridLayout(channels);
  for (int i = 0; i < channelBoxes; ++i) {
    // The two option boxes took the numbers 11 and 12 before the channels grew past ten.
    auto* box = new QCheckBox;
    // Boxes 0 to 9 are named CheckBox1 to CheckBox10. From index 10 on, the number skips 11 and
    // 12, so index 10 becomes CheckBox13.
    box->setObjectName(QString::fromLatin1(FormatText("CheckBox%i", i < 10 ? i + 1 : i + 3).c_str()));
    // Ten rows per column: index 13 lands in row 3 of column 1.
    grid->addWidget(box, i % 10, i / 10);
    ChannelBoxes.push_back(box);
  }
  columns->addWidget(channels);

  options_ = new QVBoxLayout;
  auto* optionGroup = new QGroupBox(QStringLiteral("Options"));
  auto* optionColumn = new QVBoxLayout(optionGroup);
  CheckBox11 = new QCheckBox(QStringLiteral("Show Header"));
  CheckBox11->setObjectName(QStringLiteral("CheckBox11"));
  CheckBox12 = new QCheckBox(QStringLiteral("Show Time Channel"));
  CheckBox12->setObjectName(QStringLiteral("CheckBox12"));
  optionColumn->addWidget(CheckBox11);
  optionColumn->addWidget(CheckBox12);
  options_->addWidget(optionGroup);
  SaveSpan = new RadioGroup(nullptr, "SaveSpan", "Save Span", {"Entire File", "Displayed window"});
  options_->addWidget(SaveSpan);
  columns->addLayout(options_);

  Button1 = MakeButton("&Save", "Button1");
  Button2 = MakeButton("&Cancel", "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &ExportSelectForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &ExportSelectForm::Button2Click);
}

void ExportSelectForm::Prepare() {
  SaveSpan->setItemIndex(0);
  ExportOptions.Aborted = 0;
  for (QCheckBox* box : ChannelBoxes) {
    box->hide();
    box->setEnabled(false);
  }
  // A channel is offered only if there is a box for it; channels past the last box never appear.
  const int offered = std::min<int>(DataManager.channelCount, int(ChannelBoxes.size()));
  for (int i = 0; i < offered; ++i) {
    const ChannelHeader& channel = DataManager.channels[std::size_t(i)].header;
    // A hidden-type channel keeps its box hidden and disabled unless hidden types are unlocked.
    // Button1Click relies on that disabled state to leave the channel out.
    if (channel.type == kTypeHidden && !HiddenTypesUnlocked) continue;
    QCheckBox* box = ChannelBoxes[std::size_t(i)];
    box->show();
    box->setEnabled(true);
    box->setText(FromStoredText(FieldText(channel.description)));
    box->setChecked(true);
  }
  CheckBox11->setChecked(false);
  CheckBox12->setChecked(false);
}

void ExportSelectForm::RunModal() {
  ShowModal();
  // This runs after ShowModal returns, so the span is recorded after Save and after Cancel alike.
  // Any index other than 1 means the entire file.
  ExportOptions.DisplayedWindow = SaveSpan->ItemIndex() == 1 ? 1 : 0;
}

void ExportSelectForm::Button1Click() {
  ExportOptions.SelectedCount = 0;
  // The whole array is cleared first, so a channel ticked in an earlier run but not offered now
  // stays unselected.
  std::fill(std::begin(ExportOptions.ChannelSelected), std::end(ExportOptions.ChannelSelected), 0);
  for (std::size_t i = 0; i < ChannelBoxes.size(); ++i) {
    // A disabled box is skipped even when it is still ticked from an earlier Prepare.
    if (!ChannelBoxes[i]->isChecked() || !ChannelBoxes[i]->isEnabled()) continue;
    ExportOptions.ChannelSelected[i] = 1;
    ++ExportOptions.SelectedCount;
  }
  ExportOptions.ShowHeader = CheckBox11->isChecked() ? 1 : 0;
  ExportOptions.ShowTime = CheckBox12->isChecked() ? 1 : 0;
  // Saving with no channel ticked still closes with mrOk, but marks the export aborted.
  if (ExportOptions.SelectedCount == 0) ExportOptions.Aborted = 1;
  setModalResult(mrOk);
}

void ExportSelectForm::Button2Click() {
  ExportOptions.Aborted = 1;
  setModalResult(mrCancel);
}

// Esc and the title bar take the same path as Cancel, so Aborted is set.
void ExportSelectForm::reject() { Button2Click(); }

}  // namespace lt
