/*
 * Builds the main window and ties start-up and shut-down to Qt's show and close events. The first
 * show queues FormShow, which prepares directories and settings, titles the window with product
 * name and version, shows the about box, takes the selected port as the active one and opens the
 * debug log. Closing runs FormClose, which closes the charts when shown and then the log.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QMetaObject>

#include "link/comm_ports.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/version_info.h"

namespace lt {

TLTMain* LTMain = nullptr;

TLTMain::TLTMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("LTMain"));
  setWindowTitle(QStringLiteral("Kinerecorder Lumatrack"));
  resize(854, 429);
}

void TLTMain::FormShow() {
  InitDirectories();
  LoadSettings(AppSettings);
  const std::string caption = VersionInfo.ProductName + VersionInfo.FileVersion;
  setWindowTitle(QString::fromStdString(caption));
  ShowAboutBox();
  ActiveCommPort = SelectedCommPort;
  DebugLog.Open("DebugLog", 2);
  DebugLog.Log(caption, 1);
}

void TLTMain::FormClose() {
  if (GraphsShown == 1) {
    DebugLog.Log("Closing Graphs", 1);
    appServices().CloseGraphs();
  }
  DebugLog.Log("Program Shutdown", 1);
  DebugLog.Close();
}

void TLTMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Every later show event, after the first, leaves start-up alone.
  if (shown_) return;
  shown_ = true;
  // Start-up runs once the window is on screen, so the about window opens over it.
  QMetaObject::invokeMethod(this, &TLTMain::FormShow, Qt::QueuedConnection);
}

void TLTMain::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

}  // namespace lt
