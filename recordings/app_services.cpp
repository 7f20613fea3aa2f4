#include "recordings/app_services.h"

namespace lt {

LastFilePathRecord LastFilePath;
std::uint8_t GraphsShown = 0;
std::uint8_t HiddenTypesUnlocked = 0;

namespace {
AppServices* installed = nullptr;
}

AppServices& appServices() {
  static AppServices silent;
  return installed ? *installed : silent;
}

AppServices* setAppServices(AppServices* services) {
  AppServices* before = installed;
  installed = services;
  return before;
}

}  // namespace lt
