#pragma once
// "Delay": counts 15 seconds down once shown and then closes itself.

#include "link/windows/connection_prompts.h"
#include "platform/global_form.h"

class QLabel;
class QTimer;

namespace lt {

class TFactoryDelay : public PromptForm {
  Q_OBJECT
public:
  static constexpr int kSeconds = 15;

  explicit TFactoryDelay(QWidget* parent = nullptr);
  // "15 Seconds to Complete", and the countdown started.
  void FormShow() override;

  QLabel* Label1;
  QTimer* Timer1;  // one tick a second
  int SecondsLeft = kSeconds;

public slots:
  void Timer1Timer();
};

inline TFactoryDelay& FactoryDelay() { return GlobalForm<TFactoryDelay>::instance(); }

}  // namespace lt
