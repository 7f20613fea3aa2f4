#pragma once
// Base of every window that is shown modally: a QDialog that keeps the class name
// as its object name (so tests can tell windows apart) and returns the class
// library's modal results.

#include <QDialog>

#include "platform/ui.h"

namespace lt {

// The width a window needs to show its whole caption in the title bar: the caption beside
// the title bar's icon and buttons at the window style's metrics, never wider than the
// screen the window is on.
int CaptionWidth(const QWidget& window);

// The least size a window needs to show all it holds under this system's fonts: what its
// layout asks for (without a layout: room for its controls where they stand), and the
// width of its caption.
QSize ContentsMinimumSize(const QWidget& window);

class Form : public QDialog {
  Q_OBJECT
public:
  explicit Form(const char* className, QWidget* parent = nullptr);

  // Shows the window modally through the Ui seam and returns its ModalResult.
  int ShowModal();
  // Shows the window without waiting for it, and returns once it is on the screen with its
  // contents painted: a notice shown before a long piece of work is seen before that work
  // holds the program. It waits for the window system a second at most; a window mapped
  // later is painted when it is.
  void ShowPainted();
  // Ends a modal show with the given result (a button with a modal result).
  void setModalResult(int result);
  int modalResult() const { return result(); }

public slots:
  // Esc and the title bar's close button mean Cancel.
  void reject() override;

protected:
  // Before each show the window grows to what it holds: the size it was given before its
  // first show stays its minimum, and it is never smaller than its contents need.
  void showEvent(QShowEvent* event) override;

private:
  QSize designed_;
};

}  // namespace lt
