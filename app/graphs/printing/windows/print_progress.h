#pragma once
// "Printing Form": shown (not modally) while the charts print, with the page being
// printed and an Abort button that stops the printing after that page.

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QPushButton;

namespace lt {

class Tpform : public Form {
  Q_OBJECT
public:
  explicit Tpform(QWidget* parent = nullptr);

  // "&Abort": PrintCancel, and the window closes.
  void Button1Click();

  QLabel* Label1;  // "Printing In Progress"
  QLabel* Label2;  // "Page %i of %i"
  QPushButton* Button1;

public slots:
  // Closing the window aborts too.
  void reject() override;
};

inline Tpform& pform() { return GlobalForm<Tpform>::instance(); }

}  // namespace lt
