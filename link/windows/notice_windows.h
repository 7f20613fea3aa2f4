#pragma once
// Modeless notices without buttons: shown by the work they announce and hidden by it
// when it ends; the user cannot close them in between.

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;

namespace lt {

class NoticeForm : public Form {
  Q_OBJECT
public:
  NoticeForm(const char* className, const char* caption, const char* text, QWidget* parent);
  QLabel* Label1;

  // The text Label1 held when it last painted since the notice was shown; empty until it
  // has painted.
  QString PaintedText() const { return paintedText_; }

public slots:
  void reject() override {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QString paintedText_;
};

// "Please Wait" while a recording is decoded, shown painted (Form::ShowPainted).
class Tprocessing : public NoticeForm {
  Q_OBJECT
public:
  explicit Tprocessing(QWidget* parent = nullptr);
};

// "Lumatrack FTP" while a file transfer runs.
class TFTPInProgress : public NoticeForm {
  Q_OBJECT
public:
  explicit TFTPInProgress(QWidget* parent = nullptr);
};

inline Tprocessing& processing() { return GlobalForm<Tprocessing>::instance(); }
inline TFTPInProgress& FTPInProgress() { return GlobalForm<TFTPInProgress>::instance(); }

}  // namespace lt
