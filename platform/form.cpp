#include "platform/form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>

namespace lt {

namespace {

// The window manager's icon and buttons beside the caption.
constexpr int kTitleBarButtons = 110;

}  // namespace

int CaptionWidth(const QWidget& window) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

QSize ContentsMinimumSize(const QWidget& window) {
  QSize need(0, 0);
  if (QLayout* layout = window.layout()) {
    layout->activate();
    need = window.minimumSizeHint().expandedTo(QSize(0, 0));
  } else {
    // Controls placed by position: the rectangle they cover, with the same margin again.
    const QRect covered = window.childrenRect();
    if (covered.isValid()) need = QSize(covered.right() + 1 + covered.left(), covered.bottom() + 1 + covered.top());
  }
  return need.expandedTo(QSize(CaptionWidth(window), 0));
}

Form::Form(const char* className, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(className));
}

int Form::ShowModal() {
  setResult(mrNone);
  return ui().showModal(*this);
}

void Form::setModalResult(int result) {
  done(result);
}

void Form::reject() {
  done(mrCancel);
}

void Form::showEvent(QShowEvent* event) {
  if (!designed_.isValid()) designed_ = testAttribute(Qt::WA_Resized) ? size() : QSize(0, 0);
  const QSize minimum = designed_.expandedTo(ContentsMinimumSize(*this));
  setMaximumSize(maximumSize().expandedTo(minimum));
  setMinimumSize(minimum);
  resize(size().expandedTo(minimum));
  QDialog::showEvent(event);
}

}  // namespace lt
