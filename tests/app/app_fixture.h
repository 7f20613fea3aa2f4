#pragma once
// A fixture for the application's tests: a fresh program and data directory, the debug
// log, the scripted Ui, a fake clock and pump, an empty process list, the main window and
// a spy in place of the windows that are not built yet (the chart window).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/windows/main_app_services.h"
#include "app/windows/main_window.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt::test {

class AppServicesSpy : public MainAppServices {
public:
  void ShowGraphs() override {
    ++graphsShown;
    MainAppServices::ShowGraphs();
  }
  // As the chart window's own: closed, it is no longer shown.
  void CloseGraphs() override {
    ++graphsClosed;
    GraphsShown = 0;
  }
  std::int32_t PageStart() override { return pageStart; }
  std::int32_t PageLength() override { return pageLength; }

  int graphsShown = 0;
  int graphsClosed = 0;
  std::int32_t pageStart = 0;
  std::int32_t pageLength = 0;
};

class TestMainWindow : public TLTMain {
public:
  int screenWidth = 1024;
  int terminations = 0;

protected:
  int ScreenWidth() const override { return screenWidth; }
  void Terminate() override { ++terminations; }
};

struct TestChannel {
  TestChannel(std::string tag, std::uint16_t type, std::vector<float> values, std::string description = {})
      : tag(std::move(tag)), type(type), values(std::move(values)), description(std::move(description)) {}

  std::string tag;
  std::uint16_t type;
  std::vector<float> values;
  std::string description;  // the tag when empty
};

// The tags of the recording's channels, in order.
std::vector<std::string> ChannelTags();

class AppTest : public ::testing::Test {
public:
  static constexpr std::uint32_t kRecordingStart = 1'394'269'500;  // 03/07/24 09:05:00

protected:
  AppTest();
  ~AppTest() override;

  // Replaces the recording with one of these channels, all of epochLength seconds, from
  // 2024-03-07 09:05:00; their serial number is "0001234", their firmware "0708".
  static void MakeRecording(const std::vector<TestChannel>& channels, std::uint32_t epochLength = 60);

  std::string Log() const;
  std::string File(const std::string& name) const { return dir_.file(name); }

  ScopedTempDir dir_;
  FakeClock clock_;
  FakePump pump_{&clock_, 1};
  ScriptedUi ui_;
  AppServicesSpy services_;
  TestMainWindow main_;
};

}  // namespace lt::test
