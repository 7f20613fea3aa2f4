/*
 * Fills the global version fields from the running module's version block, looking up each string
 * under language 0409 and code page 04E4. ShowAboutBox shows three of them, so it needs
 * ReadVersionInfo to have run first.
 */
#include "recordings/version_info.h"

#include "platform/version_resource.h"
#include "recordings/app_services.h"

namespace lt {

TVersionInfo VersionInfo;

void ReadVersionInfo() {
  VersionInfo.ExecutablePath = ModuleFileName();
  VersionInfo.VersionData = FileVersionInfo(VersionInfo.ExecutablePath);
  const auto query = [](const char* key) {
    return VerQueryValue(VersionInfo.VersionData, std::string("\\StringFileInfo\\040904E4\\") + key).value_or("");
  };
  VersionInfo.FileVersion = query("FileVersion");
  VersionInfo.CompanyName = query("CompanyName");
  VersionInfo.FileDescription = query("FileDescription");
  VersionInfo.ProductName = query("ProductName");
  VersionInfo.LegalCopyright = query("LegalCopyright");
}

void ShowAboutBox() {
  appServices().ShowAboutBox(VersionInfo.ProductName, VersionInfo.FileVersion, VersionInfo.LegalCopyright);
}

}  // namespace lt
