#pragma once
// The NXR logger's file (*.nxr), little-endian: a 40-byte head (start u64 in ms since
// 1970-01-01 UTC, record count u64, 24 bytes not read) and then one 16-byte record a
// minute: activity i16, performance in tenths i16, sleep i16, on-wrist i16, sleep block
// i16, 6 bytes not read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace lt {

inline constexpr std::size_t kNxrHeaderBytes = 40;
inline constexpr std::size_t kNxrRecordBytes = 16;

// The largest file taken: the head and kMaxImportRecords records.
std::size_t MaxNxrFileBytes();

struct NxrFileHeaderRecord {
  std::uint64_t startMs = 0;
  std::uint64_t count = 0;
  std::array<std::uint8_t, 24> unread{};
};

struct NxrRecord {
  std::int16_t activity = 0;
  std::int16_t performanceTenths = 0;
  std::int16_t sleep = 0;
  std::int16_t onWrist = 0;
  std::int16_t sleepBlock = 0;
};

// The head from the first 40 bytes of a file (the caller checks there are 40).
NxrFileHeaderRecord ParseNxrFileHeader(std::span<const std::uint8_t, kNxrHeaderBytes> bytes);

// Record k of the record bytes (the caller keeps k below NxrRecordsPresent).
NxrRecord NxrRecordAt(std::span<const std::uint8_t> records, std::size_t k);

// How many records to read: the head's count, but no more than the whole records present.
std::size_t NxrRecordsPresent(const NxrFileHeaderRecord& header, std::size_t recordBytes);

}  // namespace lt
