#pragma once
// The download progress window: a small modeless window that every long recorder
// operation shows while it runs, with a record count, a bar, the current operation and
// an Abort button. Abort sets DownloadAbort, which the transfer loops poll.

#include <string>

#include "link/operation_progress.h"
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lt {

class Tactdwnld : public Form, public OperationProgress {
  Q_OBJECT
public:
  explicit Tactdwnld(QWidget* parent = nullptr);

  QLabel* Label2;         // the label text of DownloadProgressBegin
  QLabel* Label3;         // the record count
  QPushButton* Button1;   // "&Abort"
  QGroupBox* GroupBox1;   // "Current Operation"
  QLabel* CurrOperation;
  QProgressBar* ProgressBar1;

  // A status text is shown only when its level is below this.
  int StatusLevel = 0;

  // The operation's progress, shown by the functions below.
  void Begin(const std::string& caption, const std::string& label, int level) override;
  void Status(const std::string& text, int level) override;
  void SetPosition(int count, int maximum) override;
  // Ends the window's show; the operation that began it calls this when it ends.
  void Close() override { hide(); }

public slots:
  void Button1Click();
  // Esc and the frame cannot end the window: only its operation does, and Abort asks it to.
  void reject() override {}
};

// The one instance, made at start-up (or by ProgressWindow when start-up has not).
extern Tactdwnld* actdwnld;
Tactdwnld& ProgressWindow();

void DownloadProgressBegin(Tactdwnld& window, const std::string& caption, const std::string& label, int level);
// Shows text when level is below the window's threshold; pumps messages in every case.
void DownloadProgressStatus(Tactdwnld& window, const std::string& text, int level);
void DownloadProgressSetPosition(Tactdwnld& window, int count, int maximum);

}  // namespace lt
