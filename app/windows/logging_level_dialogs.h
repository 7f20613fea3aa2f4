#pragma once
// "Logging Level" sets how much the debug log records; "Debug Level" is an older window
// that nothing opens.

#include "platform/form.h"
#include "platform/global_form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace lt {

class TlogForm : public Form {
  Q_OBJECT
public:
  explicit TlogForm(QWidget* parent = nullptr);

  // Shows the window modally, starting at the debug log's level.
  int ShowModal();
  void FormShow();
  void sButton1Click();  // OK: the log takes the chosen level
  void sButton2Click();  // Cancel

  QLabel* Label1;
  QSpinBox* sSpinEdit1;
  QPushButton* sButton1;
  QPushButton* sButton2;
};

class TDbgLvl : public Form {
  Q_OBJECT
public:
  explicit TDbgLvl(QWidget* parent = nullptr);

  QComboBox* sComboBox1;
  QPushButton* sButton1;
  QPushButton* sButton2;
};

inline TlogForm& logForm() { return GlobalForm<TlogForm>::instance(); }
inline TDbgLvl& DbgLvl() { return GlobalForm<TDbgLvl>::instance(); }

}  // namespace lt
