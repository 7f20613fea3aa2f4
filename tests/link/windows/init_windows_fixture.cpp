/*
 * Gives each window test a fresh start. The constructor points the program and local-settings
 * folders at a temporary directory, fixes the clock and installs a status-bar spy. It resets the
 * working globals and loads default settings, which writes the settings file that SettingsFile
 * later reads. The destructor puts the previous services back and resets the same state, so
 * nothing carries into the next test.
 */
#include "init_windows_fixture.h"

#include "link/init_choices.h"
#include "link/windows/alarm_schedule_form.h"
#include "link/windows/hour_adjust_form.h"
#include "link/windows/init_warning_form.h"
#include "link/windows/wake_up_form.h"
#include "platform/local_settings.h"
#include "recordings/app_settings.h"
#include "recordings/dialog_continue.h"
#include "recordings/directories.h"

namespace lt::test {

namespace {

// Puts the working globals back to zero and the working header to its default. Both the
// constructor and the destructor run it, so a failing test cannot leave values for the next one.
void ResetInitGlobals() {
  WakeUpLater = 0;
  WakeUpTime = 0;
  WakeUpCancelled = 0;
  DeactivateRequested = 0;
  StepCollectionMode = 0;
  DialogContinue = 0;
  InitWarningAccepted = 0;
  AlarmEditHour = AlarmEditMinute = AlarmEditCancelled = 0;
  HourAdjustValue = 0;
  RecorderHeader = RecorderHeaderRecord{};
}

}  // namespace

// setAppServices returns the services it replaces, which are kept so the destructor can restore
// them.
InitWindowsTest::InitWindowsTest() : previousServices_(setAppServices(&status)) {
  // The folders are set before LoadSettings so the settings file is created inside the temporary
  // directory.
  Directory.ProgramDirectory = dir.path().string();
  SetLocalSettingsFolder(dir.path().string());
  LocalDateTime now;
  now.year = kYear;
  now.month = kMonth;
  now.day = kDay;
  now.hour = kHour;
  now.minute = kMinute;
  now.second = kSecond;
  clock.setNow(now);
  ResetInitGlobals();
  AppSettings = AppSettingsRecord{};
  LoadSettings(AppSettings);  // no file yet: the defaults, written, without a message
}

InitWindowsTest::~InitWindowsTest() {
  setAppServices(previousServices_);
  ResetInitGlobals();
  AppSettings = AppSettingsRecord{};
  // Directory is cleared last so no later test finds the deleted temporary directory as its
  // program directory.
  Directory = TDirectory{};
}

std::string InitWindowsTest::SettingsFile() const { return ReadFileBytes(dir.file(kSettingsFileName)); }

}  // namespace lt::test
