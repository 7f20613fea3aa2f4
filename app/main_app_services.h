#pragma once
// The application's side of the services the recording and recorder-link code asks of its
// windows. Installed by the program entry.

#include "recordings/app_services.h"

namespace lt {

class MainAppServices : public AppServices {
public:
  void ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                    const std::string& legalCopyright) override;
  void ShowHoursSlept(const std::string& hoursSlept) override;
  void ShowPleaseWait() override;
  void HidePleaseWait() override;
};

}  // namespace lt
