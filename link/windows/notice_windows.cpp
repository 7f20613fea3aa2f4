/*
 * A notice is a bold, centred caption two points larger than normal, in a dialog frame without
 * title-bar buttons. It is modeless, so the work behind it keeps running, and its empty reject
 * stops Esc from closing it. An event filter on the label records the text it last painted until
 * the notice is hidden.
 */
#include "link/windows/notice_windows.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "link/windows/prompt_controls.h"

namespace lt {

NoticeForm::NoticeForm(const char* className, const char* caption, const char* text, QWidget* parent)
    : Form(className, parent) {
  setWindowTitle(QString::fromUtf8(caption));
  // A dialog frame without the title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(false);
  Label1 = NamedLabel(this, "Label1", text);
  QFont font = Label1->font();
  font.setPointSize(font.pointSize() + 2);
  font.setBold(true);
  Label1->setFont(font);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  resize(260, 90);
}

bool NoticeForm::eventFilter(QObject* watched, QEvent* event) {
  // Taken on each paint of the label, so PaintedText shows which message has actually reached the
  // screen.
  if (watched == Label1 && event->type() == QEvent::Paint) paintedText_ = Label1->text();
  return Form::eventFilter(watched, event);
}

void NoticeForm::hideEvent(QHideEvent* event) {
  // Cleared on hiding, so the next showing starts with nothing painted.
  paintedText_.clear();
  Form::hideEvent(event);
}

Tprocessing::Tprocessing(QWidget* parent) : NoticeForm("Tprocessing", "Please Wait", "Processing Data...", parent) {}

TFTPInProgress::TFTPInProgress(QWidget* parent)
    : NoticeForm("TFTPInProgress", "Lumatrack FTP", "File transfer in progress", parent) {}

}  // namespace lt
