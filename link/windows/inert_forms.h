#pragma once
// Windows that exist in the program without doing anything yet: designs for event
// scheduling, for setting the recorder's clock and for PIM compensation. Nothing changes
// any record through them.

#include "link/windows/connection_prompts.h"

class QCalendarWidget;
class QCheckBox;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace lt {

class RadioGroup;

// "Multiple Choice Events": only its OK acts, and it only closes the window.
class TMultipleChoiceEvents : public Form {
  Q_OBJECT
public:
  explicit TMultipleChoiceEvents(QWidget* parent = nullptr);

  QListWidget* EventTimes;
  QListWidget* PickList;
  RadioGroup* EventKind;
  QCheckBox* SupportPickList;
  QSpinBox* TimeOut;
  QPushButton* OKBtn;
};

// "Set Current Time and Date": only Cancel acts (it closes); OK does nothing.
class TSetCurrentTimeDateForm : public Form {
  Q_OBJECT
public:
  explicit TSetCurrentTimeDateForm(QWidget* parent = nullptr);

  QCalendarWidget* MonthCalendar1;
  QTimeEdit* DateTimePicker1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// "Pim compensation form": buttons and a grid without handlers; nothing opens it.
class TPIMComp : public Form {
  Q_OBJECT
public:
  explicit TPIMComp(QWidget* parent = nullptr);

  QPushButton* ClearBtn;
  QPushButton* ProcessBtn;
  QPushButton* WriteBtn;
  QTableWidget* StringGrid1;
};

inline TMultipleChoiceEvents& MultipleChoiceEvents() { return GlobalForm<TMultipleChoiceEvents>::instance(); }
inline TSetCurrentTimeDateForm& SetCurrentTimeDateForm() { return GlobalForm<TSetCurrentTimeDateForm>::instance(); }
inline TPIMComp& PIMComp() { return GlobalForm<TPIMComp>::instance(); }

}  // namespace lt
