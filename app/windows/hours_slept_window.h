#pragma once
// "Hours Slept": the sleep of the last 12 hours, shown after a download-and-report.

#include <QLabel>
#include <QPushButton>

#include "platform/form.h"
#include "platform/global_form.h"

namespace lt {

class TDLSleepTime : public Form {
  Q_OBJECT
public:
  explicit TDLSleepTime(QWidget* parent = nullptr);

  void Button1Click();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* HoursSlept;
  QPushButton* Button1;
};

inline TDLSleepTime& DLSleepTime() { return GlobalForm<TDLSleepTime>::instance(); }

}  // namespace lt
