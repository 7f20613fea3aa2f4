/*
 * Keeps a guarded pointer to the main window and makes parentless windows transient for the dialog
 * parent.
 */
#include "platform/dialog_parent.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace lt {

namespace {

QPointer<QWidget>& mainWindow() {
  // QPointer turns null when the widget is destroyed, so a deleted main window is never returned.
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

void SetMainWindow(QWidget* window) { mainWindow() = window; }

QWidget* DialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return mainWindow().data();
}

void BelongToDialogParent(QWidget& window) {
  QWidget* parent = DialogParent();
  if (!parent || window.parentWidget() || parent->window() == &window) return;
  // winId creates the native window, so windowHandle is not null.
  window.winId();  // the native window, which holds the transient parent
  QWindow* own = window.windowHandle();
  parent->window()->winId();
  QWindow* over = parent->window()->windowHandle();
  if (own && over) own->setTransientParent(over);
}

}  // namespace lt
