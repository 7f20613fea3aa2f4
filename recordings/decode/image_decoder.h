#pragma once
// Turns RecorderHeader and RecorderImage into the recording held by DataManager: the
// channels that the header's modes ask for, the record stream read into them, the raw
// values converted into display units, the off-wrist marking and the display scales. The
// recording is built apart and replaces the one in use, whose chart window is closed then,
// once it is complete.
// A broken stream leaves the epochs read before it, in a recording complete in structure.
// Each decoder returns 0, or -1 after telling the user why nothing changed: the recording
// would exceed the memory budget (checked before anything is made), or memory ran out
// while decoding (the recording before, the header and the demographics are put back).

#include <cstdint>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt {

// The older-generation decoder: both stream layouts and the reaction-test file.
int UnpackImageV1();
// The newer-generation decoder: the tagged stream, with a check for a corrupt download
// that offers to save the image as received.
int UnpackImageV2();

enum class ImageDecoder { Older, Newer };
// The older decoder in reaction-test mode, below firmware 1024 and for untagged images.
ImageDecoder ChooseImageDecoder(const RecorderHeaderRecord& header);
// Runs the decoder that ChooseImageDecoder picks for RecorderHeader.
int UnpackImage();
// Decodes a header and image read from a file with the decoder ChooseImageDecoder picks.
// The new recording replaces the one in use only when it has epochs, of a length above 0
// (without a channel, reaction-test trials will do). Otherwise, and on every refusal of the
// decoders, the recording in use, RecorderHeader and RecorderImage stay as they were, and
// one box said why. 0 or -1.
int UnpackImageFile(const RecorderHeaderRecord& header, std::vector<std::uint8_t> image);

}  // namespace lt
