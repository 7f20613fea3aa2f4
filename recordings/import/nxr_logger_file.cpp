#include "recordings/import/nxr_logger_file.h"

#include <algorithm>

#include "recordings/import/byte_cursor.h"

namespace lt {

NxrFileHeader ParseNxrFileHeader(std::span<const std::uint8_t, kNxrHeaderBytes> bytes) {
  LittleEndianCursor in(bytes);
  NxrFileHeader header;
  header.startMs = *in.u64();
  header.count = *in.u64();
  std::copy(bytes.begin() + 16, bytes.end(), header.unread.begin());
  return header;
}

NxrRecord NxrRecordAt(std::span<const std::uint8_t> records, std::size_t k) {
  const std::size_t at = k * kNxrRecordBytes;
  auto field = [&](std::size_t offset) {
    return static_cast<std::int16_t>(LittleEndianU16At(records, at + offset));
  };
  return NxrRecord{field(0), field(2), field(4), field(6), field(8)};
}

std::size_t NxrRecordsPresent(const NxrFileHeader& header, std::size_t recordBytes) {
  const std::uint64_t present = recordBytes / kNxrRecordBytes;
  return static_cast<std::size_t>(std::min<std::uint64_t>(present, header.count));
}

}  // namespace lt
