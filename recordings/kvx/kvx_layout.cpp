/*
 * Turns the headers part of a data file into bytes and back, and computes the CRC-32 values that
 * guard it and the data part. Encoding appends the master header, then each area, then each
 * channel entry through a RecordWriter, and closes each record with the CRC-32 of its own bytes.
 * Decoding walks the same order with a Reader whose callers check Has before each run of reads. It
 * reads the prefix and master, then areaCount areas, then channelCount entries, and then requires
 * that no bytes remain and that the channel blocks exactly fill the data part. Each step returns 0
 * or the code of the first fault, leaving the part filled up to that point.
 */
#include "recordings/kvx/kvx_layout.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "recordings/byte_fields.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/record_writer.h"

namespace lt {
namespace {

// The four bytes every headers part starts with; DecodeMaster compares them before reading
// anything else.
constexpr char kMagic[4] = {'K', 'V', 'X', 'H'};
// Magic plus a version u16 plus a reserved zero u16: 4 + 2 + 2 = 8.
constexpr std::size_t kPrefixSize = 8;
// Master bytes before its CRC: 12 + 64 + 64 + 4 + 4 + 2 + 116 + 4 (area count) + 8 (data size) =
// 278.
constexpr std::size_t kMasterSize =
    kKvxFileTypeSize + 2 * kKvxTextSize + 4 + 4 + 2 + kKvxFurtherSize + 4 + 8;
// Area number i32 and size u32; the area's bytes and its CRC follow.
constexpr std::size_t kAreaFixedSize = 8;
// 512 header bytes + 4 epoch count + 4 interval count + 8 data offset + 4 data CRC = 532, before
// the interval pairs and the entry's CRC.
constexpr std::size_t kEntryFixedSize = kKvxChannelHeaderSize + 4 + 4 + 8 + 4;

// libdeflate's CRC-32 (the same as zlib's) runs several times faster on whole channels.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) { return libdeflate_crc32(crc, p, n); }

// Appends the CRC-32 of what w holds from the offset on, as a checksum field closing a record.
void PutCrcSince(RecordWriter& w, std::size_t from) { w.U32(Crc(w.out.data() + from, w.out.size() - from)); }

// Reads forward through the part; every read is checked against the bytes present.
class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Compares n with the bytes left rather than adding n to at_, so a huge count read from the file
  // cannot wrap round and pass.
  bool Has(std::size_t n) const { return n <= bytes_.size() - at_; }
  std::size_t At() const { return at_; }
  // Advances without any check of its own; callers call Has first for the whole run they go on to
  // take.
  const std::uint8_t* Take(std::size_t n) {
    const std::uint8_t* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  std::uint16_t U16() { return GetU16LE(Take(2)); }
  std::int16_t I16() { return GetI16LE(Take(2)); }
  std::uint32_t U32() { return GetU32LE(Take(4)); }
  std::int32_t I32() { return GetI32LE(Take(4)); }
  std::uint64_t U64() { return GetU64LE(Take(8)); }
  template <typename T, std::size_t N>
  void Array(std::array<T, N>& a) {
    std::memcpy(a.data(), Take(N), N);
  }
  // The CRC is taken over [from, at_) before the stored u32 after it is read, so a record's
  // checksum covers the record but not itself. Every caller has already checked with Has that
  // these 4 bytes are present.
  bool CrcSinceMatches(std::size_t from) {
    const std::uint32_t actual = Crc(bytes_.data() + from, at_ - from);
    return U32() == actual;
  }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A size over kKvxMaxAreaSize or beyond the bytes left is reported as an area checksum fault
// before anything is copied, so a file cannot make one area take more than 1 MiB.
int DecodeArea(Reader& r, KvxArea& area) {
  if (!r.Has(kAreaFixedSize)) return kKvxReadError;
  const std::size_t from = r.At();
  area.number = r.I32();
  const std::uint32_t size = r.U32();
  if (size > kKvxMaxAreaSize || !r.Has(std::size_t{size} + 4)) return kKvxAreaChecksum;
  const std::uint8_t* p = r.Take(size);
  area.bytes.assign(p, p + size);
  return r.CrcSinceMatches(from) ? kKvxOk : kKvxAreaChecksum;
}

// With dataSize 1000, offset 900 and 30 epochs, the block needs 150 bytes but only 100 remain, so
// the result is kKvxDataChecksum.
int DecodeEntry(Reader& r, std::uint64_t dataSize, KvxChannelEntry& e) {
  if (!r.Has(kEntryFixedSize)) return kKvxReadError;
  const std::size_t from = r.At();
  r.Array(e.header);
  e.epochCount = r.U32();
  e.intervalCount = r.I32();
  e.dataOffset = r.U64();
  e.dataCrc = r.U32();
  if (e.intervalCount < 0 || e.intervalCount > kKvxMaxIntervals) return kKvxIllegalIntervals;
  if (e.epochCount > kKvxMaxEpochs) return kKvxIllegalEpochs;
  // The offset is tested first so that dataSize - dataOffset cannot wrap. epochCount is already at
  // most 2^24, so the product is at most 83,886,080.
  if (e.dataOffset > dataSize || e.epochCount * kKvxBytesPerEpoch > dataSize - e.dataOffset) return kKvxDataChecksum;
  const std::size_t n = static_cast<std::size_t>(e.intervalCount);
  // n is at most 640 here, so at most 5120 pair bytes plus the 4-byte CRC are asked for.
  if (!r.Has(8 * n + 4)) return kKvxReadError;
  e.intervalEnds.resize(n);
  e.intervalStarts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    e.intervalEnds[i] = r.U32();
    e.intervalStarts[i] = r.U32();
  }
  return r.CrcSinceMatches(from) ? kKvxOk : kKvxChannelHeaderChecksum;
}

}  // namespace

// Chains the flags' CRC into the values' CRC, which equals one CRC over the flags followed by the
// values. kvxgetdata rebuilds that value from two separate reads with KvxCrcJoin.
std::uint32_t KvxDataCrc(std::span<const std::uint8_t> flags, std::span<const std::uint8_t> values) {
  return Crc(values.data(), values.size(), Crc(flags.data(), flags.size()));
}

std::uint32_t KvxCrc(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  return Crc(bytes.data(), bytes.size(), crc);
}

// Uses zlib's crc32_combine, so pieces read apart need not be hashed again; secondSize must be the
// byte length of the second piece.
std::uint32_t KvxCrcJoin(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize) {
  return static_cast<std::uint32_t>(::crc32_combine(first, second, static_cast<z_off_t>(secondSize)));
}

// Records go out in the order DecodeHeadersPart reads them. The area count comes from
// areas.size(), but the channel count is written from master.channelCount, which kvxaddchannel
// sets to channels.size() on every add.
std::vector<std::uint8_t> EncodeHeadersPart(const KvxHeadersPart& part) {
  RecordWriter w;
  w.Bytes(kMagic, sizeof kMagic);
  w.U16(part.version);
  // Reserved field: written as 0 and skipped on reading.
  w.U16(0);
  const KvxMaster& m = part.master;
  w.Bytes(m.fileType.data(), m.fileType.size());
  w.Bytes(m.identification.data(), m.identification.size());
  w.Bytes(m.title.data(), m.title.size());
  w.U32(m.duration);
  w.U32(m.start);
  w.I16(m.channelCount);
  w.Bytes(m.further.data(), m.further.size());
  w.U32(static_cast<std::uint32_t>(part.areas.size()));
  w.U64(part.dataSize);
  // This CRC starts at offset 0, so it also covers the magic and the version.
  PutCrcSince(w, 0);
  for (const KvxArea& a : part.areas) {
    const std::size_t from = w.out.size();
    w.I32(a.number);
    w.U32(static_cast<std::uint32_t>(a.bytes.size()));
    w.Bytes(a.bytes.data(), a.bytes.size());
    PutCrcSince(w, from);
  }
  for (const KvxChannelEntry& e : part.channels) {
    const std::size_t from = w.out.size();
    w.Bytes(e.header.data(), e.header.size());
    w.U32(e.epochCount);
    w.I32(e.intervalCount);
    w.U64(e.dataOffset);
    w.U32(e.dataCrc);
    for (std::size_t i = 0; i < e.intervalEnds.size() && i < e.intervalStarts.size(); ++i) {
      w.U32(e.intervalEnds[i]);
      w.U32(e.intervalStarts[i]);
    }
    PutCrcSince(w, from);
  }
  return std::move(w.out);
}

namespace {

// The prefix and the master header, up to its checksum; 0 or the code of the first fault.
int DecodeMaster(Reader& r, KvxHeadersPart& part, std::uint32_t& areaCount) {
  // Fewer than 8 bytes and a wrong magic are both reported as an unrecognized type.
  if (!r.Has(kPrefixSize) || std::memcmp(r.Take(4), kMagic, sizeof kMagic) != 0) return kKvxTypeNotRecognized;
  part.version = r.U16();
  r.U16();
  // Version 0 is refused, and so is any version newer than the one this library writes.
  if (part.version == 0 || part.version > kKvxFormatVersion) return kKvxVersionIncorrect;
  if (!r.Has(kMasterSize + 4)) return kKvxReadError;
  KvxMaster& m = part.master;
  r.Array(m.fileType);
  r.Array(m.identification);
  r.Array(m.title);
  m.duration = r.U32();
  m.start = r.U32();
  m.channelCount = r.I16();
  r.Array(m.further);
  areaCount = r.U32();
  part.dataSize = r.U64();
  // The checksum is checked before the counts are trusted, so a damaged count shows up as a header
  // checksum fault rather than a limit fault.
  if (!r.CrcSinceMatches(0)) return kKvxHeaderChecksum;
  if (m.channelCount < 0 || m.channelCount > kKvxMaxChannels) return kKvxTooManyChannels;
  if (areaCount > kKvxMaxAreas) return kKvxTooManyAreas;
  // kKvxMaxDataSize is 26 channels × 2^24 epochs × 5 bytes = 2,181,038,080.
  if (part.dataSize > kKvxMaxDataSize) return kKvxDataChecksum;
  return kKvxOk;
}

// The channels' blocks lie apart and fill the data part (the library writes each channel's
// values once, one block after another): what the part holds is no more than the channels
// read from it, so a file cannot make an open read one block many times or inflate bytes no
// channel takes.
bool BlocksTileThePart(const KvxHeadersPart& part) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> blocks;  // offset, bytes
  // Channels without epochs take no bytes, so their offsets play no part in the tiling.
  for (const KvxChannelEntry& e : part.channels)
    if (e.epochCount > 0) blocks.emplace_back(e.dataOffset, e.epochCount * kKvxBytesPerEpoch);
  std::sort(blocks.begin(), blocks.end());
  // Blocks (0, 50) and (50, 100) with dataSize 150 pass. A gap or an overlap makes some offset
  // differ from next, and trailing bytes make next fall short of dataSize.
  std::uint64_t next = 0;
  for (const auto& [offset, bytes] : blocks) {
    if (offset != next) return false;
    next += bytes;
  }
  return next == part.dataSize;
}

}  // namespace

