#pragma once
// Whether a recording may be made, checked before any of it is made: a recorder image's
// header must turn on a channel or a reaction test (without either it decodes to nothing),
// and a recording, decoded from an image or opened from a data file, must fit the memory it
// may take. A recording has 26 channel slots, each holding a value and a valid flag per
// epoch; the channels added later (sleep, sleep blocks, goals) are as long as those there,
// so all slots at the longest length bound what the recording can grow to.

#include <cstdint>
#include <span>
#include <string>

#include "recordings/decode/decode_plan.h"
#include "recordings/recorder_header.h"

namespace lt {

// The local setting that sets the budget, a whole number of MiB.
inline constexpr const char* kRecordingBudgetKey = "Memory/RecordingMiB";
inline constexpr std::uint64_t kMiB = 1u << 20;
inline constexpr std::uint64_t kDefaultRecordingBudget = 1024 * kMiB;

// Bytes of a recording whose every slot holds this many epochs.
std::uint64_t RecordingBytes(std::uint64_t epochs);
// The setting when it holds a number from 1 to 1048576, else the smaller of 1 GiB and half
// the physical memory (a setting that is no such number is logged).
std::uint64_t RecordingMemoryBudget();

// Empty when the recording of plan fits the budget; otherwise why not, with its figures.
std::string OversizedRecordingText(const ImageDecodePlan& plan);
// Logs and shows why the image of header and plan must not be decoded (nothing to decode,
// or too large): true when it must not.
bool RefuseRecording(const RecorderHeaderRecord& header, const ImageDecodePlan& plan);
// Empty when a header and image not yet in use (a download or a file before it is
// accepted) may be decoded; otherwise why not, with its figures. An image with neither a
// channel nor a reaction test is refused before its stream is read.
std::string ImageRefusalText(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image);
// Logs and shows ImageRefusalText: true when the image must not be decoded.
bool RefuseImage(const RecorderHeaderRecord& header, std::span<const std::uint8_t> image);

// The same for a data file whose longest channel holds epochs: empty when it fits.
std::string OversizedDataFileText(std::uint32_t epochs);
// Logs and shows OversizedDataFileText: true when the file must not be opened.
bool RefuseOversizedDataFile(std::uint32_t epochs);

}  // namespace lt
