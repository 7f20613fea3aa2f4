#pragma once
#include <QMainWindow>

namespace lt {

// The main window (form name "LTMain").
class TLTMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TLTMain(QWidget* parent = nullptr);

  // Finishes start-up once the window is first shown: directories, settings, caption,
  // about window, debug log.
  void FormShow();
  // Closes the chart window if open and ends the debug log.
  void FormClose();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  bool shown_ = false;
};

extern TLTMain* LTMain;

}  // namespace lt
