/*
 * Checks the sleep-total window: shown through the services it carries the given total until OK is
 * clicked, and built on its own it shows a placeholder and stays on top.
 */
#include <gtest/gtest.h>

#include "app/windows/hours_slept_window.h"
#include "app/windows/main_app_services.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

TEST(HoursSleptWindow, ShowsTheTotalUntilOk) {
  MainAppServices services;
  test::ScriptedUi script;
  script.expectModal("TDLSleepTime", [](QDialog& shown) {
    auto& window = static_cast<TDLSleepTime&>(shown);
    EXPECT_EQ(window.windowTitle(), "Hours Slept");
    EXPECT_EQ(window.Label1->text(), "Download Complete");
    EXPECT_EQ(window.Label2->text(), "Total Sleep Time during last 12 hours:");
    EXPECT_EQ(window.HoursSlept->text(), "08:05");
    EXPECT_EQ(window.Button1->text(), "OK");
    // Clicking OK sets the dialog's result, which the script hands back as the modal's answer so
    // that ShowHoursSlept can return.
    window.Button1->click();
    return shown.result();
  });
  services.ShowHoursSlept("08:05");
  EXPECT_TRUE(script.scriptDone());
}

TEST(HoursSleptWindow, StartsWithThePlaceholder) {
  TDLSleepTime window;
  EXPECT_EQ(window.HoursSlept->text(), "XX:XX");
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace lt
