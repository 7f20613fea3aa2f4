#pragma once
// The windows that guide the user while a recorder is being reached over the infrared
// link. Their buttons set the window's Result field and close it; the connect loop reads
// the field. A modal prompt's Result starts as Cancel (Abort) each time it is shown, so a
// window closed by its title bar or Esc counts as cancelled, never as an earlier answer.

#include "platform/form.h"
#include "platform/global_form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lt {

// A modal prompt: FormShow runs each time ShowModal shows it.
class PromptForm : public Form {
  Q_OBJECT
public:
  using Form::Form;
  int ShowModal();
  virtual void FormShow() = 0;
};

// "Prepare Watch for Comminication": bring a recorder into host mode ("hOSt").
class THostModeML : public PromptForm {
  Q_OBJECT
public:
  static constexpr int kOk = 0;
  static constexpr int kCancel = 1;

  explicit THostModeML(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QLabel* Image1;
  QLabel* EnglishLabel;
  QLabel* FrenchLabel;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  int Result = kCancel;
};

// "Prepare Watch For Communication": the same for the Micro Kinerecorder ("HSt").
class TAutoMicro : public PromptForm {
  Q_OBJECT
public:
  static constexpr int kOk = 0;
  static constexpr int kAbort = 1;

  explicit TAutoMicro(QWidget* parent = nullptr);
  void FormShow() override;
  void OKBtnClick();
  void AbortBtnClick();

  QLabel* Image1;
  QLabel* EnglishLabel;
  QLabel* FrenchLabel;
  QLabel* CustomerLabel;
  QPushButton* OKBtn;
  QPushButton* AbortBtn;
  int Result = kAbort;
};

// "Auto Connect": modeless while the connect loop tries; its bar counts the failed
// attempts. Cancel (also Esc and the title bar) only sets Result to -1: the loop sees it
// between attempts and closes the window.
class TAutoConnect : public Form {
  Q_OBJECT
public:
  static constexpr int kCancelled = -1;
  static constexpr int kMaxAttempts = 30;

  explicit TAutoConnect(QWidget* parent = nullptr);
  // Resets bar, counter and result and disables the timer, then shows the window.
  void Show();
  void FormShow();
  void CancelBtnClick();
  void Close();

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QPushButton* CancelBtn;
  QTimer* Timer1;
  int Counter = 0;
  int Result = 0;

public slots:
  void reject() override;

protected:
  void closeEvent(QCloseEvent* event) override;
};

// "Connection Failed": retry the connection or abort.
class TRetryAbort : public PromptForm {
  Q_OBJECT
public:
  static constexpr int kRetry = 0;
  static constexpr int kAbort = 1;

  explicit TRetryAbort(QWidget* parent = nullptr);
  void FormShow() override;
  void RetryBtnClick();
  void AbortBtnClick();

  QLabel* Label1;
  QPushButton* RetryBtn;
  QPushButton* AbortBtn;
  int Result = kAbort;
};

inline THostModeML& HostModeML() { return GlobalForm<THostModeML>::instance(); }
inline TAutoMicro& AutoMicro() { return GlobalForm<TAutoMicro>::instance(); }
inline TAutoConnect& AutoConnect() { return GlobalForm<TAutoConnect>::instance(); }
inline TRetryAbort& RetryAbort() { return GlobalForm<TRetryAbort>::instance(); }

}  // namespace lt
