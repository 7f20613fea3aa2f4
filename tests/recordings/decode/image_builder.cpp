/*
 * Builds the byte layouts the tests load. Header fields go as little-endian integers at fixed
 * offsets in a 128-byte zeroed block, and image values are appended as big-endian bytes. Word and
 * Long are built from Byte, so every image byte passes through one push_back.
 */
#include "image_builder.h"

#include <algorithm>

namespace lt::test {

namespace {

// Writes the low width bytes of value, least significant first: 1900 (0x076C) at width 2 gives
// 0x6C and then 0x07. offset + width must not pass b's size.
void PutLE(Bytes& b, std::size_t offset, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// The image length is split into pages of 512: 1000 bytes give page count 1 and 488 bytes in the
// last page. The subject id is cut at 32 bytes and the settings at 28.
Bytes HeaderBlock(const HeaderFields& f, std::size_t imageBytes) {
  Bytes b(128, 0);
  b[0] = 'A';
  PutLE(b, 1, f.serialNumber, 4);
  PutLE(b, 5, f.firmwareVersion, 2);
  PutLE(b, 11, f.modeFlags, 4);
  PutLE(b, 15, f.epochTicks, 2);
  PutLE(b, 17, f.startDelayMinutes, 2);
  PutLE(b, 19, f.startTime, 4);
  std::copy_n(f.subjectId.begin(), std::min<std::size_t>(f.subjectId.size(), 32), b.begin() + 23);
  b[55] = 0x02;
  PutLE(b, 59, static_cast<std::uint32_t>(imageBytes / 512), 2);
  PutLE(b, 61, static_cast<std::uint32_t>(imageBytes % 512), 2);
  PutLE(b, 63, f.sampleCount, 4);
  std::copy_n(f.pvtSettings.begin(), std::min<std::size_t>(f.pvtSettings.size(), 28), b.begin() + 69);
  PutLE(b, 97, f.analogFactor, 4);
  return b;
}

ImageBuilder& ImageBuilder::Byte(std::uint8_t b) {
  bytes_.push_back(b);
  return *this;
}

// High byte first, so 0x1234 becomes 0x12 and then 0x34. Long likewise writes its high word first.
ImageBuilder& ImageBuilder::Word(std::uint16_t w) {
  return Byte(static_cast<std::uint8_t>(w >> 8)).Byte(static_cast<std::uint8_t>(w));
}

ImageBuilder& ImageBuilder::Long(std::uint32_t l) {
  return Word(static_cast<std::uint16_t>(l >> 16)).Word(static_cast<std::uint16_t>(l));
}

}  // namespace lt::test
