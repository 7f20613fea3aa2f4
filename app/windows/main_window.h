#pragma once
// The main window (form name "LTMain"): toolbar, menus and status bar over the area in
// which the program's child windows open; its commands move a recording through the
// program (open, download, save, initialise).

#include <QMainWindow>

#include <cstdint>
#include <string>

#include "app/windows/file_dialog.h"

class QAction;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;

namespace lt {

class TStatusBar;

// The recorder ID the status bar shows; 0 from start-up on.
extern std::uint32_t RecorderIdDisplay;

class TLTMain : public QMainWindow {
  Q_OBJECT
public:
  explicit TLTMain(QWidget* parent = nullptr);

  // Finishes start-up once the window is first shown: directories, settings, caption,
  // about window, debug log, port probe, screen check, status bar.
  void FormShow();
  // Closes the chart window if open and ends the debug log.
  void FormClose();

  // Commands.
  void TBOpenClick();
  void Save1Click();
  void TBDnldClick();
  void TBInitClick();
  void Button2Click();  // "Download and Report"
  void Button3Click();  // "Feedback"
  void ShowSummary1Click();
  void TBSerialPortClick();
  void TBExitClick();
  void ToolButton8Click();
  void DebugLevel1Click();
  // Puts the default save name into SaveDialog1.
  void MakeDefaultFileName();

  // Service commands.
  void OpenDirectComm1Click();
  void SleepUnit1Click();
  void Suspend1Click();
  void Resume1Click();
  void vibrate1Click();
  void lifemeasurestest1Click();
  void downloadTest1Click();  // "Download to Binary"
  void LoadTestData1Click();  // "Load Binary File"
  void EditBatteryLifeTable1Click();
  void Download24hr1Click();
  void read24hr1Click();
  void AdjustStartTime1Click();
  void TemperatureScaleAdjustment1Click();
  void ToolButton1Click();  // step-data-collection initialisation
  void ToolButton4Click();  // the factory test jig
  void TB_FTPClick();
  void Button4Click();  // "Import": the developers' test activity file
  void Button5Click();  // "Sync"
  void Button6Click();  // "ftptest"
  // Imports of foreign files.
  void Button1Click();  // "Import BLE File"
  void Import1Click();  // "Apple Watch Import"
  void SamsungTestClick();
  void Button7Click();  // "one second"

  // Toolbar buttons, left to right.
  QToolBar* ToolBar1;
  QAction* ToolButton3;
  QAction* TBOpen;
  QAction* ToolButton2;  // separator
  QAction* TBInit;
  QAction* TBDnld;
  QAction* ToolButton7;  // separator
  QAction* TBSerialPort;
  QAction* ToolButton8;
  QAction* TBExit;
  QAction* TB_FTP;
  QAction* MemDiagButton;
  QAction* ToolButton1;
  QAction* ToolButton4;
  QAction* Button8;  // "Study"
  QAction* Button9;  // "Feedback"

  // Menus and their items.
  QMenu* File1;
  QAction* Open1;
  QAction* Save1;
  QAction* ImportBLEFile1;
  QAction* ShowSummary1;
  QAction* Exit1;
  QMenu* Unit1;  // "Kinerecorder"
  QAction* Connect1;
  QAction* Disconnect1;
  QMenu* Diagnostics1;
  QAction* OpenDirectComm1;
  QAction* SleepUnit1;
  QAction* Suspend1;
  QAction* Resume1;
  QAction* vibrate1;
  QAction* XYZ1;
  QAction* lifemeasurestest1;
  QAction* downloadTest1;
  QAction* LoadTestData1;
  QAction* ResetHeader1;
  QAction* EditBatteryLifeTable1;
  QAction* DebugLevel1;
  QAction* Download24hr1;
  QAction* read24hr1;
  QAction* AdjustStartTime1;
  QAction* Import1;  // "Apple Watch Import"
  QAction* TemperatureScaleAdjustment1;

  // Buttons kept hidden on the window.
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;
  QPushButton* BitBtn1;
  QPushButton* SamsungTest;
  QPushButton* Button7;

  TStatusBar* StatusBar1;
  QMdiArea* ClientArea;

  TFileDialog OpenKVX;
  TFileDialog SaveDialog1;
  TFileDialog OpenBin;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The width of the screen the window is on.
  virtual int ScreenWidth() const;
  // Asks the application to end once the message loop runs again.
  virtual void Terminate();

private:
  void BuildToolBar();
  void BuildMenus();
  void BuildHiddenButtons();
  void ProbeSerialPort();
  void CheckScreen();
  // The open paths by filter.
  void OpenNxrLoggerFile(const std::string& path);
  void OpenKvxFile(const std::string& path);
  void OpenImageFile(const std::string& path);
  // The reaction-test trials of "temp.pvt" beside the data file just written; false
  // (after its message) when they could not be copied.
  bool SavePvtFile(const std::string& kvxPath);
  // Unpacks the downloaded image; with the sleep-goal mode the sleep channels follow.
  void UnpackDownload();

  bool shown_ = false;
};

extern TLTMain* LTMain;

// Rewrites the three status-bar panels (port, recorder type, recorder ID) and enables the
// menu items that suit the port and the device kind.
void UpdateStatusBar(TLTMain& main);

}  // namespace lt
