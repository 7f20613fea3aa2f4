#pragma once
#include <QMainWindow>

namespace lt {

// The main window (form name "LTMain").
class TLTMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TLTMain(QWidget* parent = nullptr);
};

extern TLTMain* LTMain;

}  // namespace lt
