#pragma once
// Builds recorder header blocks and memory images for tests, byte by byte from the
// record layouts: little-endian header fields, big-endian image values.

#include <cstdint>
#include <string>
#include <vector>

namespace lt::test {

using Bytes = std::vector<std::uint8_t>;

// The header-block fields the decoders read; the page count and the bytes of the last
// page follow from the image's length.
struct HeaderFields {
  std::uint32_t serialNumber = 1234;
  std::uint16_t firmwareVersion = 1900;
  std::uint32_t modeFlags = 0x11;
  std::uint16_t epochTicks = 1920;
  std::uint16_t startDelayMinutes = 0;
  std::uint32_t startTime = 1'262'304'000;  // 2020-01-01 00:00:00
  std::string subjectId = "S01";             // up to 32 bytes, written as given
  std::uint32_t sampleCount = 100;
  Bytes pvtSettings;  // up to 28 bytes at offset 69
  std::uint32_t analogFactor = 0;
};

// The 128-byte header block for an image of imageBytes bytes.
Bytes HeaderBlock(const HeaderFields& fields, std::size_t imageBytes);

// A memory image written record by record.
class ImageBuilder {
public:
  explicit ImageBuilder(std::uint8_t sync = 0xA5) : sync_(sync) {}

  ImageBuilder& Byte(std::uint8_t b);
  ImageBuilder& Word(std::uint16_t w);  // big-endian
  ImageBuilder& Long(std::uint32_t l);  // big-endian
  ImageBuilder& Sync() { return Byte(sync_); }
  // Sync byte and tag of a tagged record; the body follows with Byte/Word/Long.
  ImageBuilder& Record(std::uint8_t tag) { return Sync().Byte(tag); }

  const Bytes& bytes() const { return bytes_; }
  std::uint8_t sync() const { return sync_; }

private:
  std::uint8_t sync_;
  Bytes bytes_;
};

// Record tags of the tagged stream.
enum : std::uint8_t {
  kRecData = 1,
  kRecTrialStart = 3,
  kRecTrialEnd = 4,
  kRecTrialResponse = 5,
  kRecUserInput = 6,
  kRecEvent = 7,
  kRecSkip = 8,
  kRecConfiguration = 9,
  kRecLifeMeasureState = 10,
  kRecSleepMarker = 11,
  kRecStepMarker = 12,
};

}  // namespace lt::test
