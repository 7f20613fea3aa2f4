/*
 * Defines the shared recorder image, empty at start, and the zero-filled serial-reply block.
 */
#include "recordings/decode/recorder_image.h"

namespace lt {

std::vector<std::uint8_t> RecorderImage;
std::array<std::uint8_t, kRecorderSerialTextSize> RecorderSerialText{};

}  // namespace lt
