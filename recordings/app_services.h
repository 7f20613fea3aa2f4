#pragma once
// What the recording and recorder-link code asks of the application's windows
// (chart window, file summary, save command, small windows). The application
// installs its implementation at start-up; until then, and in tests that install
// nothing, every call does nothing.

#include <cstdint>
#include <string>

namespace lt {

class AppServices {
public:
  virtual ~AppServices() = default;

  // Builds and shows the chart window for the recording now open.
  virtual void ShowGraphs() {}
  // Closes the chart window when it is shown (before the recording is replaced).
  virtual void CloseGraphs() {}
  virtual void ShowFileSummary() {}
  // The sleep-block summary, shown without waiting.
  virtual void ShowBlockSummary() {}
  // Puts the default save name into the main window's save dialog.
  virtual void MakeDefaultFileName() {}
  // The main window's save command.
  virtual void SaveCommand() {}
  // The about window, shown modally with the three version texts.
  virtual void ShowAboutBox(const std::string& /*productName*/, const std::string& /*fileVersion*/,
                            const std::string& /*legalCopyright*/) {}
  // The "Hours Slept" window, shown modally with the hours text.
  virtual void ShowHoursSlept(const std::string& /*hoursSlept*/) {}
  // The "Please Wait" window shown while a recording is decoded; it is on the screen,
  // painted, when this returns.
  virtual void ShowPleaseWait() {}
  virtual void HidePleaseWait() {}
  // The first panel of the main window's status bar (the selected port).
  virtual void SetPortStatus(const std::string& /*text*/) {}
  // First epoch and length in epochs of the chart window's current page.
  virtual std::int32_t PageStart() { return 0; }
  virtual std::int32_t PageLength() { return 0; }
};

AppServices& appServices();
// Installs the application's services; nullptr restores the silent ones.
AppServices* setAppServices(AppServices* services);

// The full path and the file name of the last file opened or saved, with room for any
// path and file name of the system.
struct LastFilePathRecord {
  char fullPath[4096] = {};
  char fileName[256] = {};
};
extern LastFilePathRecord LastFilePath;

// 1 while the chart window is open.
extern std::uint8_t GraphsShown;

// 1 once the password dialog has unlocked the hidden channel type 150, which is
// then also shown and saved.
extern std::uint8_t HiddenTypesUnlocked;

}  // namespace lt
