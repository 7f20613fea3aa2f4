#pragma once
// A fixture for decoding tests: a fresh program and data directory, the scripted Ui,
// a fake clock and pump, and an application-services spy; header and image are put in
// place from HeaderFields and an ImageBuilder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_builder.h"
#include "recordings/app_services.h"
#include "recordings/data_manager.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt::test {

// Records the please-wait calls of the decoders.
struct ServicesSpy : AppServices {
  void ShowPleaseWait() override { calls.push_back("show"); }
  void HidePleaseWait() override { calls.push_back("hide"); }
  std::vector<std::string> calls;
};

// Appends a channel with the given values (all valid) to DataManager.
void AddTestChannel(const std::string& tag, std::uint16_t type, std::uint32_t epochLength,
                    const std::vector<float>& values);

class DecodeTest : public ::testing::Test {
protected:
  DecodeTest();
  ~DecodeTest() override;

  // RecorderHeader from the fields (its page counts from the image), RecorderImage from the bytes.
  void Load(const HeaderFields& fields, const Bytes& image);
  void Load(const HeaderFields& fields, const ImageBuilder& image) { Load(fields, image.bytes()); }

  // The channel with the given tag, or fails the test.
  const ChannelRecord& Channel(const std::string& tag);
  std::vector<std::string> Tags();
  // The first epochCount values and flags of a channel.
  static std::vector<float> ValuesOf(const ChannelRecord& ch);
  static std::vector<std::uint8_t> FlagsOf(const ChannelRecord& ch);

  ScopedTempDir dir_;
  FakeClock clock_;
  FakePump pump_{&clock_};
  ScriptedUi ui_;
  ServicesSpy services_;
};

}  // namespace lt::test
