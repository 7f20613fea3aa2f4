/*
 * Keeps at most one data file open at a time, in the file-level optional opened, and offers the
 * library's calls over it. kvxopen decodes the headers part into a KvxHeadersPart and holds the
 * data part. Calls that edit the in-memory part set changed, and kvxclose rewrites the headers
 * file only then. Channel values go straight to and from the data part, and new blocks are
 * appended at its end. kvxunzip can leave headers and a data stream in unpacked, which the next
 * kvxopen of the same working files takes instead of reading them from disk.
 */
#include "recordings/kvx/kvx_library.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "recordings/byte_fields.h"
#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_container.h"
#include "recordings/kvx/kvx_errors.h"

namespace lt {
namespace {

// The data part of the open file: its working file, or, after kvxunzip, the part read in
// place from the stored file (which is only read).
class DataPart {
public:
  explicit DataPart(Fd file) : file_(std::move(file)) {}
  // In place, Write always returns false and Close has nothing to close, so a data part opened
  // after kvxunzip cannot be written.
  explicit DataPart(KvxDataStream stored) : stored_(std::move(stored)), inPlace_(true) {}

  // The bytes and their CRC-32; 0 or a code.
  int Read(std::uint8_t* out, std::size_t n, std::uint64_t offset, std::uint32_t& crc) {
    // The stored stream fills crc through its own Read; for the working file the CRC is taken over
    // the bytes just read.
    if (inPlace_) return stored_.Read(out, n, offset, crc);
    if (!ReadAt(file_.get(), out, n, offset)) return kKvxReadError;
    crc = KvxCrc({out, n});
    return kKvxOk;
  }
  bool Write(const void* data, std::size_t n, std::uint64_t offset) {
    return !inPlace_ && WriteAt(file_.get(), data, n, offset);
  }
  // Returns all ones if fstat fails. No decoded data size can be that large, so kvxopen then
  // reports kKvxDataChecksum.
  std::uint64_t Size() const {
    if (inPlace_) return stored_.Size();
    struct stat st;
    return ::fstat(file_.get(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : ~std::uint64_t{0};
  }
  bool Close() { return inPlace_ || file_.Close(); }
  // Only the stored stream takes the room hint; on a working file the call has no effect.
  void HoldWholeUpTo(std::uint64_t room) {
    if (inPlace_) stored_.HoldWholeUpTo(room);
  }

private:
  Fd file_;
  KvxDataStream stored_;
  bool inPlace_ = false;
};

// The working files of the one open file: where its headers part goes back to, its data part,
// and its headers part as read and changed since.
struct OpenedWorkingFiles {
  WorkingFile headersFile;
  // An empty Fd until kvxopen moves the real data part in.
  DataPart data{Fd()};
  KvxHeadersPart part;
  // Set by each call that edits part; kvxclose rewrites the headers file only when it is true.
  bool changed = false;
};
// kvxopen refuses while this holds a value, so at most one file is open at a time.
std::optional<OpenedWorkingFiles> opened;

// What kvxunzip made ready, for the kvxopen of the same working files: the headers part
// in memory, the data part to be read in place.
struct Unpacked {
  WorkingFile dataFile;
  WorkingFile headersFile;
  std::vector<std::uint8_t> headers;
  KvxDataStream data;
};
// Taken and emptied by the next kvxopen that gets past its already-open check, whether or not the
// files match. kvxmake and a later kvxunzip discard it as well.
std::optional<Unpacked> unpacked;

// Why the last kvxzip could not put the stored file in place, beyond what its code says.
std::string zipFailure;

// Copies at most N - 1 characters and zero-fills the rest, so the field always ends in a 0; a
// 70-character title keeps its first 63.
template <std::size_t N>
void CopyText(std::array<char, N>& dest, const std::string& text) {
  dest.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), dest.begin());
}

// Channel numbers are indices into channels. A number at or past the count gives nullptr, which
// callers report as kKvxIllegalChannel. opened must hold a value.
KvxChannelEntry* Channel(std::uint16_t channel) {
  if (channel >= opened->part.channels.size()) return nullptr;
  return &opened->part.channels[channel];
}

// Returns the first area with the number, or nullptr. kvxputarea and DecodeHeadersPart both refuse
// duplicate numbers, so at most one can match.
const KvxArea* FindArea(std::int32_t number) {
  for (const KvxArea& a : opened->part.areas)
    if (a.number == number) return &a;
  return nullptr;
}

}  // namespace

int kvxkvx(const std::string& path) {
  return KvxCheckContainer(path);
}

// Drops any earlier preparation first, so a failure leaves nothing prepared. The headers part is
// read into memory. If its master decodes, the data stream is opened with the size the master
// claims. The result is kept only on success.
int kvxunzip(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path) {
  unpacked.reset();
  Unpacked ready{dataFile, headersFile, {}, {}};
  if (int rc = KvxReadHeadersPart(path, ready.headers); rc != kKvxOk) return rc;
  // The headers part says how large the data part is; one that claims more is refused now.
  // Without a readable master header the data part is left alone: opening reports the fault.
  KvxHeadersPart master;
  if (DecodeHeadersMaster(ready.headers, master) == kKvxOk) {
    if (int rc = ready.data.Open(path, master.dataSize); rc != kKvxOk) return rc;
  }
  unpacked = std::move(ready);
  return kKvxOk;
}

// Refused while a file is open, because that file's headers are only written back at kvxclose.
// zipFailure is cleared first so that KvxZipFailure describes only this call.
int kvxzip(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path) {
  zipFailure.clear();
  if (opened) return kKvxAlreadyOpen;
  return KvxPack(dataFile, headersFile, path, &zipFailure);
}

const std::string& KvxZipFailure() { return zipFailure; }

// Writes an empty data part and a headers part holding only a master header: no areas, channel
// count 0, data size 0. A later kvxopen of these files then finds the data size 0 matching the
// header.
int kvxmake(const std::string& fileType, const std::string& identification, std::uint32_t duration,
            std::uint32_t start, const std::string& title, const WorkingFile& dataFile,
            const WorkingFile& headersFile) {
  if (opened) return kKvxAlreadyOpen;
  unpacked.reset();
  KvxHeadersPart part;
  CopyText(part.master.fileType, fileType);
  CopyText(part.master.identification, identification);
  CopyText(part.master.title, title);
  part.master.duration = duration;
  part.master.start = start;
  // Either write failing gives kKvxCreateError; the data file is written first.
  if (!WriteWholeFile(dataFile, {}) || !WriteWholeFile(headersFile, EncodeHeadersPart(part))) return kKvxCreateError;
  return kKvxOk;
}

namespace {

// The working files as they are on disk: the headers part read whole, the data part left open.
int OpenWorkingFiles(const WorkingFile& dataFile, const WorkingFile& headersFile, std::vector<std::uint8_t>& headerBytes,
                     std::optional<DataPart>& data) {
  // The data part is opened read-write so that kvxputdata can append to it.
  Fd headers = OpenWorkingFile(headersFile, O_RDONLY);
  Fd dataFd = OpenWorkingFile(dataFile, O_RDWR);
  if (headers.get() < 0 || dataFd.get() < 0) return kKvxOpenError;
  struct stat hs;
  if (::fstat(headers.get(), &hs) != 0) return kKvxReadError;
  // A headers file over kKvxMaxHeadersSize (64 MiB) is refused before any of it is read into
  // memory.
  if (static_cast<std::uint64_t>(hs.st_size) > kKvxMaxHeadersSize) return kKvxHeaderChecksum;
  headerBytes.resize(static_cast<std::size_t>(hs.st_size));
  if (!ReadAt(headers.get(), headerBytes.data(), headerBytes.size(), 0)) return kKvxReadError;
  data.emplace(std::move(dataFd));
  return kKvxOk;
}

}  // namespace

// What kvxunzip prepared is used only when both working files match; otherwise both are read from
// disk. opened is set only after the headers decode and the data part's actual size equals the
// size they claim, so a failed open leaves nothing open.
int kvxopen(const WorkingFile& dataFile, const WorkingFile& headersFile) {
  if (opened) return kKvxAlreadyOpen;
  // The preparation is used up even when the files differ or the open then fails.
  std::optional<Unpacked> ready = std::exchange(unpacked, std::nullopt);
  std::vector<std::uint8_t> headerBytes;
  std::optional<DataPart> data;
  if (ready && ready->dataFile == dataFile && ready->headersFile == headersFile) {
    headerBytes = std::move(ready->headers);
    data.emplace(std::move(ready->data));
  } else if (int rc = OpenWorkingFiles(dataFile, headersFile, headerBytes, data); rc != kKvxOk) {
    return rc;
  }
  OpenedWorkingFiles file;
  if (int rc = DecodeHeadersPart(headerBytes, file.part); rc != kKvxOk) return rc;
  if (data->Size() != file.part.dataSize) return kKvxDataChecksum;
  file.headersFile = headersFile;
  file.data = std::move(*data);
  opened = std::move(file);
  return kKvxOk;
}

// The file is moved out and opened emptied first, so the library counts as closed even when a
// write fails.
int kvxclose() {
  if (!opened) return kKvxNotOpen;
  OpenedWorkingFiles file = std::move(*opened);
  opened.reset();
  bool ok = file.data.Close();
  // The headers are written even if closing the data part failed, because ok comes after the &&. A
  // failure of either step gives kKvxWriteError.
  if (file.changed) ok = WriteWholeFile(file.headersFile, EncodeHeadersPart(file.part)) && ok;
  return ok ? kKvxOk : kKvxWriteError;
}

int kvxgetmaster(char (&fileType)[kKvxFileTypeSize], std::uint8_t (&further)[kKvxFurtherSize],
                 char (&identification)[kKvxTextSize], std::uint32_t& duration, std::uint32_t& start,
                 char (&title)[kKvxTextSize], std::int16_t& channelCount) {
  if (!opened) return kKvxNotOpen;
  const KvxMaster& m = opened->part.master;
  std::copy(m.fileType.begin(), m.fileType.end(), fileType);
  std::copy(m.further.begin(), m.further.end(), further);
  std::copy(m.identification.begin(), m.identification.end(), identification);
  std::copy(m.title.begin(), m.title.end(), title);
  duration = m.duration;
  start = m.start;
  channelCount = m.channelCount;
  return kKvxOk;
}

// A missing area gives 0. kvxputarea never stores an empty area, so 0 can only mean missing.
int kvxgetareasize(std::int32_t number) {
  if (!opened) return kKvxNotOpen;
  const KvxArea* area = FindArea(number);
  return area ? static_cast<int>(area->bytes.size()) : 0;
}

int kvxgetarea(std::span<std::uint8_t> destination, std::int32_t number) {
  if (!opened) return kKvxNotOpen;
  const KvxArea* area = FindArea(number);
  if (!area) return kKvxAreaMissing;
  // The destination may be larger; only the area's bytes are written and the rest of it is left
  // untouched.
  if (destination.size() < area->bytes.size()) return kKvxBufferRequestFailed;
  std::copy(area->bytes.begin(), area->bytes.end(), destination.begin());
  return kKvxOk;
}

// Checks run in order: size and pointer, then empty, then duplicate, then count. A zero-size call
// with a number already in use therefore still returns kKvxOk and stores nothing.
int kvxputarea(std::int32_t size, const std::uint8_t* data, std::int32_t number) {
  if (!opened) return kKvxNotOpen;
  if (size < 0 || static_cast<std::size_t>(size) > kKvxMaxAreaSize || (size > 0 && !data))
    return kKvxBufferRequestFailed;
  if (size == 0) return kKvxOk;  // an empty area is no area
  if (FindArea(number)) return kKvxDuplicateArea;
  if (opened->part.areas.size() >= kKvxMaxAreas) return kKvxTooManyAreas;
  opened->part.areas.push_back({number, std::vector<std::uint8_t>(data, data + size)});
  opened->changed = true;
  return kKvxOk;
}

int kvxgetchannel(std::span<std::uint8_t, kKvxChannelHeaderSize> header, std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  const KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  std::copy(entry->header.begin(), entry->header.end(), header.begin());
  return kKvxOk;
}

// Returns the new channel's index (0 for the first channel) or a negative code. channelCount is
// kept equal to channels.size() so the encoded count matches the entries written.
int kvxaddchannel(std::span<const std::uint8_t, kKvxChannelHeaderSize> header) {
  if (!opened) return kKvxNotOpen;
  KvxHeadersPart& part = opened->part;
  if (part.channels.size() >= static_cast<std::size_t>(kKvxMaxChannels)) return kKvxTooManyChannels;
  KvxChannelEntry& entry = part.channels.emplace_back();
  std::copy(header.begin(), header.end(), entry.header.begin());
  // A provisional offset; kvxputdata sets the real one to the data size at the time the values are
  // written.
  entry.dataOffset = part.dataSize;
  part.master.channelCount = static_cast<std::int16_t>(part.channels.size());
  opened->changed = true;
  return static_cast<int>(part.channels.size() - 1);
}

int kvxgetepochs(std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  const KvxChannelEntry* entry = Channel(channel);
  // The library's limit keeps every count within an int.
  return entry ? static_cast<int>(entry->epochCount) : kKvxIllegalChannel;
}

int kvxgetdataoffset(std::uint16_t channel, std::uint64_t& offset) {
  if (!opened) return kKvxNotOpen;
  const KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  offset = entry->dataOffset;
  return kKvxOk;
}

int kvxsetdataroom(std::uint64_t room) {
  if (!opened) return kKvxNotOpen;
  opened->data.HoldWholeUpTo(room);
  return kKvxOk;
}

// The count must equal the channel's stored count; the unnamed int is not used. Flags and values
// are read as two pieces and their CRCs joined to compare with the stored one. With 100 epochs at
// offset 500, the flags lie at 500..599 and the values at 600..999, and the second piece's size is
// 400.
int kvxgetdata(std::span<std::uint8_t> flags, std::span<float> values, std::uint32_t epochCount, int,
               std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  const KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  if (epochCount != entry->epochCount) return kKvxIllegalEpochs;
  if (flags.size() < epochCount || values.size() < epochCount) return kKvxBufferRequestFailed;
  DataPart& data = opened->data;
  // The values are read straight into the caller's floats as raw bytes.
  auto* valueBytes = reinterpret_cast<std::uint8_t*>(values.data());
  const std::size_t valueSize = std::size_t{epochCount} * 4;
  std::uint32_t flagsCrc = 0, valuesCrc = 0;
  if (int rc = data.Read(flags.data(), epochCount, entry->dataOffset, flagsCrc); rc != kKvxOk) return rc;
  if (int rc = data.Read(valueBytes, valueSize, entry->dataOffset + epochCount, valuesCrc); rc != kKvxOk) return rc;
  // On a mismatch the caller's buffers already hold the bytes that were read.
  if (KvxCrcJoin(flagsCrc, valuesCrc, valueSize) != entry->dataCrc) return kKvxDataChecksum;
  // The values were read as stored; put them in host order where that differs.
  if constexpr (std::endian::native != std::endian::little) GetWordsLE(values.data(), valueBytes, epochCount);
  return kKvxOk;
}

// Appends one channel's block at the end of the data part, then records its count, offset and CRC.
// With 1000 epochs and a data size of 2000, the flags go to 2000..2999, the values from 3000, and
// the size becomes 7000.
int kvxputdata(std::span<const std::uint8_t> flags, std::span<const float> values, std::uint32_t epochCount, int,
               std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  KvxChannelEntry* entry = Channel(channel);
  // Each channel's values are written once, so the blocks fill the data part with nothing between them.
  if (!entry || entry->epochCount > 0) return kKvxIllegalChannel;
  // Keeping to 2^24 epochs also keeps the value bytes (count × 4) and kvxgetepochs' int within
  // range.
  if (epochCount > kKvxMaxEpochs) return kKvxIllegalEpochs;
  if (flags.size() < epochCount || values.size() < epochCount) return kKvxBufferRequestFailed;
  // Values are stored little-endian: on such a host they are written straight from memory.
  std::vector<std::uint8_t> converted;
  std::span<const std::uint8_t> valueBytes{reinterpret_cast<const std::uint8_t*>(values.data()),
                                           std::size_t{epochCount} * 4};
  if constexpr (std::endian::native != std::endian::little) {
    converted.resize(valueBytes.size());
    PutWordsLE(converted.data(), values.data(), epochCount);
    valueBytes = converted;
  }
  KvxHeadersPart& part = opened->part;
  const std::uint64_t offset = part.dataSize;
  DataPart& data = opened->data;
  // The entry and dataSize change only after both writes succeed. In place, Write always fails, so
  // the result is kKvxWriteError.
  if (!data.Write(flags.data(), epochCount, offset) || !data.Write(valueBytes.data(), valueBytes.size(), offset + epochCount))
    return kKvxWriteError;
  entry->epochCount = epochCount;
  entry->dataOffset = offset;
  // first(epochCount) leaves out any extra flags in a longer buffer, so the CRC covers exactly the
  // bytes written.
  entry->dataCrc = KvxDataCrc(flags.first(epochCount), valueBytes);
  part.dataSize = offset + std::uint64_t{epochCount} * kKvxBytesPerEpoch;
  opened->changed = true;
  return kKvxOk;
}

// count must equal the stored intervalCount, as with epochs. The stored vectors hold that many
// pairs after decoding, kvxputinterval or kvxsetintervalcount.
int kvxgetinterval(std::span<std::uint32_t> ends, std::span<std::uint32_t> starts, std::int32_t count, int,
                   std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  const KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  if (count != entry->intervalCount) return kKvxIllegalIntervals;
  const auto n = static_cast<std::size_t>(count);
  if (ends.size() < n || starts.size() < n) return kKvxBufferRequestFailed;
  std::copy(entry->intervalEnds.begin(), entry->intervalEnds.end(), ends.begin());
  std::copy(entry->intervalStarts.begin(), entry->intervalStarts.end(), starts.begin());
  return kKvxOk;
}

// Replaces the channel's intervals with the first count pairs; longer spans are cut to count.
int kvxputinterval(std::span<const std::uint32_t> ends, std::span<const std::uint32_t> starts, std::int32_t count,
                   int, std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  if (count < 0 || count > kKvxMaxIntervals) return kKvxIllegalIntervals;
  const auto n = static_cast<std::size_t>(count);
  if (ends.size() < n || starts.size() < n) return kKvxBufferRequestFailed;
  entry->intervalCount = count;
  entry->intervalEnds.assign(ends.begin(), ends.begin() + count);
  entry->intervalStarts.assign(starts.begin(), starts.begin() + count);
  opened->changed = true;
  return kKvxOk;
}

// Changes the count without giving new pairs. Growing appends zero pairs and shrinking drops the
// last ones, so 3 pairs set to 5 gives two (0, 0) pairs after them.
int kvxsetintervalcount(std::int32_t count, std::uint16_t channel) {
  if (!opened) return kKvxNotOpen;
  KvxChannelEntry* entry = Channel(channel);
  if (!entry) return kKvxIllegalChannel;
  if (count < 0 || count > kKvxMaxIntervals) return kKvxIllegalIntervals;
  entry->intervalCount = count;
  entry->intervalEnds.resize(static_cast<std::size_t>(count));
  entry->intervalStarts.resize(static_cast<std::size_t>(count));
  opened->changed = true;
  return kKvxOk;
}

}  // namespace lt
