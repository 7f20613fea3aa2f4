// Program entry: reads the version block, sets the application title, creates the main
// window and every other window, and runs the message loop.
#include <exception>

#include "app/windows/app_windows.h"
#include "app/windows/exception_box.h"
#include "app/windows/main_app_services.h"
#include "app/windows/main_window.h"
#include "recordings/version_info.h"

int main(int argc, char** argv) {
  lt::TApplication app(argc, argv);
  // The application title, as message boxes without a caption show it. Set as the name, not
  // the display name, which the platform would append to every window's caption.
  QApplication::setApplicationName(QStringLiteral("Lumatrack"));
  lt::MainAppServices services;
  lt::setAppServices(&services);
  try {
    lt::ReadVersionInfo();
    lt::TLTMain mainWindow;
    lt::LTMain = &mainWindow;
    lt::CreateWindows();
    mainWindow.show();
    app.exec();
    lt::LTMain = nullptr;
  } catch (...) {
    lt::LTMain = nullptr;
    lt::ShowException(std::current_exception());
  }
  lt::setAppServices(nullptr);
  return 0;
}
