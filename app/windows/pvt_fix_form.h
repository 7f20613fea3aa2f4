#pragma once
// "PVTFixform": a reaction-test time correction. Moves a date and time back by the fixed
// span from 03 Dec 2012 12:17:00 to 19 Jan 2013 10:52:00 (4,055,700 seconds).

#include "platform/form.h"
#include "platform/global_form.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace lt {

class TPVTFixform : public Form {
  Q_OBJECT
public:
  explicit TPVTFixform(QWidget* parent = nullptr);

  // Shows the corrected date in Edit1 and time in Edit2 ("Error" before 1980); stays open.
  void OKClick();
  void CancelClick();

  QCalendarWidget* sMonthCalendar1;
  QTimeEdit* CurrentTimePicker;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* OK;
  QPushButton* Cancel;
};

inline TPVTFixform& PVTFixform() { return GlobalForm<TPVTFixform>::instance(); }

}  // namespace lt
