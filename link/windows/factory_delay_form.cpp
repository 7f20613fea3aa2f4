/*
 * Counts down once a second: FormShow resets SecondsLeft to kSeconds and starts the timer. Each
 * tick lowers the count and relabels the window, and the tick that reaches zero stops the timer
 * and ends the dialog with mrOk.
 */
#include "link/windows/factory_delay_form.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"
#include "platform/text_format.h"

namespace lt {

TFactoryDelay::TFactoryDelay(QWidget* parent) : PromptForm("TFactoryDelay", parent) {
  setWindowTitle(QStringLiteral("Delay"));
  Label1 = NamedLabel(this, "Label1", "15 Seconds to Complete");
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  resize(220, 80);
  connect(Timer1, &QTimer::timeout, this, &TFactoryDelay::Timer1Timer);
}

void TFactoryDelay::FormShow() {
  SecondsLeft = kSeconds;
  Label1->setText(QStringLiteral("15 Seconds to Complete"));
  Timer1->start();
}

void TFactoryDelay::Timer1Timer() {
  // The count drops before the label changes, so the first tick shows 14 and the fifteenth tick
  // shows 0 and then closes.
  --SecondsLeft;
  Label1->setText(QString::fromStdString(FormatText("%2i Seconds to Complete", SecondsLeft)));
  if (SecondsLeft > 0) return;
  // The timer stops before the dialog ends, so it cannot fire once the window is gone; the next
  // FormShow starts it fresh.
  Timer1->stop();
  setModalResult(mrOk);
}

}  // namespace lt
