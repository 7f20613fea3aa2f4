/*
 * Defines the shared recording state and keeps the installed AppServices, starting from a base
 * instance whose calls do nothing.
 */
#include "recordings/app_services.h"

#include "platform/service_slot.h"

namespace lt {

LastFilePathRecord LastFilePath;
std::uint8_t GraphsShown = 0;
std::uint8_t HiddenTypesUnlocked = 0;

namespace {

ServiceSlot<AppServices>& slot() {
  // Built on first call.
  static AppServices silent;
  static ServiceSlot<AppServices> installed(silent);
  return installed;
}

}  // namespace

AppServices& appServices() { return slot().get(); }

AppServices* setAppServices(AppServices* replacement) { return slot().install(replacement); }

}  // namespace lt
