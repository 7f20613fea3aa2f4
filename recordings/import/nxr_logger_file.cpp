/*
 * Decodes the NXR file layout: the head is split from the first 40 bytes, records are read in
 * place at 16-byte strides, and NxrRecordsPresent caps the head's count by the bytes actually
 * there.
 */
#include "recordings/import/nxr_logger_file.h"

#include <algorithm>

#include "recordings/byte_fields.h"
#include "recordings/import/import_channels.h"

namespace lt {

NxrFileHeaderRecord ParseNxrFileHeader(std::span<const std::uint8_t, kNxrHeaderBytes> bytes) {
  NxrFileHeaderRecord header;
  header.startMs = GetU64LE(bytes.data());
  header.count = GetU64LE(bytes.data() + 8);
  std::copy(bytes.begin() + 16, bytes.end(), header.unread.begin());
  return header;
}

std::size_t MaxNxrFileBytes() { return kNxrHeaderBytes + std::size_t{kMaxImportRecords} * kNxrRecordBytes; }

NxrRecord NxrRecordAt(std::span<const std::uint8_t> records, std::size_t k) {
  const std::size_t at = k * kNxrRecordBytes;
  auto field = [&](std::size_t offset) { return GetI16LE(records.data() + at + offset); };
  return NxrRecord{field(0), field(2), field(4), field(6), field(8)};
}

std::size_t NxrRecordsPresent(const NxrFileHeaderRecord& header, std::size_t recordBytes) {
  // Whole records only: 100 record bytes give 6 records (96 bytes) and the last 4 bytes are
  // ignored; the min keeps a huge u64 count from going past them.
  const std::uint64_t present = recordBytes / kNxrRecordBytes;
  return static_cast<std::size_t>(std::min<std::uint64_t>(present, header.count));
}

}  // namespace lt
