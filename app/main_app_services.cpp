#include "app/main_app_services.h"

#include "app/about_window.h"

namespace lt {

void MainAppServices::ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                                   const std::string& legalCopyright) {
  Tactsplash about;
  about.SetTexts(productName, fileVersion, legalCopyright);
  about.ShowModal();
}

}  // namespace lt
