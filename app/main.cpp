// Program entry: reads the version block, sets the application title, creates the main
// window and runs the message loop.
#include <QApplication>

#include "app/main_app_services.h"
#include "app/main_window.h"
#include "recordings/version_info.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The application title, as message boxes without a caption show it. Set as the name, not
  // the display name, which the platform would append to every window's caption.
  QApplication::setApplicationName(QStringLiteral("Lumatrack"));
  lt::ReadVersionInfo();
  lt::MainAppServices services;
  lt::setAppServices(&services);
  lt::TLTMain mainWindow;
  lt::LTMain = &mainWindow;
  mainWindow.show();
  const int result = app.exec();
  lt::LTMain = nullptr;
  lt::setAppServices(nullptr);
  return result;
}
