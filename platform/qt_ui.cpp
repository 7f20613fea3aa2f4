#include "platform/qt_ui.h"

#include "platform/dialog_parent.h"
#include "platform/form.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace lt {

namespace {

QMessageBox::StandardButtons buttonsFor(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

int resultFor(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;  // closed by Esc or the title bar
  }
}

QMessageBox::Icon iconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QString defaultCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Plain: break;
  }
  return QApplication::applicationDisplayName();
}

// A message box never narrower than its caption, its size settled before the window system
// shows it. QMessageBox fits itself to its text when it shows and again on every layout
// request, one of which follows each show: refitted narrower and widened again while the
// window manager was placing it, the box now and then landed in the screen's top-left
// corner, its title bar off the screen. A box's text does not change once it is shown, so
// the fit made when it shows stands.
class CaptionWideMessageBox : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    keepCaptionWidth();
    fitted_ = true;
  }

  bool event(QEvent* event) override {
    // The layout is redone, the box not refitted.
    if (event->type() == QEvent::LayoutRequest && fitted_) return QDialog::event(event);
    return QMessageBox::event(event);
  }

private:
  // Wider needs no more height: the text only wraps less.
  void keepCaptionWidth() {
    const int wanted = CaptionWidth(*this);
    if (width() < wanted) setFixedSize(wanted, height());
  }

  bool fitted_ = false;
};

}  // namespace

std::string QtFilterFromPairs(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return entries.join(QStringLiteral(";;")).toStdString();
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request, QWidget* parent) {
  const QString caption =
      request.caption.empty() ? defaultCaption(request.kind) : QString::fromStdString(request.caption);
  return std::make_unique<CaptionWideMessageBox>(iconFor(request.kind), caption, QString::fromStdString(request.text),
                                       buttonsFor(request.buttons), parent);
}

int QtUi::message(const MessageRequest& request) {
  return resultFor(MakeMessageBox(request, DialogParent())->exec());
}

int QtUi::showModal(QDialog& form) {
  BelongToDialogParent(form);
  return form.exec();
}

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString::fromStdString(request.title),
                                              QString::fromStdString(request.initialDir));
  dialog->setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                      : QFileDialog::AcceptOpen);
  if (request.mode == FileDialogRequest::Mode::Open) dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  const QStringList filters =
      QString::fromStdString(QtFilterFromPairs(request.filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  dialog->setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog->selectNameFilter(filters[request.filterIndex - 1]);
  QString ext = QString::fromStdString(request.defaultExt);
  ext.remove(QStringLiteral("*.")).remove('.');
  if (!ext.isEmpty()) dialog->setDefaultSuffix(ext);
  if (!request.fileName.empty()) dialog->selectFile(QString::fromStdString(request.fileName));
  return dialog;
}

FileDialogResult QtUi::fileDialog(const FileDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request, DialogParent());
  FileDialogResult result;
  result.filterIndex = request.filterIndex;
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return result;
  result.executed = true;
  result.fileName = dialog->selectedFiles().front().toStdString();
  result.filterIndex = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())) + 1;
  if (result.filterIndex < 1) result.filterIndex = request.filterIndex;
  return result;
}

}  // namespace lt
