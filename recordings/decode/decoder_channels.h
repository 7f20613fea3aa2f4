#pragma once
// The channels a decoded recorder image gets, chosen by the header's mode flags and
// firmware version, in the order in which every data epoch holds their fields.

#include <cstdint>
#include <string>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt {

struct DecoderChannel {
  std::string tag;
  std::string description;
  std::uint16_t type = 0;
  std::uint16_t channelClass = 1;
  std::uint32_t epochLength = 0;  // seconds
  float displayMax = 0;
};

struct DecoderChannelPlan {
  std::vector<DecoderChannel> channels;
  // Indices of the channels the conversions and the life-measure records address; -1 when absent.
  int temperature = -1;
  int battery = -1;
  int light = -1;
  int pim32 = -1;        // the PIM channel is the one after it
  int lifeMeasure = -1;  // target of life-measure state records and of the final type fix
};

// laterLifeMeasures: the firmware-generation flag (SetFirmwareGenerationFlag).
DecoderChannelPlan PlanDecoderChannels(const RecorderHeaderRecord& header, bool laterLifeMeasures);

}  // namespace lt
