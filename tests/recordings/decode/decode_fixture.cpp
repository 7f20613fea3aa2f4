/*
 * Fixture code for decoding tests that resets the global directory, header, serial, settings and
 * demographic state, and installs a spy for the please-wait services. The spy is uninstalled and
 * the globals reset again on teardown. Load decodes a generated header block and stores the image
 * bytes, and the helpers look channels up by tag or trim their stored data to epochCount.
 */
#include "decode_fixture.h"

#include <algorithm>

#include "recordings/app_settings.h"
#include "recordings/byte_fields.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/demographics.h"
#include "recordings/directories.h"
#include "recordings/recorder_header.h"

namespace lt::test {

void AddTestChannel(const std::string& tag, std::uint16_t type, std::uint32_t epochLength,
                    const std::vector<float>& values) {
  ChannelHeader h;
  SetFieldText(h.tag, tag);
  h.type = type;
  h.channelClass = 1;
  h.epochLength = epochLength;
  // The second argument sizes the channel to the value count.
  DataManager.AddChannel(h, static_cast<std::uint32_t>(values.size()));
  // The new channel is taken to be the last one, so the values go into it one at a time.
  const int c = DataManager.channelCount - 1;
  for (float v : values) DataManager.AppendChannelData(c, 1, &v);
}

DecodeTest::DecodeTest() {
  Directory.ProgramDirectory = dir_.path().string();
  Directory.DataDirectory = dir_.path().string();
  setAppServices(&services_);
  RecorderHeader = RecorderHeaderRecord{};
  RecorderSerialText.fill(0);
  PvtSettings = PvtSettingsRecord{};
  DemogClear(DemogRecord);
}

DecodeTest::~DecodeTest() {
  // The spy is a member that dies with the fixture, so it is unregistered first.
  setAppServices(nullptr);
  Directory = TDirectory{};
  RecorderImage.clear();
}

void DecodeTest::Load(const HeaderFields& fields, const Bytes& image) {
  // The image size is passed so the header's page counts match the image.
  const Bytes block = HeaderBlock(fields, image.size());
  DecodeRecorderHeader(block.data(), block.size(), RecorderHeader);
  RecorderImage = image;
}

const ChannelRecord& DecodeTest::Channel(const std::string& tag) {
  for (int c = 0; c < DataManager.channelCount; ++c)
    if (FieldText(DataManager.channels[c].header.tag) == tag) return DataManager.channels[c];
  ADD_FAILURE() << "no channel " << tag;
  // A static empty record lets a failed lookup return a valid reference while the test goes on.
  static ChannelRecord none;
  return none;
}

std::vector<std::string> DecodeTest::Tags() {
  std::vector<std::string> tags;
  for (int c = 0; c < DataManager.channelCount; ++c) tags.push_back(FieldText(DataManager.channels[c].header.tag));
  return tags;
}

std::vector<float> DecodeTest::ValuesOf(const ChannelRecord& ch) {
  // The count is capped by the stored data: with epochCount 5 and 3 values, 3 are returned.
  const std::size_t n = std::min<std::size_t>(ch.header.epochCount, ch.values.size());
  return {ch.values.begin(), ch.values.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<std::uint8_t> DecodeTest::FlagsOf(const ChannelRecord& ch) {
  const std::size_t n = std::min<std::size_t>(ch.header.epochCount, ch.valid.size());
  return {ch.valid.begin(), ch.valid.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace lt::test
