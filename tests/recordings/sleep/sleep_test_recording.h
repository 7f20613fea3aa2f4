#pragma once
// A recording in DataManager for the sleep derivations, and a record of what the
// derivations ask of the application's windows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "support/temp_dir.h"

namespace lt::test {

class SpyAppServices : public AppServices {
public:
  SpyAppServices();   // installs itself
  ~SpyAppServices();  // restores the services before it
  void ShowHoursSlept(const std::string& hoursSlept) override { hoursSlept_.push_back(hoursSlept); }
  void HidePleaseWait() override { ++pleaseWaitHidden; }

  std::vector<std::string> hoursSlept_;
  int pleaseWaitHidden = 0;

private:
  AppServices* previous_;
};

// Each test starts with an empty recording, its program directory a fresh folder.
class SleepRecordingTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the recording at the given clock time of 2024-03-04.
  void StartAt(int hour, int minute, int second);
  // Appends a channel with the given values; its slot.
  int AddInput(const char* tag, std::uint16_t type, const std::vector<float>& values, std::uint32_t epochLength = 60);
  // Slot of the channel with the tag, -1 when there is none.
  int Find(const char* tag) const;
  const ChannelRecord& Channel(const char* tag) const;

  ScopedTempDir dir_;
  SpyAppServices app_;

private:
  std::string savedProgramDir_;
};

// What a derivation's new channel header must hold.
struct ExpectedChannel {
  const char* tag;
  const char* description;
  std::uint16_t type, channelClass, auxCode;
  float displayMax;
};
// Checks a new one-minute channel of the given epoch count.
void ExpectDerivedChannel(const ChannelHeader& h, const ExpectedChannel& expected, std::uint32_t epochs);

// n copies of value.
std::vector<float> Repeat(std::size_t n, float value);
std::vector<float> Concat(std::initializer_list<std::vector<float>> parts);

// Activity counts: this many counts keep every epoch whose scoring window holds one awake.
inline constexpr float kBusy = 5000.0f;
inline constexpr float kOnWrist = 1000.0f;

}  // namespace lt::test
