#pragma once
// The application's side of the services the recording and recorder-link code asks of its
// windows. Installed by the program entry.

#include "recordings/app_services.h"

namespace lt {

class MainAppServices : public AppServices {
public:
  void ShowGraphs() override;
  void CloseGraphs() override;
  void ShowFileSummary() override;
  void ShowBlockSummary() override;
  void MakeDefaultFileName() override;
  void SaveCommand() override;
  void ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                    const std::string& legalCopyright) override;
  void ShowHoursSlept(const std::string& hoursSlept) override;
  void ShowPleaseWait() override;
  void HidePleaseWait() override;
  void SetPortStatus(const std::string& text) override;
  std::int32_t PageStart() override;
  std::int32_t PageLength() override;
};

}  // namespace lt
