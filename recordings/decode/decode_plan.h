#pragma once
// How a recorder image is decoded, worked out from its header and bytes alone: the channels
// the decoder makes, the stream layout it reads, the bytes it reads and the epochs every
// channel ends up holding. The decoders follow it; the memory check reads it before any
// of the recording is made.

#include <cstddef>
#include <cstdint>
#include <span>

#include "recordings/decode/decoder_channels.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/record_stream.h"
#include "recordings/recorder_header.h"

namespace lt {

struct ImageDecodePlan {
  DecoderChannelPlan channels;
  RecordStreamLayout layout;
  std::size_t imageBytes = 0;  // the bytes of the image that are read
  // Per channel: the epochs the stream yields, within the (repaired) sample count; 0 when
  // there is no channel. The channels get room for exactly these.
  std::uint32_t epochs = 0;
};

// header as the decoder meets it, before its sample count is repaired.
ImageDecodePlan PlanImageDecode(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image,
                                ImageDecoder decoder);

}  // namespace lt
