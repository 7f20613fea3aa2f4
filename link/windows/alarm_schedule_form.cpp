/*
 * Lets the user keep the alarm list in AlarmTable, which is edited in place and not saved here.
 * Add and Edit open the one shared AlarmEdit window modally and read its answer from the globals
 * AlarmEditHour, AlarmEditMinute and AlarmEditCancelled after ShowModal returns. Since only a
 * cancel sets the flag, each caller clears it before showing the window. RefreshAlarmList rebuilds
 * the list and the button states after every change.
 */
#include "link/windows/alarm_schedule_form.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "platform/clock.h"
#include "platform/text_format.h"
#include "recordings/app_settings.h"

namespace lt {

std::uint8_t AlarmEditHour = 0;
std::uint8_t AlarmEditMinute = 0;
// Set to 1 by a cancel and never cleared by the edit window itself.
std::uint8_t AlarmEditCancelled = 0;

namespace {

// A count read from a damaged settings file may exceed the table.
int AlarmCount() { return std::min<int>(AlarmTable.Count, kMaxAlarms); }

}  // namespace

TAlarmEdit::TAlarmEdit(QWidget* parent) : Form("TAlarmEdit", parent) {
  setWindowTitle(QStringLiteral("AlarmEdit"));
  Label1 = NamedLabel(this, "Label1", "Alarm Time");
  DateTimePicker1 = new QTimeEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm"));
  CheckBox1 = NamedCheckBox(this, "CheckBox1", "Force Menu Entry");
  OKBtn = NamedButton(this, "OKBtn", "&OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "&Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(DateTimePicker1);
  layout->addWidget(CheckBox1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &TAlarmEdit::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TAlarmEdit::CancelBtnClick);
}

void TAlarmEdit::OKBtnClick() {
  const QTime time = DateTimePicker1->time();
  // The menu flag rides in the hour: 07:30 with the box checked gives hour 7 + 0x40 = 0x47 and
  // minute 30.
  AlarmEditHour = static_cast<std::uint8_t>(time.hour() + (CheckBox1->isChecked() ? kMenuAlarmBit : 0));
  AlarmEditMinute = static_cast<std::uint8_t>(time.minute());
  setModalResult(mrOk);
}

void TAlarmEdit::CancelBtnClick() {
  AlarmEditCancelled = 1;
  setModalResult(mrCancel);
}

// Escape and closing the window go through cancel, so the flag is set on every way out but OK.
void TAlarmEdit::reject() { CancelBtnClick(); }

TAlarmSchedule::TAlarmSchedule(QWidget* parent) : PromptForm("TAlarmSchedule", parent) {
  setWindowTitle(QStringLiteral("Alarm Schedule"));
  AlarmListBox = new QListWidget(this);
  AlarmListBox->setObjectName(QStringLiteral("AlarmListBox"));
  AddBtn = NamedButton(this, "AddBtn", "&Add");
  DeleteBtn = NamedButton(this, "DeleteBtn", "&Delete");
  EditBtn = NamedButton(this, "EditBtn", "&Edit");
  FinishedBtn = NamedButton(this, "FinishedBtn", "&Finished");
  ClearBtn = NamedButton(this, "ClearBtn", "&Clear");
  auto* side = new QVBoxLayout;
  for (QPushButton* button : {AddBtn, DeleteBtn, EditBtn, ClearBtn}) side->addWidget(button);
  side->addStretch();
  side->addWidget(FinishedBtn);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(AlarmListBox, 1);
  layout->addLayout(side);
  connect(AddBtn, &QPushButton::clicked, this, &TAlarmSchedule::AddBtnClick);
  connect(DeleteBtn, &QPushButton::clicked, this, &TAlarmSchedule::DeleteBtnClick);
  connect(EditBtn, &QPushButton::clicked, this, &TAlarmSchedule::EditBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TAlarmSchedule::ClearBtnClick);
  connect(FinishedBtn, &QPushButton::clicked, this, &TAlarmSchedule::FinishedBtnClick);
}

void TAlarmSchedule::FormShow() { RefreshAlarmList(); }

void TAlarmSchedule::RefreshAlarmList() {
  // Every button starts disabled and is enabled again by the count below, so an empty table leaves
  // only Add and a full one leaves Add off.
  for (QPushButton* button : {AddBtn, DeleteBtn, EditBtn, ClearBtn}) button->setEnabled(false);
  AlarmListBox->clear();
  const int count = AlarmCount();
  if (count > 0) {
    for (QPushButton* button : {DeleteBtn, EditBtn, ClearBtn}) button->setEnabled(true);
    for (int i = 0; i < count; ++i) {
      const AlarmTableRecord::Alarm& alarm = AlarmTable.Alarms[i];
      const bool menu = (alarm.Hour & kMenuAlarmBit) != 0;
      const char* format = menu ? "%02i:%02i  Menu Alarm" : "%02i:%02i  Standard Alarm";
      // & 0xBF clears only the menu bit for display: hour 0x47 shows as 07.
      AlarmListBox->addItem(QString::fromStdString(FormatText(format, alarm.Hour & 0xBF, alarm.Minute)));
    }
    AlarmListBox->setCurrentRow(0);
  }
  if (count < kMaxAlarms) AddBtn->setEnabled(true);
}

int TAlarmSchedule::SelectedAlarm() const {
  const int row = AlarmListBox->currentRow();
  // currentRow can stay set after the selection is cleared, so the row must also be selected; a
  // row beyond the table counts as none.
  return row >= 0 && row < AlarmCount() && AlarmListBox->item(row)->isSelected() ? row : -1;
}

void TAlarmSchedule::AddBtnClick() {
  const int count = AlarmCount();
  if (count >= kMaxAlarms) return;
  AlarmEditCancelled = 0;
  const LocalDateTime now = clock().now();
  // A new alarm starts from the current time.
  AlarmEdit().DateTimePicker1->setTime(QTime(now.hour, now.minute, now.second));
  AlarmEdit().ShowModal();
  if (!AlarmEditCancelled) {
    // The new alarm is appended at index count, after the existing ones.
    AlarmTable.Alarms[count] = {AlarmEditHour, AlarmEditMinute};
    AlarmTable.Count = static_cast<std::uint8_t>(count + 1);
  }
  RefreshAlarmList();
}

void TAlarmSchedule::EditBtnClick() {
  const int index = SelectedAlarm();
  if (index < 0) return;
  // A cancel of an earlier edit must not swallow this one.
  AlarmEditCancelled = 0;
  const AlarmTableRecord::Alarm& alarm = AlarmTable.Alarms[index];
  AlarmEdit().DateTimePicker1->setTime(QTime(alarm.Hour & 0xBF, alarm.Minute));
  AlarmEdit().ShowModal();
  if (!AlarmEditCancelled) AlarmTable.Alarms[index] = {AlarmEditHour, AlarmEditMinute};
  RefreshAlarmList();
}

void TAlarmSchedule::DeleteBtnClick() {
  const int index = SelectedAlarm();
  if (index < 0) return;
  const int count = AlarmCount();
  // Later alarms shift down over the deleted one: with 4 alarms, deleting index 1 moves entries 2
  // and 3 to 1 and 2 and leaves the count at 3.
  std::copy(AlarmTable.Alarms + index + 1, AlarmTable.Alarms + count, AlarmTable.Alarms + index);
  AlarmTable.Count = static_cast<std::uint8_t>(count - 1);
  RefreshAlarmList();
}

void TAlarmSchedule::ClearBtnClick() {
  // Only the count is reset; the old entries stay in the table but lie beyond Count, so nothing
  // shows or sends them.
  AlarmTable.Count = 0;
  RefreshAlarmList();
}

void TAlarmSchedule::FinishedBtnClick() { setModalResult(mrOk); }

}  // namespace lt
