#include "app/main_window.h"

namespace lt {

TLTMain* LTMain = nullptr;

TLTMain::TLTMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("LTMain"));
  setWindowTitle(QStringLiteral("Kinerecorder Lumatrack"));
  resize(854, 429);
}

}  // namespace lt
