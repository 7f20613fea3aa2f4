#pragma once
// Turns RecorderHeader and RecorderImage into the recording held by DataManager: the
// channels that the header's modes ask for, the record stream read into them, the raw
// values converted into display units, the off-wrist marking and the display scales.
// A broken stream leaves the epochs read before it, in a recording complete in structure.
// Each decoder returns 0, or -1 after telling the user why nothing changed: the recording
// would exceed the memory budget (checked before anything is made), or memory ran out
// while decoding (the recording before, the header and the demographics are put back).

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

}  // namespace lt
