/*
 * Answers the recording and link code's requests by forwarding them to the application's windows.
 * Graph and summary calls go to their free functions or single windows. Calls that need the main
 * window go through LTMain and do nothing while it is null.
 */
#include "app/windows/main_app_services.h"

#include "app/graphs/window/graphs_window.h"
#include "app/windows/about_window.h"
#include "app/windows/block_summary_window.h"
#include "app/windows/file_summary.h"
#include "app/windows/hours_slept_window.h"
#include "app/windows/main_window.h"
#include "app/windows/status_bar.h"
#include "link/windows/notice_windows.h"

namespace lt {

void MainAppServices::ShowGraphs() { lt::ShowGraphs(); }

void MainAppServices::CloseGraphs() { lt::CloseGraphs(); }

void MainAppServices::ShowFileSummary() { lt::ShowFileSummary(); }

void MainAppServices::ShowBlockSummary() { BlockSummary().Show(); }

// The null check lets these calls arrive before or after the main window exists without failing.
void MainAppServices::MakeDefaultFileName() {
  if (LTMain) LTMain->MakeDefaultFileName();
}

void MainAppServices::SaveCommand() {
  if (LTMain) LTMain->Save1Click();
}

void MainAppServices::ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                                   const std::string& legalCopyright) {
  // A fresh about window is built for each call, given the three texts and shown modally, then
  // destroyed when the call returns.
  Tactsplash about;
  about.SetTexts(productName, fileVersion, legalCopyright);
  about.ShowModal();
}

// The text is set on the single shared window before it opens modally, so each showing has the
// latest value.
void MainAppServices::ShowHoursSlept(const std::string& hoursSlept) {
  TDLSleepTime& window = DLSleepTime();
  window.HoursSlept->setText(QString::fromStdString(hoursSlept));
  window.ShowModal();
}

// ShowPainted, rather than a plain show, is used so the "please wait" window appears before the
// work that follows.
void MainAppServices::ShowPleaseWait() { processing().ShowPainted(); }

void MainAppServices::HidePleaseWait() { processing().hide(); }

void MainAppServices::SetPortStatus(const std::string& text) {
  if (LTMain) LTMain->StatusBar1->SetPanelText(0, text);
}

// The page values come from the graphs window, so the recording code can work on the span on
// screen.
std::int32_t MainAppServices::PageStart() { return GraphsPageStart(); }

std::int32_t MainAppServices::PageLength() { return GraphsPageLength(); }

}  // namespace lt
