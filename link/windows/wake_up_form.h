#pragma once
// "Set Wake UpTime & Date": the future start of a recording. OK takes the chosen date and
// time into WakeUpTime when it lies at least three minutes ahead; Cancel (also Esc and the
// title bar) sets WakeUpCancelled.

#include <cstdint>

#include "link/windows/connection_prompts.h"

class QCalendarWidget;
class QTimeEdit;

namespace lt {

// 1 when the last wake-up choice was cancelled.
extern std::uint8_t WakeUpCancelled;

class TWakeUpForm : public PromptForm {
  Q_OBJECT
public:
  // The earliest start accepted, in seconds from now.
  static constexpr std::uint32_t kMinimumLeadSeconds = 180;

  explicit TWakeUpForm(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QCalendarWidget* MonthCalendar1;
  QTimeEdit* DateTimePicker1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

public slots:
  void reject() override;
};

inline TWakeUpForm& WakeUpForm() { return GlobalForm<TWakeUpForm>::instance(); }

}  // namespace lt
