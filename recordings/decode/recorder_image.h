#pragma once
// The memory image of a recorder: the bytes that follow the 128-byte header block,
// as downloaded or read from an image file. A new buffer is made for every download
// or file load, sized for the image it will hold; its size is the number of bytes
// actually received, and the decoders never read beyond it.

#include <array>
#include <cstdint>
#include <vector>

namespace lt {

extern std::vector<std::uint8_t> RecorderImage;

// The block of the last IrDA serial-number reply (its first 33 bytes); all zero until
// such a reply has come. The decoders put four of its numbers into every channel header.
inline constexpr std::size_t kRecorderSerialTextSize = 33;
extern std::array<std::uint8_t, kRecorderSerialTextSize> RecorderSerialText;

}  // namespace lt
