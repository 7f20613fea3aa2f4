#pragma once
// The about window, shown once at start-up: product name, version and copyright over the
// program's picture; it closes itself after one second (or by its OK button).

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/form.h"

namespace lt {

class Tactsplash : public Form {
  Q_OBJECT
public:
  explicit Tactsplash(QWidget* parent = nullptr);

  // The three texts, "Version: " put before the file version.
  void SetTexts(const std::string& productName, const std::string& fileVersion,
                const std::string& legalCopyright);

  // Sizes the window to its widest control (or its caption, when that is wider), centres
  // each control and the window on the screen; starts the timer.
  void FormShow();
  void Timer1Timer();
  void Button1Click();

  QLabel* ProductName;
  QLabel* FileVersion;
  QLabel* LegalCopyright;
  QLabel* Image1;
  QLabel* microOnly;
  QPushButton* Button1;
  QTimer* Timer1;

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace lt
