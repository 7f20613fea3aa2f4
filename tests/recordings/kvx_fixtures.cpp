/*
 * Test helpers that build, compare and rewrite stored recordings. FillSampleRecording makes a
 * repeatable recording, and ExpectSameRecording compares two recordings channel by channel.
 * AlterStoredFile, BuildStoredFile and the zip writers produce KVX files in several ways,
 * including hand-laid archives whose entry sizes and offsets the caller controls.
 * WriteZeroDataFile joins ZeroChannels' headers to WriteCraftedZip. It deflates all-zero data with
 * Deflated, or with DeflatedZeros when the data is large, and gets the checksums from ZerosCrc, so
 * large files are written without holding their data in memory.
 */
#include "kvx_fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "recordings/byte_fields.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_library.h"
#include "recordings/kvx/record_writer.h"
#include "support/temp_dir.h"

namespace lt::test {
namespace {

// Sets the given tag, description, type, class and epoch length, plus a fixed maker, serial,
// firmware and auxCode of 1. Callers set epochCount where they need it.
ChannelHeader Header(const char* tag, const char* description, std::uint16_t type, std::uint16_t channelClass,
                     std::uint32_t epochLength) {
  ChannelHeader h;
  CopyFixedText(h.tag, tag);
  CopyFixedText(h.description, description);
  CopyFixedText(h.maker, "KVX");
  CopyFixedText(h.serial, "0012345");
  CopyFixedText(h.firmware, "0712");
  h.type = type;
  h.channelClass = channelClass;
  h.auxCode = 1;
  h.epochLength = epochLength;
  return h;
}

// Copies into a std::string, the form WriteFileBytes takes.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// Appends one value per epoch to channels 0 to 3, then builds channel 4 from intervals. A fixed
// seed makes two calls with the same epochs give identical recordings. The first 480 of every 1440
// epochs are night, with low activity, zero light and sleep 1.
void FillSampleRecording(CKVXDataManager& dm, std::uint32_t epochs) {
  dm.InitDataManager("Zidiravez Data File", "Subject 7", 1'400'000'000u);
  dm.AddChannel(Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60), epochs);
  dm.AddChannel(Header("PIM", "Proportional Integration Mode", kTypePim32, kClassAutoRange, 60), epochs);
  dm.AddChannel(Header("Light", "Light", 15, kClassFixedRange, 60), epochs);
  dm.AddChannel(Header("SLEEP", "Sleep", 9, kClassTwoState, 60), epochs);
  std::uint32_t seed = 12345;
  for (std::uint32_t i = 0; i < epochs; ++i) {
    // A linear congruential step. Unsigned overflow wraps, so the sequence is the same on every
    // run.
    seed = seed * 1103515245u + 12345u;
    const bool night = (i % 1440) < 480;
    const float activity = night ? static_cast<float>(seed % 7) : static_cast<float>(seed % 900) * 0.25f;
    // Epochs 5, 102, 199 and so on are stored as missing.
    const float zcm = i % 97 == 5 ? kMissingEpochValue : activity;
    const float pim = activity * 3.5f;
    const float light = night ? 0.0f : static_cast<float>(seed % 20000) / 7.0f;
    const float sleep = night ? 1.0f : 0.0f;
    dm.AppendChannelData(0, 1, &zcm);
    dm.AppendChannelData(1, 1, &pim);
    // This must follow the PIM append so the last flag cleared is this epoch's, for epochs 3, 53,
    // 103 and so on.
    if (i % 50 == 3) dm.ClearLastValidFlag(1);
    dm.AppendChannelData(2, 1, &light);
    dm.AppendChannelData(3, 1, &sleep);
  }
  // Added after the loop with no epochs. BuildIntervalChannel fills its values from the intervals
  // set below.
  dm.AddChannel(Header("SBLK", "Sleep Blocks", kTypeSleepBlocks, kClassInterval, 60), 0);
  ChannelRecord& blocks = dm.channels[4];
  std::int16_t n = 0;
  // One interval per day the recording reaches, capped at kMaxIntervals. It runs from 600 s into
  // the day to 28800 s or the recording's end. For 1500 epochs, day 1 runs from 87000 to
  // min(115200, 90000) = 90000.
  for (std::uint32_t day = 0; day * 1440 < epochs && n < kMaxIntervals; ++day, ++n) {
    blocks.intervalStarts[static_cast<std::size_t>(n)] = day * 86400 + 600;
    blocks.intervalEnds[static_cast<std::size_t>(n)] = std::min(day * 86400 + 28800, epochs * 60);
  }
  blocks.header.intervalCount = n;
  dm.BuildIntervalChannel(4);
  dm.SetChannelScales();
}

// e is the expected recording and a the actual one. A differing channel count stops the comparison
// before any channel is indexed.
void ExpectSameRecording(const CKVXDataManager& e, const CKVXDataManager& a) {
  ASSERT_EQ(a.channelCount, e.channelCount);
  EXPECT_EQ(FieldText(a.title), FieldText(e.title));
  EXPECT_EQ(FieldText(a.identification), FieldText(e.identification));
  EXPECT_EQ(a.start, e.start);
  EXPECT_EQ(a.duration, e.duration);
  for (int k = 0; k < e.channelCount; ++k) {
    const ChannelRecord& ec = e.channels[static_cast<std::size_t>(k)];
    const ChannelRecord& ac = a.channels[static_cast<std::size_t>(k)];
    EXPECT_EQ(EncodeChannelHeader(ac.header), EncodeChannelHeader(ec.header)) << "channel " << k;
    // Only the first n values are compared, so an actual recording whose arrays are longer, such
    // as reused arrays, still matches.
    const std::size_t n = std::min<std::size_t>(ec.header.epochCount, ec.values.size());
    ASSERT_GE(ac.values.size(), n) << "channel " << k;
    ASSERT_GE(ac.valid.size(), n) << "channel " << k;
    // Compared bit for bit (a NaN is the value it was); an empty channel has no arrays to compare.
    EXPECT_TRUE(n == 0 || std::memcmp(ac.values.data(), ec.values.data(), n * sizeof(float)) == 0)
        << "values of channel " << k;
    EXPECT_TRUE(n == 0 || std::memcmp(ac.valid.data(), ec.valid.data(), n) == 0) << "flags of channel " << k;
    // A negative interval count counts as none, and indexing stays within kMaxIntervals.
    const auto intervals = static_cast<std::size_t>(std::max<int>(ec.header.intervalCount, 0));
    for (std::size_t i = 0; i < intervals && i < kMaxIntervals; ++i) {
      EXPECT_EQ(ac.intervalStarts[i], ec.intervalStarts[i]);
      EXPECT_EQ(ac.intervalEnds[i], ec.intervalEnds[i]);
    }
  }
  ASSERT_EQ(a.appAreaCount, e.appAreaCount);
  for (int i = 0; i < e.appAreaCount; ++i) {
    EXPECT_EQ(a.appAreas[static_cast<std::size_t>(i)].number, e.appAreas[static_cast<std::size_t>(i)].number);
    EXPECT_EQ(a.appAreas[static_cast<std::size_t>(i)].data, e.appAreas[static_cast<std::size_t>(i)].data);
  }
}

// Unpacks the file into a work folder and decodes its headers. It then lets alter change the
// headers and data, re-encodes both and packs them back over path.
void AlterStoredFile(const std::string& path,
                     const std::function<void(KvxHeadersPart& headers, std::vector<std::uint8_t>& data)>& alter) {
  ScopedTempDir work;
  ASSERT_EQ(KvxUnpack(At(work.file("d")), At(work.file("h")), path), 0);
  const std::string headerBytes = ReadFileBytes(work.file("h"));
  const std::string dataBytes = ReadFileBytes(work.file("d"));
  KvxHeadersPart headers;
  ASSERT_EQ(DecodeHeadersPart({reinterpret_cast<const std::uint8_t*>(headerBytes.data()), headerBytes.size()},
                              headers),
            0);
  std::vector<std::uint8_t> data(dataBytes.begin(), dataBytes.end());
  alter(headers, data);
  WriteFileBytes(work.file("h"), Bytes(EncodeHeadersPart(headers)));
  WriteFileBytes(work.file("d"), Bytes(data));
  ASSERT_EQ(KvxPack(At(work.file("d")), At(work.file("h")), path), 0);
}

void BuildStoredFile(const std::string& path, const std::function<void()>& fill) {
  ScopedTempDir work;
  // fill runs between kvxopen and kvxclose, so its library calls write into the file just made. It
  // must close before kvxzip packs the two parts.
  ASSERT_EQ(kvxmake("KVX File", "Ident", 60, 1000, "Title", At(work.file("d")), At(work.file("h"))), 0);
  ASSERT_EQ(kvxopen(At(work.file("d")), At(work.file("h"))), 0);
  fill();
  ASSERT_EQ(kvxclose(), 0);
  ASSERT_EQ(kvxzip(At(work.file("d")), At(work.file("h")), path), 0);
}

// Adds the headers entry before the data entry, each read from its file and deflated at
// kKvxDeflateLevel.
void PackTheEarlierWay(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, file] : {std::pair{kKvxHeadersEntry, headersFile}, std::pair{kKvxDataEntry, dataFile}}) {
    zip_source_t* src = zip_source_file(za, file.c_str(), 0, -1);
    ASSERT_NE(src, nullptr);
    const zip_int64_t index = zip_file_add(za, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kKvxDeflateLevel), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The buffer is not copied, and libzip reads it at zip_close, so entries must outlive this
    // function's close. They do, since they belong to the caller.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, name.c_str(), src, 0);
    ASSERT_GE(index, 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

// Lays out a zip archive by hand with pwrite at computed offsets. CRC, uncompressed size and an
// unwritten run after each entry's stored bytes all come from the caller, so a file can claim more
// compressed data than it holds on disk.
void WriteCraftedZip(const std::string& path, const std::vector<CraftedEntry>& entries) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << path;
  auto writeAt = [fd](const std::vector<std::uint8_t>& bytes, std::uint64_t at) {
    return ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(bytes.size());
  };
  // The fields that local and central headers share, in the same order. The compressed size counts
  // the stored bytes plus the run.
  auto common = [](RecordWriter& w, const CraftedEntry& e) {
    w.U16(20);  // version needed: deflate
    w.U16(0);
    w.U16(8);  // deflated
    w.U16(0);
    w.U16((1 << 5) | 1);  // 1980-01-01
    w.U32(e.crc);
    w.U32(static_cast<std::uint32_t>(e.stored.size() + e.run));
    w.U32(static_cast<std::uint32_t>(e.size));
    w.U16(static_cast<std::uint16_t>(e.name.size()));
    w.U16(0);
  };
  std::uint64_t at = 0;
  RecordWriter central;
  for (const CraftedEntry& e : entries) {
    RecordWriter local;
    // The local file header signature from the zip format.
    local.U32(0x04034b50);
    common(local, e);
    local.Bytes(e.name.data(), e.name.size());
    central.U32(0x02014b50);
    central.U16(0x033F);
    common(central, e);
    for (int i = 0; i < 4; ++i) central.U16(0);  // comment, disk, internal attributes, high half of the mode
    central.U16(0);
    // The central record points at the offset where this entry's local header starts.
    central.U32(static_cast<std::uint32_t>(at));
    central.Bytes(e.name.data(), e.name.size());
    ASSERT_TRUE(writeAt(local.out, at) && writeAt(e.stored, at + local.out.size()));
    at += local.out.size() + e.stored.size() + e.run;  // the run is left a hole
  }
  RecordWriter end;
  end.U32(0x06054b50);
  end.U32(0);
  end.U16(static_cast<std::uint16_t>(entries.size()));
  end.U16(static_cast<std::uint16_t>(entries.size()));
  end.U32(static_cast<std::uint32_t>(central.out.size()));
  // The central directory starts after the last entry's data and run.
  end.U32(static_cast<std::uint32_t>(at));
  end.U16(0);
  // No zip64 fields are written, so every offset must fit 32 bits.
  ASSERT_LE(at, 0xFFFFFFFFu);
  ASSERT_TRUE(writeAt(central.out, at) && writeAt(end.out, at + central.out.size()));
  ASSERT_EQ(::close(fd), 0);
}

namespace {

// Deflates in, flushed as given, onto out.
void DeflateOnto(z_stream& z, const std::uint8_t* in, std::size_t n, int flush, std::vector<std::uint8_t>& out) {
  // zlib's next_in is not const, though deflate only reads it. The loop runs until a call leaves
  // room in its 64 KiB piece, which means deflate has nothing more to emit for this flush.
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(n);
  do {
    std::uint8_t piece[1 << 16];
    z.next_out = piece;
    z.avail_out = sizeof piece;
    deflate(&z, flush);
    out.insert(out.end(), piece, piece + (sizeof piece - z.avail_out));
  } while (z.avail_out == 0);
}

}  // namespace

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes) {
  z_stream z{};
  // Negative window bits give raw deflate with no zlib wrapper, the form zip entries store.
  deflateInit2(&z, kKvxDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out;
  DeflateOnto(z, bytes.data(), bytes.size(), Z_FINISH, out);
  deflateEnd(&z);
  return out;
}

// Deflates one mebibyte of zeros once and repeats that block mebibytes times, then adds the
// finishing block. Because the full flush resets the history, every copy decodes the same way, and
// only compressed bytes are held.
std::vector<std::uint8_t> DeflatedZeros(std::uint64_t mebibytes) {
  const std::vector<std::uint8_t> zeros(1u << 20, 0);
  z_stream z{};
  deflateInit2(&z, kKvxDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // A full flush ends the block on a byte and lets nothing after it look back into it.
  std::vector<std::uint8_t> block, last;
  DeflateOnto(z, zeros.data(), zeros.size(), Z_FULL_FLUSH, block);
  DeflateOnto(z, nullptr, 0, Z_FINISH, last);
  deflateEnd(&z);
  std::vector<std::uint8_t> out;
  out.reserve(block.size() * mebibytes + last.size());
  for (std::uint64_t i = 0; i < mebibytes; ++i) out.insert(out.end(), block.begin(), block.end());
  out.insert(out.end(), last.begin(), last.end());
  return out;
}

// crc32_combine(a, b, len) gives the CRC of a's data followed by b's len bytes. Zeros need no
// order, so power, the CRC of length zeros, doubles each round, and each set bit of n appends it.
// For n = 5 this joins 1 and 4 zeros, and n = 0 gives 0, the CRC of nothing.
std::uint32_t ZerosCrc(std::uint64_t n) {
  // The CRC-32 of 2^k zeros, doubled, joined for each bit of n.
  const std::uint8_t zero = 0;
  uLong power = crc32(0, &zero, 1), crc = 0;
  for (std::uint64_t length = 1; n > 0; n >>= 1, length <<= 1) {
    if (n & 1) crc = crc32_combine(crc, power, static_cast<z_off_t>(length));
    power = crc32_combine(power, power, static_cast<z_off_t>(length));
  }
  return static_cast<std::uint32_t>(crc);
}

// Each channel gets a block of epochs × kKvxBytesPerEpoch zero bytes and that block's CRC. With
// shared set, every channel points at offset 0, while dataSize still counts all blocks. The
// duration assumes the 60 s epochs Header sets.
KvxHeadersPart ZeroChannels(int channels, std::uint32_t epochs, bool shared) {
  KvxHeadersPart part;
  const std::string fileType = "KVX File";
  std::copy(fileType.begin(), fileType.end(), part.master.fileType.begin());
  part.master.channelCount = static_cast<std::int16_t>(channels);
  const std::uint64_t block = std::uint64_t{epochs} * kKvxBytesPerEpoch;
  for (int k = 0; k < channels; ++k) {
    KvxChannelEntry& e = part.channels.emplace_back();
    ChannelHeader h = Header("ZCM", "Zero Crossing Mode", kTypeZcm, kClassAutoRange, 60);
    h.epochCount = epochs;
    e.header = EncodeChannelHeader(h);
    e.epochCount = epochs;
    e.dataOffset = shared ? 0 : static_cast<std::uint64_t>(k) * block;
    e.dataCrc = ZerosCrc(block);
  }
  part.dataSize = static_cast<std::uint64_t>(channels) * block;
  part.master.duration = epochs * 60;
  return part;
}

// Data of at least 16 MiB in whole mebibytes is written through DeflatedZeros. Anything else is
// built in memory and must stay under 64 MiB. For example, 20 MiB exactly is large, 20 MiB plus
// one byte is built whole, and 100 MiB plus one byte fails the assertion.
void WriteZeroDataFile(const std::string& path, const KvxHeadersPart& headers) {
  const std::vector<std::uint8_t> part = EncodeHeadersPart(headers);
  // A large part of whole mebibytes is deflated a mebibyte at a time, without holding it.
  const std::uint64_t mebibytes = headers.dataSize >> 20;
  const bool large = mebibytes >= 16 && headers.dataSize == mebibytes << 20;
  ASSERT_TRUE(large || mebibytes < 64) << "a large data part of whole mebibytes";
  // Both entries have a run of 0, so the file has no holes. The headers take KvxCrc and the zeros
  // take ZerosCrc over the full data size.
  WriteCraftedZip(path, {{kKvxHeadersEntry, Deflated(part), part.size(), KvxCrc(part), 0},
                         {kKvxDataEntry,
                          large ? DeflatedZeros(mebibytes)
                                : Deflated(std::vector<std::uint8_t>(static_cast<std::size_t>(headers.dataSize), 0)),
                          headers.dataSize, ZerosCrc(headers.dataSize), 0}});
}

}  // namespace lt::test
