#pragma once
// "Adjust hour": a number of hours from -24 to 24 for HourAdjustValue; Cancel (also Esc
// and the title bar) leaves 0 there.

#include "platform/form.h"
#include "platform/global_form.h"

class QPushButton;
class QSpinBox;

namespace lt {

// Hours by which a recording's start time is moved.
extern int HourAdjustValue;

class THourAdjust : public Form {
  Q_OBJECT
public:
  explicit THourAdjust(QWidget* parent = nullptr);
  void OKBtnClick();
  void CancelBtnClick();

  QSpinBox* SpinEdit1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

public slots:
  void reject() override;
};

inline THourAdjust& HourAdjust() { return GlobalForm<THourAdjust>::instance(); }

}  // namespace lt
