// Program entry: sets the application title, creates the main window and runs the
// message loop.
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Lumatrack"));
  lt::TLTMain mainWindow;
  lt::LTMain = &mainWindow;
  mainWindow.show();
  return app.exec();
}
