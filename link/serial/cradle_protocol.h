#pragma once
// The block download of a recorder in its serial cradle: control bytes, frame sizes and
// the frame sum. A frame is a leading byte (SOH), two sequence bytes, the block and an
// 8-bit sum over all that went before it, the leading byte counted as 1.

#include <cstddef>
#include <cstdint>

namespace lt {

inline constexpr std::uint8_t kMarkerByte = 'I';  // "ready", sent by an idle recorder
inline constexpr std::uint8_t kSoh = 0x01;
inline constexpr std::uint8_t kEot = 0x04;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kCan = 0x18;

inline constexpr std::size_t kHeaderFrameBlock = 128;
inline constexpr std::size_t kDataFrameBlock = 512;

// Bad sums (and unanswered NAKs) allowed per block before the download fails.
inline constexpr int kMaxBlockTries = 100;
// The download stops after the block that takes it past this many bytes, even without EOT.
inline constexpr std::uint32_t kDownloadByteLimit = 0x200000;

// The sum of a frame whose sequence bytes and block are given.
inline std::uint8_t FrameSum(std::uint8_t seq1, std::uint8_t seq2, const std::uint8_t* block, std::size_t size) {
  unsigned sum = kSoh + seq1 + seq2;
  for (std::size_t i = 0; i < size; ++i) sum += block[i];
  return static_cast<std::uint8_t>(sum);
}

}  // namespace lt
