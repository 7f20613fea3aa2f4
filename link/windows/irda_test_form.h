#pragma once
// "IrDA Test": a memo for trying out the infrared link by hand; emptied each time it is
// shown, closed by its button.

#include "platform/form.h"
#include "platform/global_form.h"

class QPlainTextEdit;
class QPushButton;

namespace lt {

class TIrDATestForm : public Form {
  Q_OBJECT
public:
  explicit TIrDATestForm(QWidget* parent = nullptr);
  void FormShow();
  void Button1Click();

  QPlainTextEdit* Memo1;
  QPushButton* Button1;

protected:
  void showEvent(QShowEvent* event) override;
};

inline TIrDATestForm& IrDATestForm() { return GlobalForm<TIrDATestForm>::instance(); }

}  // namespace lt
