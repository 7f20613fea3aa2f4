/*
 * Walks a headers part in the order it is laid out: the prefix with the master header, then the
 * application areas, then the channel entries. After each region it rewrites the CRC-32 that
 * follows, computed over that region's bytes. A channel's block CRC is taken from the data part,
 * where the channel's offset and epoch count place the block. The walk stops at the first region
 * the part cannot hold and leaves the rest as given.
 */
#include "fuzz/support/headers_checksums.h"

#include <zlib.h>

#include <algorithm>

#include "recordings/byte_fields.h"
#include "recordings/kvx/kvx_layout.h"

namespace lt::fuzz {
namespace {

constexpr std::size_t kPrefix = 8;  // "KVXH", version, 0
constexpr std::size_t kMaster = kKvxFileTypeSize + 2 * kKvxTextSize + 4 + 4 + 2 + kKvxFurtherSize + 4 + 8;
// The data size fills the master header's last eight bytes, and the area count is the four bytes
// before them.
constexpr std::size_t kDataSizeAt = kPrefix + kMaster - 8;
// A channel entry holds its header, epoch count, interval count, block offset and block CRC,
// followed by intervals of eight bytes each.
constexpr std::size_t kEntryFixed = kKvxChannelHeaderSize + 4 + 4 + 8 + 4;

std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
  return static_cast<std::uint32_t>(::crc32(0, p, static_cast<uInt>(n)));
}

// Writes the CRC-32 of part[from, at) at at; false when the part ends first.
bool PutCrc(std::vector<std::uint8_t>& part, std::size_t from, std::size_t at) {
  if (at + 4 > part.size()) return false;
  PutU32LE(part.data() + at, Crc(part.data() + from, at - from));
  return true;
}

}  // namespace

void RepairHeadersChecksums(std::vector<std::uint8_t>& headers, std::span<const std::uint8_t> data,
                            bool keepStatedSize) {
  if (headers.size() < kPrefix + kMaster + 4) return;
  if (!keepStatedSize) PutU64LE(headers.data() + kDataSizeAt, data.size());
  const std::int16_t channels = GetI16LE(headers.data() + kPrefix + kKvxFileTypeSize + 2 * kKvxTextSize + 8);
  const std::uint32_t areas = GetU32LE(headers.data() + kDataSizeAt - 4);
  if (!PutCrc(headers, 0, kPrefix + kMaster)) return;
  std::size_t at = kPrefix + kMaster + 4;
  for (std::uint32_t a = 0; a < std::min<std::uint32_t>(areas, kKvxMaxAreas); ++a) {
    if (at + 8 > headers.size()) return;
    const std::size_t from = at;
    const std::uint32_t n = GetU32LE(headers.data() + at + 4);
    // The length is compared against the room left, so a huge n cannot overflow at + 8 + n.
    if (n > headers.size() - at - 8) return;
    at += 8 + n;
    if (!PutCrc(headers, from, at)) return;
    at += 4;
  }
  for (std::int16_t c = 0; c < std::min<std::int16_t>(channels, kKvxMaxChannels); ++c) {
    if (at + kEntryFixed > headers.size()) return;
    const std::size_t from = at;
    std::uint8_t* entry = headers.data() + at + kKvxChannelHeaderSize;
    const std::uint32_t epochs = GetU32LE(entry);
    const std::int32_t intervals = GetI32LE(entry + 4);
    const std::uint64_t offset = GetU64LE(entry + 8);
    const std::uint64_t blockBytes = std::uint64_t{epochs} * kKvxBytesPerEpoch;
    // The offset is checked first so the subtraction cannot wrap; a block lying outside data keeps
    // its stored CRC.
    if (offset <= data.size() && blockBytes <= data.size() - offset) {
      const std::span<const std::uint8_t> block(data.data() + offset, blockBytes);
      PutU32LE(entry + 16, KvxDataCrc(block.first(epochs), block.subspan(epochs)));
    }
    if (intervals < 0 || intervals > kKvxMaxIntervals) return;
    // For example, with three intervals the entry spans kEntryFixed + 24 bytes before its own CRC.
    at += kEntryFixed + 8 * static_cast<std::size_t>(intervals);
    if (!PutCrc(headers, from, at)) return;
    at += 4;
  }
}

std::optional<std::uint64_t> StatedDataSize(std::span<const std::uint8_t> headers) {
  if (headers.size() < kDataSizeAt + 8) return std::nullopt;
  return GetU64LE(headers.data() + kDataSizeAt);
}

}  // namespace lt::fuzz