// Stops after the master's CRC and limit checks; the area count it reads is dropped.
int DecodeHeadersMaster(std::span<const std::uint8_t> bytes, KvxHeadersPart& part) {
  Reader r(bytes);
  std::uint32_t areaCount = 0;
  return DecodeMaster(r, part, areaCount);
}

int DecodeHeadersPart(std::span<const std::uint8_t> bytes, KvxHeadersPart& part) {
  Reader r(bytes);
  std::uint32_t areaCount = 0;
  if (int rc = DecodeMaster(r, part, areaCount); rc != kKvxOk) return rc;

  // areaCount is at most 512 by now, so this allocation is bounded.
  part.areas.assign(areaCount, {});
  for (std::size_t i = 0; i < areaCount; ++i) {
    if (int rc = DecodeArea(r, part.areas[i]); rc != kKvxOk) return rc;
    // Each new area is compared with every earlier one, so the first repeated number stops
    // decoding.
    for (std::size_t j = 0; j < i; ++j)
      if (part.areas[j].number == part.areas[i].number) return kKvxDuplicateArea;
  }
  // DecodeMaster has bounded channelCount to 0..26, so the cast never sees a negative value.
  part.channels.assign(static_cast<std::size_t>(part.master.channelCount), {});
  for (KvxChannelEntry& e : part.channels)
    if (int rc = DecodeEntry(r, part.dataSize, e); rc != kKvxOk) return rc;
  // Any bytes after the last entry are refused, so the part holds nothing beyond the records read.
  if (r.Has(1)) return kKvxReadError;
  return BlocksTileThePart(part) ? kKvxOk : kKvxDataChecksum;
}

}  // namespace lt
