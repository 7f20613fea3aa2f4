/*
 * Shows a calendar and a time editor preset to the clock's current local time. OK converts both
 * the chosen moment and the current time plus kMinimumLeadSeconds to seconds with
 * DateTimeToSeconds, and accepts only when the choice is not earlier; otherwise it warns and the
 * window stays open. Cancel and reject both set WakeUpCancelled to 1.
 */
#include "link/windows/wake_up_form.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "link/init_choices.h"
#include "link/windows/prompt_controls.h"
#include "platform/clock.h"
#include "recordings/recorder_time.h"

namespace lt {

// Starts at 0, and an accepted OK sets it back to 0; only a cancel sets it to 1.
std::uint8_t WakeUpCancelled = 0;

TWakeUpForm::TWakeUpForm(QWidget* parent) : PromptForm("TWakeUpForm", parent) {
  setWindowTitle(QStringLiteral("Set Wake UpTime & Date"));
  MonthCalendar1 = new QCalendarWidget(this);
  MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
  DateTimePicker1 = new QTimeEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  OKBtn = NamedButton(this, "OKBtn", "OK");
  OKBtn->setDefault(true);
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MonthCalendar1);
  layout->addWidget(DateTimePicker1);
  layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &TWakeUpForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TWakeUpForm::CancelBtnClick);
}

void TWakeUpForm::FormShow() {
  const LocalDateTime now = clock().now();
  MonthCalendar1->setSelectedDate(QDate(now.year, now.month, now.day));
  DateTimePicker1->setTime(QTime(now.hour, now.minute, now.second));
}

void TWakeUpForm::OKBtnClick() {
  const LocalDateTime now = clock().now();
  const std::uint32_t earliest =
      DateTimeToSeconds(now.hour, now.minute, now.second, now.day, now.month, now.year) + kMinimumLeadSeconds;
  const QDate date = MonthCalendar1->selectedDate();
  const QTime time = DateTimePicker1->time();
  // WakeUpTime is written even when the check then fails, so a refused choice stays in it until
  // the next OK.
  WakeUpTime = DateTimeToSeconds(time.hour(), time.minute(), time.second(), date.day(), date.month(), date.year());
  if (earliest <= WakeUpTime) {
    WakeUpCancelled = 0;
    setModalResult(mrOk);
    return;
  }
  MessageDlg("Wakeup Time must be at least three minutes in the future", MessageKind::Warning);
}

void TWakeUpForm::CancelBtnClick() {
  WakeUpCancelled = 1;
  setModalResult(mrCancel);
}

void TWakeUpForm::reject() { CancelBtnClick(); }

}  // namespace lt
