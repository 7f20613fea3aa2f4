/*
 * Builds the "Hours Slept" window, which stays on top of other windows. It holds two fixed
 * captions, the HoursSlept value label, and an OK button that ends the modal loop with mrOk. The
 * value label is centred, bold and twice the default size, and starts as "XX:XX".
 */
#include "app/windows/hours_slept_window.h"

#include <QVBoxLayout>

namespace lt {

TDLSleepTime::TDLSleepTime(QWidget* parent) : Form("TDLSleepTime", parent) {
  setWindowTitle(QStringLiteral("Hours Slept"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Download Complete"));
  Label2 = new QLabel(QStringLiteral("Total Sleep Time during last 12 hours:"));
  HoursSlept = new QLabel(QStringLiteral("XX:XX"));
  HoursSlept->setObjectName(QStringLiteral("HoursSlept"));
  HoursSlept->setAlignment(Qt::AlignCenter);
  QFont large = HoursSlept->font();
  // Doubles the label's own point size, so 9 pt becomes 18 pt.
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  HoursSlept->setFont(large);
  Button1 = new QPushButton(QStringLiteral("OK"));
  Button1->setObjectName(QStringLiteral("Button1"));
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(HoursSlept), static_cast<QWidget*>(Button1)})
    layout->addWidget(w);
  connect(Button1, &QPushButton::clicked, this, &TDLSleepTime::Button1Click);
}

void TDLSleepTime::Button1Click() {
  setModalResult(mrOk);
}

}  // namespace lt
