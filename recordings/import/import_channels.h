#pragma once
// Channels of imported recordings: each reader describes its channels in a table and
// hands the values over whole.

#include <cstdint>
#include <span>
#include <string>

#include "recordings/channel_header.h"
#include "recordings/kvx/kvx_layout.h"

namespace lt {

// The most records an imported file may give: as many epochs as a data file stores for
// one channel, so every imported recording can be saved. Each format's largest file
// follows from it.
inline constexpr std::uint32_t kMaxImportRecords = kKvxMaxEpochs;

struct ImportChannelSpec {
  const char* tag;
  const char* description;
  std::uint16_t type;
  std::uint16_t channelClass;
  std::uint16_t auxCode;
  float displayMax;
};

// The texts every channel header of one imported recording carries.
struct ImportDeviceTexts {
  std::string maker, device, serial, firmware, hardware;
};

// A channel header from its table row and texts; the display maximum counts as settled.
ChannelHeader MakeImportChannelHeader(const ImportChannelSpec& spec, const ImportDeviceTexts& texts,
                                      std::uint32_t epochLength, std::uint32_t epochCount);

// Logs and shows why a recording of channels channels of epochs each, with the application
// areas it carries over, is too large to import (the recording budget): true when it is.
bool RefuseOversizedImport(int channels, std::uint32_t epochs);

// Replaces the recording in use by a new, empty one for an imported file (DataManager). The file
// names no patient, so the demographics of the recording before go with it: a recording never
// shows, nor saves, another patient's identity.
void StartImportedRecording(const char* title, const char* identification, std::uint32_t start);

// Adds one channel per row to DataManager, each with room for epochCount epochs.
void AddImportChannels(std::span<const ImportChannelSpec> specs, const ImportDeviceTexts& texts,
                       std::uint32_t epochLength, std::uint32_t epochCount);

}  // namespace lt
