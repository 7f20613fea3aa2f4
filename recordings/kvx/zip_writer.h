#pragma once
// Writes the ZIP archive of a stored data file from entries deflated beforehand, with the
// headers data files have always had: for each entry a local header (made by Unix, version
// 2.0 needed to extract, no flags, deflate, DOS time, CRC-32 and sizes, the name, no extra
// field) and its deflated bytes, then the central directory (the entry's Unix mode as its
// external attributes) and the end record, without comment. Never ZIP64: a data file stays
// far below 4 GiB, and every size and offset is checked to fit 32 bits.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace lt {

struct ZipEntryOut {
  std::string name;
  std::span<const std::uint8_t> deflated;
  std::uint32_t crc = 0;   // of the bytes before deflating
  std::uint64_t size = 0;  // of the bytes before deflating
  std::time_t modified = 0;
  std::uint32_t mode = 0;  // st_mode of the file the entry was made from
};

// Writes the archive from the start of the open file fd: 0, or kKvxWriteError when it was
// not written whole or does not fit the format.
int WriteZipArchive(int fd, std::span<const ZipEntryOut> entries);

}  // namespace lt
