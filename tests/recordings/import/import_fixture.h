#pragma once
// What every importer test stands on: a fresh current directory that is both the program
// and the data directory, the debug log in it, a scripted Ui, application services that
// record what was asked of them, the time zone UTC, and an empty recording.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recordings/app_services.h"
#include "recordings/import/import_channels.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt::test {

// Seconds from 1970-01-01 to 1980-01-01 (UTC).
inline constexpr std::int64_t kRecorderEpochUnixSeconds = 315'532'800;

class RecordedServices : public AppServices {
public:
  RecordedServices() : previous_(setAppServices(this)) {}
  ~RecordedServices() override { setAppServices(previous_); }

  void ShowGraphs() override { calls.push_back("ShowGraphs"); }
  void CloseGraphs() override { calls.push_back("CloseGraphs"); }
  void ShowFileSummary() override { calls.push_back("ShowFileSummary"); }
  void SaveCommand() override { calls.push_back("SaveCommand"); }
  std::int32_t PageStart() override { return pageStart; }
  std::int32_t PageLength() override { return pageLength; }

  std::vector<std::string> calls;
  std::int32_t pageStart = 0;
  std::int32_t pageLength = 0;

private:
  AppServices* previous_;
};

// Sets the TZ variable for the life of the object.
class ScopedTimeZone {
public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();

private:
  std::string previous_;
  bool hadPrevious_ = false;
};

// A channel as the importers' tables describe it.
struct ExpectedChannel {
  const char* tag;
  const char* description;
  std::uint16_t type, channelClass, auxCode;
  float displayMax;
};

// Checks that the recording has exactly these channels, all with the given epochs.
void ExpectChannels(const std::vector<ExpectedChannel>& rows, std::uint32_t epochLength,
                    std::uint32_t epochCount);

// Checks the maker, device, serial, firmware and hardware texts of every channel.
void ExpectDeviceTexts(const ImportDeviceTexts& texts);

// The values of a channel of the recording, up to its epoch count.
std::vector<float> ChannelValues(int channel);

class ImportTest : public ::testing::Test {
protected:
  ImportTest();

  // The lines of the debug log written during the test.
  std::string LogText() const;

  ScopedTimeZone zone_{"UTC0"};
  ScopedTempDir dir_;
  ScriptedUi ui_;
  RecordedServices services_;
};

}  // namespace lt::test
