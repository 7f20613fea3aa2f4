/*
 * Builds the reaction-test correction window: a calendar and a time picker over two text fields,
 * with OK and Cancel below. OK turns the picked moment into a seconds count, takes the fixed span
 * off it and writes the result back as date and time text. Cancel only sets the modal result.
 */
#include "app/windows/pvt_fix_form.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "link/windows/prompt_controls.h"
#include "recordings/recorder_time.h"

namespace lt {

TPVTFixform::TPVTFixform(QWidget* parent) : Form("TPVTFixform", parent) {
  setWindowTitle(QStringLiteral("PVTFixform"));
  sMonthCalendar1 = new QCalendarWidget(this);
  sMonthCalendar1->setObjectName(QStringLiteral("sMonthCalendar1"));
  CurrentTimePicker = new QTimeEdit(this);
  CurrentTimePicker->setObjectName(QStringLiteral("CurrentTimePicker"));
  CurrentTimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  OK = NamedButton(this, "OK", "OK");
  Cancel = NamedButton(this, "Cancel", "Cancel");

  auto* layout = new QGridLayout(this);
  layout->addWidget(sMonthCalendar1, 0, 0, 1, 2);
  layout->addWidget(CurrentTimePicker, 1, 0, 1, 2);
  layout->addWidget(Edit1, 2, 0);
  layout->addWidget(Edit2, 2, 1);
  // Calendar and time picker span both columns; the two result fields share row 2; the buttons
  // fill the last row.
  layout->addLayout(ButtonRow({OK, Cancel}), 3, 0, 1, 2);

  connect(OK, &QPushButton::clicked, this, &TPVTFixform::OKClick);
  connect(Cancel, &QPushButton::clicked, this, &TPVTFixform::CancelClick);
}

void TPVTFixform::OKClick() {
  const QDate date = sMonthCalendar1->selectedDate();
  const QTime time = CurrentTimePicker->time();
  // Arguments run hour, minute, second, then day, month, year. Picking 19 Jan 2013 10:52:00 gives
  // a count that, after the subtraction below, equals that of 03 Dec 2012 12:17:00.
  std::uint32_t t = DateTimeToSeconds(time.hour(), time.minute(), time.second(), date.day(), date.month(), date.year());
  // A moment less than the span after 1980 wraps to a count the formatting shows as "Error".
  t -= DateTimeToSeconds(10, 52, 0, 19, 1, 2013) - DateTimeToSeconds(12, 17, 0, 3, 12, 2012);
  Edit1->setText(QString::fromStdString(SecondsToDateString(t)));
  Edit2->setText(QString::fromStdString(SecondsToTimeString(t)));
}

void TPVTFixform::CancelClick() {
  setModalResult(mrCancel);
}

}  // namespace lt
