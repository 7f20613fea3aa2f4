#include <gtest/gtest.h>

#include "app/windows/main_app_services.h"
#include "link/windows/notice_windows.h"

namespace lt {
namespace {

TEST(PleaseWait, TheDecodersReachTheProcessingWindow) {
  MainAppServices services;
  AppServices* before = setAppServices(&services);
  appServices().ShowPleaseWait();
  EXPECT_TRUE(processing().isVisible());
  EXPECT_FALSE(processing().isModal());
  appServices().HidePleaseWait();
  EXPECT_FALSE(processing().isVisible());
  setAppServices(before);
}

}  // namespace
}  // namespace lt
