#include <gtest/gtest.h>

#include "recordings/app_services.h"
#include "recordings/version_info.h"
#include "version_block.h"

namespace lt {
namespace {

// Records the three about-box texts joined by '|', so one string comparison checks both their
// content and their order.
class RecordingAboutBox : public AppServices {
public:
  void ShowAboutBox(const std::string& productName, const std::string& fileVersion,
                    const std::string& legalCopyright) override {
    shown = productName + "|" + fileVersion + "|" + legalCopyright;
  }
  std::string shown;
};

TEST(VersionInfo, ReadsTheProgramsBlockAndHandsItToTheAboutBox) {
  ReadVersionInfo();
  EXPECT_EQ(VersionInfo.ProductName, LT_VERSION_PRODUCT_NAME);
  EXPECT_EQ(VersionInfo.CompanyName, LT_VERSION_COMPANY_NAME);
  EXPECT_EQ(VersionInfo.FileDescription, LT_VERSION_FILE_DESCRIPTION);
  EXPECT_EQ(VersionInfo.FileVersion, LT_VERSION_FILE_VERSION);
  EXPECT_EQ(VersionInfo.LegalCopyright, LT_VERSION_LEGAL_COPYRIGHT);
  EXPECT_FALSE(VersionInfo.ExecutablePath.empty());

  RecordingAboutBox services;
  // setAppServices returns the services it replaces; putting them back right after the call keeps
  // this stack object from staying installed for later tests.
  AppServices* before = setAppServices(&services);
  ShowAboutBox();
  setAppServices(before);
  EXPECT_EQ(services.shown, std::string(LT_VERSION_PRODUCT_NAME) + "|" + LT_VERSION_FILE_VERSION + "|" +
                                LT_VERSION_LEGAL_COPYRIGHT);
}

}  // namespace
}  // namespace lt
