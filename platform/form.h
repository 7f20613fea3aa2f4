#pragma once
// Base of every window that is shown modally: a QDialog that keeps the class name
// as its object name (so tests can tell windows apart) and returns the class
// library's modal results.

#include <QDialog>

#include "platform/ui.h"

namespace lt {

class Form : public QDialog {
  Q_OBJECT
public:
  explicit Form(const char* className, QWidget* parent = nullptr);

  // Shows the window modally through the Ui seam and returns its ModalResult.
  int ShowModal();
  // Ends a modal show with the given result (a button with a modal result).
  void setModalResult(int result);
  int modalResult() const { return result(); }

public slots:
  // Esc and the title bar's close button mean Cancel.
  void reject() override;
};

}  // namespace lt
