#pragma once
// A fresh start for the windows that prepare a recorder: default settings loaded from a
// settings file in a temporary program directory, the working globals as start-up leaves
// them, a fixed local time and scripted dialogs.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <QDialog>

#include <gtest/gtest.h>

#include "platform/form.h"
#include "recordings/app_services.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt::test {

// Records what the windows put into the status bar.
class PortStatusSpy : public AppServices {
public:
  void SetPortStatus(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class InitWindowsTest : public ::testing::Test {
public:
  // The local time of every test: 5 March 2024, 10:20:30.
  static constexpr int kYear = 2024, kMonth = 3, kDay = 5, kHour = 10, kMinute = 20, kSecond = 30;

protected:
  InitWindowsTest();
  ~InitWindowsTest() override;

  // Shows form modally; act runs while it is shown and presses its buttons. Returns the
  // form's result (0 when it is still open after act).
  template <class F>
  int Show(F& form, const std::type_identity_t<std::function<void(F&)>>& act) {
    ui.expectModal(form.objectName().toStdString(), [&form, act](QDialog& shown) {
      act(form);
      return shown.result();
    });
    return form.ShowModal();
  }

  std::string SettingsFile() const;

  ScopedTempDir dir;
  FakeClock clock;
  ScriptedUi ui;
  PortStatusSpy status;

private:
  AppServices* previousServices_ = nullptr;
};

}  // namespace lt::test
