/*
 * Serves the application's requests by opening its own windows: each about-box and sleep-hours
 * request builds a new local window and shows it modally, while please-wait shows or hides the
 * window returned by processing().
 */
#include "app/main_app_services.h"

#include "app/about_window.h"
#include "app/hours_slept_window.h"
#include "link/notice_windows.h"

namespace lt {

void MainAppServices::ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                                   const std::string& legalCopyright) {
  Tactsplash about;
  about.SetTexts(productName, fileVersion, legalCopyright);
  about.ShowModal();
}

void MainAppServices::ShowHoursSlept(const std::string& hoursSlept) {
  TDLSleepTime window;
  window.HoursSlept->setText(QString::fromStdString(hoursSlept));
  window.ShowModal();
}

void MainAppServices::ShowPleaseWait() { processing().show(); }

void MainAppServices::HidePleaseWait() { processing().hide(); }

}  // namespace lt
