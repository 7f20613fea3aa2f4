// The two parts of a data file with every checksum made right, so that the input reaches
// the parsers behind the checksums: the master header, the application areas, the channel
// directory, the channel headers and the channel blocks. The input is the headers part's
// length (u32, little-endian), the headers part, then the data part; the parts are packed
// into a stored file (deflated, as saving does, but without the save's flush to disk) and
// opened as the program opens one.

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_layout.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kPrefix = 8;  // "KVXH", version, 0
constexpr std::size_t kMaster = lt::kKvxFileTypeSize + 2 * lt::kKvxTextSize + 4 + 4 + 2 + lt::kKvxFurtherSize + 4 + 8;
constexpr std::size_t kDataSizeAt = kPrefix + kMaster - 8;
constexpr std::size_t kEntryFixed = lt::kKvxChannelHeaderSize + 4 + 4 + 8 + 4;

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
  return static_cast<std::uint32_t>(::crc32(0, p, static_cast<uInt>(n)));
}

// Writes the CRC-32 of part[from, at) at at; false when the part ends first.
bool PutCrc(Bytes& part, std::size_t from, std::size_t at) {
  if (at + 4 > part.size()) return false;
  lt::PutU32LE(part.data() + at, Crc(part.data() + from, at - from));
  return true;
}

// Walks the headers part as it is laid out and makes each checksum match its bytes; the
// master header's data size is made the data part's size.
void RepairChecksums(Bytes& headers, const Bytes& data) {
  if (headers.size() < kPrefix + kMaster + 4) return;
  lt::PutU64LE(headers.data() + kDataSizeAt, data.size());
  const std::int16_t channels = lt::GetI16LE(headers.data() + kPrefix + lt::kKvxFileTypeSize + 2 * lt::kKvxTextSize + 8);
  const std::uint32_t areas = lt::GetU32LE(headers.data() + kDataSizeAt - 4);
  if (!PutCrc(headers, 0, kPrefix + kMaster)) return;
  std::size_t at = kPrefix + kMaster + 4;
  for (std::uint32_t a = 0; a < std::min<std::uint32_t>(areas, lt::kKvxMaxAreas); ++a) {
    if (at + 8 > headers.size()) return;
    const std::size_t from = at;
    const std::uint32_t n = lt::GetU32LE(headers.data() + at + 4);
    if (n > headers.size() - at - 8) return;
    at += 8 + n;
    if (!PutCrc(headers, from, at)) return;
    at += 4;
  }
  for (std::int16_t c = 0; c < std::min<std::int16_t>(channels, lt::kKvxMaxChannels); ++c) {
    if (at + kEntryFixed > headers.size()) return;
    const std::size_t from = at;
    std::uint8_t* entry = headers.data() + at + lt::kKvxChannelHeaderSize;
    const std::uint32_t epochs = lt::GetU32LE(entry);
    const std::int32_t intervals = lt::GetI32LE(entry + 4);
    const std::uint64_t offset = lt::GetU64LE(entry + 8);
    const std::uint64_t blockBytes = std::uint64_t{epochs} * lt::kKvxBytesPerEpoch;
    if (offset <= data.size() && blockBytes <= data.size() - offset) {
      const std::span<const std::uint8_t> block(data.data() + offset, blockBytes);
      lt::PutU32LE(entry + 16, lt::KvxDataCrc(block.first(epochs), block.subspan(epochs)));
    }
    if (intervals < 0 || intervals > lt::kKvxMaxIntervals) return;
    at += kEntryFixed + 8 * static_cast<std::size_t>(intervals);
    if (!PutCrc(headers, from, at)) return;
    at += 4;
  }
}

// Writes the two parts as the entries of a new archive at path.
bool Pack(const Bytes& headers, const Bytes& data, const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const auto& [name, part] : {std::pair{lt::kKvxHeadersEntry, &headers}, std::pair{lt::kKvxDataEntry, &data}}) {
    zip_source_t* source = zip_source_buffer(archive, part->data(), part->size(), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) == 0) return true;
  zip_discard(archive);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  if (size < 4) return 0;
  const std::size_t headersSize = std::min<std::size_t>(lt::GetU32LE(data), size - 4);
  Bytes headers(data + 4, data + 4 + headersSize);
  const Bytes dataPart(data + 4 + headersSize, data + size);
  RepairChecksums(headers, dataPart);
  const std::string path = lt::fuzz::Folder() + "/input.kvx";
  if (!Pack(headers, dataPart, path)) return 0;
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->OpenDataFile(path);
  return 0;
}
