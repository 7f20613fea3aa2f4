#pragma once
// Why a recorder image must not be decoded: it turns on neither a channel nor a reaction
// test, so it decodes to nothing, or its recording would exceed the memory budget. Every
// road that decodes an image refuses it in these words, before any of the recording is made.

#include <cstdint>
#include <span>
#include <string>

#include "recordings/decode/decode_plan.h"
#include "recordings/recorder_header.h"
#include "recordings/recording_budget.h"

namespace lt {

// What decoding the image of plan makes on top of carried: every channel at the epochs the
// stream yields.
RecordingSize PlannedRecordingSize(const ImageDecodePlan& plan, RecordingSize carried = {});

// Logs and shows why the image of header and plan must not be decoded (nothing to decode,
// or too large): true when it must not.
bool RefuseRecording(const RecorderHeaderRecord& header, const ImageDecodePlan& plan);
// Empty when a header and image not yet in use (a download or a file before it is
// accepted) may be decoded; otherwise why not, with its figures. An image with neither a
// channel nor a reaction test is refused before its stream is read.
std::string ImageRefusalText(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image);
// Logs and shows ImageRefusalText: true when the image must not be decoded.
bool RefuseImage(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image);

}  // namespace lt
