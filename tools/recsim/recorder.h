#pragma once
// The simulated recorder itself, whatever link reaches it: its header block and its
// memory. The protocol front ends (the cradle download, and later host mode, IrDA and
// the factory jig) read and change it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recordings/recorder_header.h"

namespace lt::recsim {

struct Recorder {
  // The 128-byte header block exactly as the recorder sends it.
  std::array<std::uint8_t, kHeaderBlockSize> header{};
  // The memory image, sent in 512-byte pages; the last page is padded with 0xFF.
  std::vector<std::uint8_t> memory;

  RecorderHeaderRecord headerRecord() const;
  void setHeaderRecord(const RecorderHeaderRecord& record);
  std::size_t pageFrames() const { return (memory.size() + kMemoryPageSize - 1) / kMemoryPageSize; }
  // Page n (0-based) as sent: 512 bytes.
  std::array<std::uint8_t, kMemoryPageSize> page(std::size_t n) const;
};

// What a generated recorder holds. Its header announces fullPages pages and lastPageBytes
// more, counted the way its firmware counts them: from firmware 312 on the recorder
// counts the page in progress too, which the program takes off again.
struct RecorderSpec {
  std::uint32_t serialNumber = 1234567;
  std::uint16_t firmwareVersion = 1900;
  std::uint32_t modeFlags = 0x201D;
  std::uint16_t epochTicks = 1920;
  std::uint32_t startTime = 883'612'800;  // 2008-01-01
  std::uint16_t startDelayMinutes = 0;
  std::string subjectId = "RECSIM";
  std::uint32_t fullPages = 8;
  std::uint16_t lastPageBytes = 100;
  std::uint32_t seed = 1;  // the memory is a pseudo-random pattern from this
};

// A recorder whose memory is a pseudo-random pattern: for the link's tests, not a recording.
Recorder GenerateRecorder(const RecorderSpec& spec);

// A recorder with this header and memory; the header's page counts are set to the memory's
// size, counted as the firmware counts them.
Recorder RecorderWithMemory(RecorderHeaderRecord header, std::vector<std::uint8_t> memory);

// An image file as the program writes one (the header block as the program keeps it, then
// the image). The header gets back the page the program took off. False with a reason
// when the file cannot be read or is shorter than its header.
bool LoadRecorderImageFile(const std::string& path, Recorder& recorder, std::string& error);

}  // namespace lt::recsim
