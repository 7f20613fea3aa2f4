/*
 * Builds and runs the application's main window: a workspace for child windows, a toolbar, menus,
 * hidden buttons and a three-panel status bar. Each control is connected through a table of member
 * commands. Start-up work (directories, settings, about box, log, port probe, screen check) is put
 * off until the window is first on screen. UpdateStatusBar shows the shared port, device kind,
 * model and recorder ID and enables or disables the menu items that depend on them. Closing shuts
 * the graphs and the log and quits the program.
 */
#include "app/windows/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include "app/start_up/hotsync_check.h"
#include "app/windows/file_summary.h"
#include "app/windows/logging_level_dialogs.h"
#include "app/windows/status_bar.h"
#include "app/windows/unlock_dialog.h"
#include "link/serial/comm_ports.h"
#include "link/serial/sio.h"
#include "platform/dialog_parent.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/app_services.h"
#include "recordings/app_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/version_info.h"

namespace lt {

// Set outside this file. The service commands check it for null and do nothing while it is unset.
TLTMain* LTMain = nullptr;
// Shown in the third status panel as "id = %u". FormShow resets it to 0 before the first update.
std::uint32_t RecorderIdDisplay = 0;

namespace {

// The smallest width accepted by CheckScreen. A screen of exactly this width also moves the window
// to the top-left corner.
constexpr int kMinimumScreenWidth = 800;

// The object name lets the action be found by name. Text and name are read as Latin-1.
QAction* NewAction(QObject* parent, const char* name, const char* text) {
  auto* action = new QAction(QString::fromLatin1(text), parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QAction* NewSeparator(QObject* parent, const char* name) {
  // A separator has empty text; it is given a name only so it can be found like the other actions.
  QAction* separator = NewAction(parent, name, "");
  separator->setSeparator(true);
  return separator;
}

}  // namespace

// Each filter pairs a label with a pattern, as in "KVX Files|*.kvx". The last argument is the
// default pattern.
TLTMain::TLTMain(QWidget* parent)
    : QMainWindow(parent),
      OpenKVX(FileDialogRequest::Mode::Open, "", "KVX Files|*.kvx|Skylark Files|*.skf|NXR-Logger Files|*.nxr|Heart Rate File|*.hrf",
              "*.kvx"),
      SaveDialog1(FileDialogRequest::Mode::Save, "Save KVX File", "KVX File|*.kvx|Text File|*.txt|JSON File|*.JSON",
                  "*.kvx"),
      OpenBin(FileDialogRequest::Mode::Open, "Open Binary Files", "Binary Files|*.ltb", "") {
  // Each road of the save command asks "File Exists... Overwrite?" about the file it writes:
  // the chosen name cut at its first '.' with the chosen type's extension, which need not be
  // the file the dialog would ask about.
  SaveDialog1.ConfirmOverwrite = false;
  setObjectName(QStringLiteral("LTMain"));
  // The main form: boxes and dialogs shown while no window is active open over it.
  SetMainWindow(this);
  setWindowTitle(QStringLiteral("Kinerecorder Lumatrack"));
  // The system menu only: no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // A fixed face so the layout looks the same on every system. Qt picks a substitute when the face
  // is missing.
  setFont(QFont(QStringLiteral("MS Sans Serif")));
  resize(854, 429);
  // Centred on the primary screen when there is one. CheckScreen may move it again at start-up.
  if (const QScreen* where = QGuiApplication::primaryScreen())
    move(where->availableGeometry().center() - rect().center());

  // The MDI area holds child windows such as the graphs inside the main window.
  ClientArea = new QMdiArea(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(ClientArea);
  BuildToolBar();
  BuildMenus();
  BuildHiddenButtons();

  // The panels are port, device type and ID, with widths 80, 100 and 100. UpdateStatusBar writes
  // them by index 0, 1 and 2.
  StatusBar1 = new TStatusBar({{"Comm Port", 80}, {"Type", 100}, {"ID =", 100}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  // A click on the status bar opens the same configuration command as the TBSerialPort button.
  StatusBar1->OnClick = [this] { TBSerialPortClick(); };
  setStatusBar(StatusBar1);
}

void TLTMain::BuildToolBar() {
  ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(22, 18));
  QStyle* look = style();
  // Each toolbar button is an action whose hint is also its text and tooltip, with a standard
  // style icon. Hidden ones still take their place in the toolbar order.
  auto button = [&](const char* name, const char* hint, QStyle::StandardPixmap icon, bool visible) {
    QAction* action = NewAction(this, name, hint);
    action->setToolTip(QString::fromLatin1(hint));
    action->setIcon(look->standardIcon(icon));
    action->setVisible(visible);
    ToolBar1->addAction(action);
    return action;
  };
  ToolButton3 = button("ToolButton3", "", QStyle::SP_FileIcon, false);
  TBOpen = button("TBOpen", "Open...", QStyle::SP_DialogOpenButton, true);
  ToolButton2 = NewSeparator(this, "ToolButton2");
  ToolBar1->addAction(ToolButton2);
  // Hidden here; FormShow shows it with TBDnld once start-up is through.
  TBInit = button("TBInit", "Initialize Kinerecorder", QStyle::SP_MediaPlay, false);
  TBDnld = button("TBDnld", "Download from Kinerecorder", QStyle::SP_ArrowDown, true);
  ToolButton7 = NewSeparator(this, "ToolButton7");
  ToolBar1->addAction(ToolButton7);
  TBSerialPort = button("TBSerialPort", "Change Configuration", QStyle::SP_ComputerIcon, true);
  ToolButton8 = button("ToolButton8", "", QStyle::SP_MessageBoxQuestion, true);
  TBExit = button("TBExit", "Exit", QStyle::SP_DialogCloseButton, true);
  TB_FTP = button("TB_FTP", "FTP File Transfers", QStyle::SP_DriveNetIcon, false);
  MemDiagButton = button("MemDiagButton", "Analog Mode", QStyle::SP_DriveHDIcon, false);
  ToolButton1 = button("ToolButton1", "Step Data Collection", QStyle::SP_ArrowRight, false);
  ToolButton4 = button("ToolButton4", "", QStyle::SP_DesktopIcon, false);
  // Two buttons with captions instead of pictures.
  Button8 = NewAction(this, "Button8", "Study");
  Button9 = NewAction(this, "Button9", "Feedback");
  for (QAction* captioned : {Button8, Button9}) {
    captioned->setVisible(false);
    ToolBar1->addAction(captioned);
  }

  // Button8 runs the same initialise command as TBInit, and Button9 runs the feedback
  // initialisation in Button3Click.
  const std::pair<QAction*, void (TLTMain::*)()> commands[] = {
      {TBOpen, &TLTMain::TBOpenClick},       {TBInit, &TLTMain::TBInitClick},
      {TBDnld, &TLTMain::TBDnldClick},       {TBSerialPort, &TLTMain::TBSerialPortClick},
      {ToolButton8, &TLTMain::ToolButton8Click}, {TBExit, &TLTMain::TBExitClick},
      {TB_FTP, &TLTMain::TB_FTPClick},       {ToolButton1, &TLTMain::ToolButton1Click},
      {ToolButton4, &TLTMain::ToolButton4Click}, {Button8, &TLTMain::TBInitClick},
      {Button9, &TLTMain::Button3Click},
  };
  // Each row connects an action's triggered signal to its member command on this window.
  for (const auto& [action, command] : commands) connect(action, &QAction::triggered, this, command);
}

void TLTMain::BuildMenus() {
  // By default an item has no shortcut and is visible.
  auto item = [this](QMenu* menu, const char* name, const char* text, QKeySequence shortCut = {}, bool visible = true) {
    QAction* action = NewAction(this, name, text);
    action->setShortcut(shortCut);
    action->setVisible(visible);
    menu->addAction(action);
    return action;
  };
  File1 = menuBar()->addMenu(QStringLiteral("File"));
  File1->setObjectName(QStringLiteral("File1"));
  Open1 = item(File1, "Open1", "Open", QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1 = item(File1, "Save1", "Save", QKeySequence(Qt::CTRL | Qt::Key_S));
  ImportBLEFile1 = item(File1, "ImportBLEFile1", "Import BLE File");
  ShowSummary1 = item(File1, "ShowSummary1", "Show Summary", {}, false);
  Exit1 = item(File1, "Exit1", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));

  Unit1 = menuBar()->addMenu(QStringLiteral("Kinerecorder"));
  Unit1->setObjectName(QStringLiteral("Unit1"));
  Unit1->menuAction()->setVisible(false);  // shown once start-up is through
  // Initialize and Download also answer to F4 and F6, the same commands as the TBInit and TBDnld
  // buttons.
  Connect1 = item(Unit1, "Connect1", "Initialize", QKeySequence(Qt::Key_F4));
  Disconnect1 = item(Unit1, "Disconnect1", "Download", QKeySequence(Qt::Key_F6));

  Diagnostics1 = menuBar()->addMenu(QStringLiteral("Diagnostics"));
  Diagnostics1->setObjectName(QStringLiteral("Diagnostics1"));
  OpenDirectComm1 = item(Diagnostics1, "OpenDirectComm1", "Open Direct Comm", QKeySequence(Qt::Key_F3));
  // Most diagnostic items start hidden. UpdateStatusBar enables the device items for the Wasplet
  // device, but only their enabled state changes there.
  SleepUnit1 = item(Diagnostics1, "SleepUnit1", "Sleep Unit", {}, false);
  Suspend1 = item(Diagnostics1, "Suspend1", "Suspend", {}, false);
  Resume1 = item(Diagnostics1, "Resume1", "Resume", {}, false);
  vibrate1 = item(Diagnostics1, "vibrate1", "vibrate", {}, false);
  XYZ1 = item(Diagnostics1, "XYZ1", "XYZ", {}, false);
  lifemeasurestest1 = item(Diagnostics1, "lifemeasurestest1", "life measures test", {}, false);
  downloadTest1 = item(Diagnostics1, "downloadTest1", "Download to Binary", {}, false);
  LoadTestData1 = item(Diagnostics1, "LoadTestData1", "Load Binary File", {}, false);
  ResetHeader1 = item(Diagnostics1, "ResetHeader1", "Reset Header", {}, false);
  EditBatteryLifeTable1 = item(Diagnostics1, "EditBatteryLifeTable1", "Edit Battery Life Table");
  DebugLevel1 = item(Diagnostics1, "DebugLevel1", "Debug Level", {}, false);
  Download24hr1 = item(Diagnostics1, "Download24hr1", "Download24hr", {}, false);
  read24hr1 = item(Diagnostics1, "read24hr1", "read24hr", {}, false);
  AdjustStartTime1 = item(Diagnostics1, "AdjustStartTime1", "Adjust Start Time", {}, false);
  Import1 = item(Diagnostics1, "Import1", "Apple Watch Import", {}, false);
  TemperatureScaleAdjustment1 = item(Diagnostics1, "TemperatureScaleAdjustment1", "Temperature Scale Adjustment");

  // "Reset Header" and "XYZ" do nothing.
  const std::pair<QAction*, void (TLTMain::*)()> commands[] = {
      {Open1, &TLTMain::TBOpenClick},
      {Save1, &TLTMain::Save1Click},
      {ImportBLEFile1, &TLTMain::Button1Click},
      {ShowSummary1, &TLTMain::ShowSummary1Click},
      {Exit1, &TLTMain::TBExitClick},
      {Connect1, &TLTMain::TBInitClick},
      {Disconnect1, &TLTMain::TBDnldClick},
      {OpenDirectComm1, &TLTMain::OpenDirectComm1Click},
      {SleepUnit1, &TLTMain::SleepUnit1Click},
      {Suspend1, &TLTMain::Suspend1Click},
      {Resume1, &TLTMain::Resume1Click},
      {vibrate1, &TLTMain::vibrate1Click},
      {lifemeasurestest1, &TLTMain::lifemeasurestest1Click},
      {downloadTest1, &TLTMain::downloadTest1Click},
      {LoadTestData1, &TLTMain::LoadTestData1Click},
      {EditBatteryLifeTable1, &TLTMain::EditBatteryLifeTable1Click},
      {DebugLevel1, &TLTMain::DebugLevel1Click},
      {Download24hr1, &TLTMain::Download24hr1Click},
      {read24hr1, &TLTMain::read24hr1Click},
      {AdjustStartTime1, &TLTMain::AdjustStartTime1Click},
      {Import1, &TLTMain::Import1Click},
      {TemperatureScaleAdjustment1, &TLTMain::TemperatureScaleAdjustment1Click},
  };
  // An action missing from the table, such as ResetHeader1 or XYZ1, can be triggered but runs
  // nothing.
  for (const auto& [action, command] : commands) connect(action, &QAction::triggered, this, command);
}

// These buttons are created hidden and never shown here. Their clicked signals are still
// connected, so a programmatic click reaches the commands.
void TLTMain::BuildHiddenButtons() {
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
  };
  Button1 = button("Button1", "Button1");
  Button2 = button("Button2", "Download and Report");
  Button4 = button("Button4", "Import");
  Button5 = button("Button5", "Sync");
  Button6 = button("Button6", "ftptest");
  BitBtn1 = button("BitBtn1", "Sync");
  BitBtn1->setToolTip(QStringLiteral("Synchronize Watch"));
  SamsungTest = button("SamsungTest", "SamsungTest");
  Button7 = button("Button7", "one second");
  // BitBtn1 does nothing.
  const std::pair<QPushButton*, void (TLTMain::*)()> commands[] = {
      {Button1, &TLTMain::Button1Click}, {Button2, &TLTMain::Button2Click},         {Button4, &TLTMain::Button4Click},
      {Button5, &TLTMain::Button5Click}, {Button6, &TLTMain::Button6Click},         {SamsungTest, &TLTMain::SamsungTestClick},
      {Button7, &TLTMain::Button7Click},
  };
  for (const auto& [button, command] : commands) connect(button, &QPushButton::clicked, this, command);
}

// The order matters: the directories exist before leftovers are removed and settings are loaded.
// The port is copied into ActiveCommPort before the probe and the status bar read it.
void TLTMain::FormShow() {
  InitDirectories();
  RemoveLeftoversOfEndedRuns();
  LoadSettings(AppSettings);
  // The product name and file version are joined with no separator, and the caption is also the
  // log's first entry.
  const std::string caption = VersionInfo.ProductName + VersionInfo.FileVersion;
  setWindowTitle(QString::fromStdString(caption));
  ShowAboutBox();
  ActiveCommPort = SelectedCommPort;
  // The debug log opens only after the about box, so nothing before this point is logged.
  DebugLog.Open("DebugLog", 2);
  DebugLog.Log(caption, 1);
  ProbeSerialPort();
  CheckScreen();
  RecorderIdDisplay = 0;
  UpdateStatusBar(*this);
  // The Kinerecorder menu and the initialise and download buttons appear only after start-up has
  // run.
  Unit1->menuAction()->setVisible(true);
  TBInit->setVisible(true);
  TBDnld->setVisible(true);
}

// A negative port means IrDA, so there is no serial port to test.
void TLTMain::ProbeSerialPort() {
  if (ActiveCommPort < 0) return;
  // Any non-zero result from the reset, with buffer sizes 2048 and 1024, is treated as the port
  // being unavailable. The HotSync warning is added only in that case.
  if (SioReset(ActiveCommPort, 2048, 1024) != 0) {
    MessageDlg("Selected Serial port is not available.", MessageKind::Warning);
    if (IsHotSyncRunning()) MessageDlg("Hot Sync detected, this program may interfere with Lumatrack", MessageKind::Warning);
  }
  // The port is released after the test whether or not the reset succeeded.
  SioDone(ActiveCommPort);
}

// For example, a width of 1024 keeps the position, 800 moves the window to the top-left corner,
// and 640 warns and quits. quit() only asks the event loop to end, so the rest of FormShow still
// runs first.
void TLTMain::CheckScreen() {
  const int width = ScreenWidth();
  if (width < kMinimumScreenWidth) {
    MessageDlg("Screen Resolution must be at least 800 x 600", MessageKind::Warning);
    Terminate();
  }
  if (width == kMinimumScreenWidth) move(0, 0);
}

// Without a screen the width counts as 800, which passes the check and moves the window to the
// corner.
int TLTMain::ScreenWidth() const {
  const QScreen* where = screen();
  return where ? where->geometry().width() : kMinimumScreenWidth;
}

void TLTMain::Terminate() { QCoreApplication::quit(); }

// Serial ports are stored from 0 and shown from 1, so port 0 shows as "COM1". A negative port
// shows "IrDA", enables Reset Header and hides Open Direct Comm.
void UpdateStatusBar(TLTMain& main) {
  if (ActiveCommPort < 0) {
    main.StatusBar1->SetPanelText(0, "IrDA");
    main.ResetHeader1->setEnabled(true);
    main.OpenDirectComm1->setEnabled(false);
    main.OpenDirectComm1->setVisible(false);
  } else {
    main.StatusBar1->SetPanelText(0, FormatText("COM%d", ActiveCommPort + 1));
    main.ResetHeader1->setEnabled(false);
    main.OpenDirectComm1->setEnabled(true);
    main.OpenDirectComm1->setVisible(true);
  }

  QAction* const deviceItems[] = {main.Resume1, main.SleepUnit1, main.Suspend1,
                                  main.vibrate1, main.XYZ1,       main.lifemeasurestest1};
  // The device-kind branch runs after the port branch and sets Open Direct Comm's enabled state
  // again. With the Wasplet device it stays disabled whatever the port.
  if (HostDeviceKind != 0) {
    main.StatusBar1->SetPanelText(1, "Wasplet");
    for (QAction* item : deviceItems) item->setEnabled(true);
    main.OpenDirectComm1->setEnabled(false);
  } else {
    main.OpenDirectComm1->setEnabled(true);
    for (QAction* item : deviceItems) item->setEnabled(false);
    static const char* const models[] = {"Kinerecorder", "Micro", "Micro PVT"};
    // Models 0 to 2 are named. Any other value leaves panel 1 showing its previous text.
    if (RecorderModel < 3) main.StatusBar1->SetPanelText(1, models[RecorderModel]);
  }

  main.StatusBar1->SetPanelText(2, FormatText("id = %u", RecorderIdDisplay));
}

// The graphs are closed through the services only when they are shown. The log is closed last so
// the shutdown line is its final entry.
void TLTMain::FormClose() {
  if (GraphsShown == 1) {
    DebugLog.Log("Closing Graphs", 1);
    appServices().CloseGraphs();
  }
  DebugLog.Log("Program Shutdown", 1);
  DebugLog.Close();
}

// close() goes through closeEvent, so Exit runs the same shutdown as the window's close button.
void TLTMain::TBExitClick() { close(); }

void TLTMain::ShowSummary1Click() { ShowFileSummary(); }

void TLTMain::ToolButton8Click() { Unlock().ShowModal(); }

void TLTMain::DebugLevel1Click() { logForm().ShowModal(); }

// shown_ limits start-up to the first show. Showing the window again after hiding it does not
// repeat FormShow.
void TLTMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Start-up runs once the window is on screen, so the about window opens over it.
  QMetaObject::invokeMethod(this, &TLTMain::FormShow, Qt::QueuedConnection);
}

// FormClose runs before the base handler, so the graphs and the log are shut while the window
// still exists.
void TLTMain::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
  // Closing the main window ends the program, whatever other windows are open.
  QCoreApplication::quit();
}

}  // namespace lt
