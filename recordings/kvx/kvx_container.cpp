#include "recordings/kvx/kvx_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/files/file_replace.h"
#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_layout.h"
#include "recordings/kvx/streamed_inflate.h"
#include "recordings/kvx/whole_deflate.h"
#include "recordings/kvx/zip_writer.h"

namespace lt {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Opened with its consistency checked, an archive has no entry whose stored bytes reach
// beyond its file: what an entry's stored size asks to allocate is there.
int OpenForReading(const std::string& path, Archive& archive) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!za) {
    switch (error) {
      case ZIP_ER_NOENT:
      case ZIP_ER_OPEN: return kKvxOpenError;
      case ZIP_ER_READ:
      case ZIP_ER_SEEK: return kKvxReadError;
      default: return kKvxTypeNotRecognized;
    }
  }
  archive.reset(za);
  return kKvxOk;
}

// Index of a named entry, or -1.
zip_int64_t Locate(zip_t* za, const char* name) {
  return zip_name_locate(za, name, ZIP_FL_ENC_RAW);
}

// The code for a failed read of an entry's stored bytes.
int ReadFailure(zip_file_t* file) {
  return zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_INCONS ? kKvxCompressionError : kKvxReadError;
}

// Whether deflate can have made stored bytes of size bytes: it gives at most 1032 bytes for
// each stored one, and stores them in at most zlib's most cautious bound (an eighth more for
// codes of 9 bits, a sixty-fourth and 5 bytes more for block headers), whatever the encoder
// chose. More stored bytes are no deflate of the part; they are refused before they are read
// or room is made for them.
bool DeflatedSizeFits(std::uint64_t stored, std::uint64_t size) {
  constexpr std::uint64_t kMostInflated = 1032;
  return size / kMostInflated <= stored && stored <= size + (size + 7) / 8 + (size + 63) / 64 + 5;
}

// What the archive says of an entry that may be read.
struct EntryInfo {
  zip_uint64_t index = 0;
  bool deflated = false;
  std::uint64_t size = 0;
  std::uint64_t storedSize = 0;
  std::uint32_t crc = 0;
};

// Finds a named entry and checks what it declares before anything is read: a size above
// maxSize, or one its stored bytes cannot give, is checksumCode; a method other than
// deflate and none is refused as well.
int FindEntry(zip_t* za, const char* name, std::uint64_t maxSize, int checksumCode, EntryInfo& info) {
  const zip_int64_t located = Locate(za, name);
  if (located < 0) return kKvxTypeNotRecognized;
  info.index = static_cast<zip_uint64_t>(located);
  zip_stat_t st;
  zip_stat_init(&st);
  constexpr zip_uint64_t kNeeded =
      ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(za, info.index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded) return kKvxReadError;
  if (st.encryption_method != ZIP_EM_NONE) return kKvxTypeNotRecognized;
  if (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE) return kKvxCompressionError;
  if (st.size > maxSize) return checksumCode;
  info.deflated = st.comp_method == ZIP_CM_DEFLATE;
  if (info.deflated ? !DeflatedSizeFits(st.comp_size, st.size) : st.size != st.comp_size) return checksumCode;
  info.size = st.size;
  info.storedSize = st.comp_size;
  info.crc = st.crc;
  return kKvxOk;
}

// The entry's bytes, inflated and checked against the container's CRC-32 (a mismatch,
// or a stream of another length, is checksumCode).
int ReadEntry(zip_t* za, const EntryInfo& info, int checksumCode, ByteBuffer& out,
              KeepMapping keep = KeepMapping::Yes) {
  const Entry entry(zip_fopen_index(za, info.index, ZIP_FL_COMPRESSED));
  if (!entry) return kKvxCompressionError;
  ByteBuffer stored(static_cast<std::size_t>(info.storedSize), keep);
  for (std::size_t got = 0; got < stored.size();) {
    const zip_int64_t n = zip_fread(entry.get(), stored.data() + got, stored.size() - got);
    if (n < 0) return ReadFailure(entry.get());
    if (n == 0) return kKvxReadError;  // the archive ends first
    got += static_cast<std::size_t>(n);
  }
  if (info.deflated) {
    out = ByteBuffer(static_cast<std::size_t>(info.size), keep);
    if (int rc = KvxInflate(stored.view(), out.span(), checksumCode); rc != kKvxOk) return rc;
  } else {
    out = std::move(stored);
  }
  return KvxCrc(out.view()) == info.crc ? kKvxOk : checksumCode;
}

// A named entry read whole; maxSize as for FindEntry.
int ReadNamedEntry(const std::string& path, const char* name, std::uint64_t maxSize, int checksumCode,
                   ByteBuffer& out) {
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  EntryInfo info;
  if (int rc = FindEntry(archive.get(), name, maxSize, checksumCode, info); rc != kKvxOk) return rc;
  return ReadEntry(archive.get(), info, checksumCode, out);
}

// A working file read whole, with the time and mode its entry records.
struct WorkingPart {
  ByteBuffer bytes;
  std::time_t modified = 0;
  std::uint32_t mode = 0;
};

int ReadWorkingFile(const WorkingFile& file, std::uint64_t maxSize, WorkingPart& part) {
  const Fd fd = OpenWorkingFile(file, O_RDONLY | O_NONBLOCK);
  if (fd.get() < 0) return kKvxOpenError;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return kKvxReadError;
  if (!S_ISREG(st.st_mode)) return kKvxOpenError;
  if (static_cast<std::uint64_t>(st.st_size) > maxSize) return kKvxBufferRequestFailed;
  part.bytes = ByteBuffer(static_cast<std::size_t>(st.st_size));
  if (!ReadAt(fd.get(), part.bytes.data(), part.bytes.size(), 0)) return kKvxReadError;
  part.modified = st.st_mtime;
  part.mode = st.st_mode;
  return kKvxOk;
}

// The working file as a deflated entry; its bytes are dropped once deflated.
int MakeEntry(const char* name, const WorkingFile& workingFile, std::uint64_t maxSize, ByteBuffer& deflated,
              ZipEntryOut& entry) {
  WorkingPart part;
  if (int rc = ReadWorkingFile(workingFile, maxSize, part); rc != kKvxOk) return rc;
  deflated = KvxDeflate(part.bytes.view());
  entry = {name, deflated.view(), KvxCrc(part.bytes.view()), part.bytes.size(), part.modified, part.mode};
  return kKvxOk;
}

}  // namespace

int KvxCheckContainer(const std::string& path) {
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  zip_t* za = archive.get();
  if (Locate(za, kKvxDataEntry) < 0) return kKvxTypeNotRecognized;
  const zip_int64_t index = Locate(za, kKvxHeadersEntry);
  if (index < 0) return kKvxTypeNotRecognized;
  Entry entry(zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0));
  char magic[4] = {};
  if (!entry || zip_fread(entry.get(), magic, sizeof magic) != static_cast<zip_int64_t>(sizeof magic) ||
      std::memcmp(magic, "KVXH", sizeof magic) != 0)
    return kKvxTypeNotRecognized;
  return kKvxOk;
}

int KvxReadHeadersPart(const std::string& path, std::vector<std::uint8_t>& headers) {
  ByteBuffer part;
  if (int rc = ReadNamedEntry(path, kKvxHeadersEntry, kKvxMaxHeadersSize, kKvxHeaderChecksum, part); rc != kKvxOk)
    return rc;
  headers.assign(part.data(), part.data() + part.size());
  return kKvxOk;
}

int KvxUnpack(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path) {
  std::vector<std::uint8_t> headers;
  if (int rc = KvxReadHeadersPart(path, headers); rc != kKvxOk) return rc;
  // The headers part says how large the data part is: one that claims more is refused
  // before it is read. Without a readable master header there is no data part.
  KvxHeadersPart master;
  const std::uint64_t dataSize = DecodeHeadersMaster(headers, master) == kKvxOk ? master.dataSize : 0;
  ByteBuffer data;
  if (int rc = ReadNamedEntry(path, kKvxDataEntry, dataSize, kKvxDataChecksum, data); rc != kKvxOk) return rc;
  return WriteWholeFile(dataFile, data.view()) && WriteWholeFile(headersFile, headers) ? kKvxOk : kKvxCreateError;
}

struct KvxDataStream::State {
  Archive archive;
  EntryInfo info;
  Entry entry;  // its stored bytes, read from the start
  std::uint64_t storedRead = 0;
  std::optional<StreamedInflate> inflater;  // of a deflated entry
  std::uint64_t position = 0;  // bytes of the part given so far
  std::uint32_t crc = 0;       // CRC-32 of those bytes
  bool failed = false;         // a read failed half way: where the stream stands is unknown
  std::uint64_t wholeRoom = 0;  // the most the part may take held whole
  ByteBuffer whole;             // the part, when held whole

  // The entry's stored bytes from the start again; 0 or a code.
  int Start() {
    entry.reset(zip_fopen_index(archive.get(), info.index, ZIP_FL_COMPRESSED));
    if (!entry) return kKvxCompressionError;
    storedRead = 0;
    position = 0;
    crc = 0;
    failed = false;
    inflater.reset();
    if (info.deflated) inflater.emplace([this](std::span<std::uint8_t> piece) { return ReadStored(piece); });
    return kKvxOk;
  }

  // The next stored bytes, at most as many as the entry declares.
  std::int64_t ReadStored(std::span<std::uint8_t> piece) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), info.storedSize - storedRead));
    if (want == 0) return 0;
    const zip_int64_t n = zip_fread(entry.get(), piece.data(), want);
    if (n < 0) return ReadFailure(entry.get());
    if (n == 0) return kKvxReadError;  // the archive ends first
    storedRead += static_cast<std::uint64_t>(n);
    return n;
  }

  // The next bytes of the part into out; 0 or a code.
  int Next(std::span<std::uint8_t> out) {
    if (inflater) {
      if (int rc = inflater->Inflate(out, kKvxDataChecksum); rc != kKvxOk) return rc;
    } else {
      for (std::size_t got = 0; got < out.size();) {
        const std::int64_t n = ReadStored(out.subspan(got));
        if (n < 0) return static_cast<int>(n);
        if (n == 0) return kKvxDataChecksum;
        got += static_cast<std::size_t>(n);
      }
    }
    position += out.size();
    return kKvxOk;
  }

  // Passes over the bytes up to offset, for a reader that skips some.
  int SkipTo(std::uint64_t offset) {
    std::uint8_t scratch[64u << 10];
    while (position < offset) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof scratch, offset - position));
      if (int rc = Next({scratch, n}); rc != kKvxOk) return rc;
      crc = KvxCrc({scratch, n}, crc);
    }
    return kKvxOk;
  }

  // Once the whole part is given: it must end there and be what the container says.
  int CheckWhole() {
    if (inflater) {
      if (int rc = inflater->End(kKvxDataChecksum); rc != kKvxOk) return rc;
    }
    return crc == info.crc ? kKvxOk : kKvxDataChecksum;
  }
};

KvxDataStream::KvxDataStream() = default;
KvxDataStream::~KvxDataStream() = default;
KvxDataStream::KvxDataStream(KvxDataStream&&) noexcept = default;
KvxDataStream& KvxDataStream::operator=(KvxDataStream&&) noexcept = default;

int KvxDataStream::Open(const std::string& path, std::uint64_t maxSize) {
  auto state = std::make_unique<State>();
  if (int rc = OpenForReading(path, state->archive); rc != kKvxOk) return rc;
  if (int rc = FindEntry(state->archive.get(), kKvxDataEntry, maxSize, kKvxDataChecksum, state->info); rc != kKvxOk)
    return rc;
  if (int rc = state->Start(); rc != kKvxOk) return rc;
  state_ = std::move(state);
  return kKvxOk;
}

void KvxDataStream::HoldWholeUpTo(std::uint64_t room) {
  if (state_) state_->wholeRoom = room;
}

std::uint64_t KvxDataStream::Size() const { return state_ ? state_->info.size : 0; }

int KvxDataStream::Read(void* out, std::size_t n, std::uint64_t offset, std::uint32_t& crc) {
  if (!state_ || offset > state_->info.size || n > state_->info.size - offset) return kKvxReadError;
  crc = 0;
  if (n == 0) return kKvxOk;  // out may be null then (the data of an empty array)
  State& s = *state_;
  // Inflated at once the part is read fastest, where there is room to hold it whole (with its
  // stored bytes while it is inflated); it is then checked against the container before a byte
  // of it is given.
  const std::uint64_t heldWhole = s.info.deflated ? s.info.size + s.info.storedSize : s.info.size;
  if (!s.whole.data() && s.position == 0 && heldWhole <= s.wholeRoom) {
    ByteBuffer whole;
    if (int rc = ReadEntry(s.archive.get(), s.info, kKvxDataChecksum, whole, KeepMapping::No); rc != kKvxOk) return rc;
    s.whole = std::move(whole);
  }
  if (s.whole.data()) {
    std::memcpy(out, s.whole.data() + offset, n);
    crc = KvxCrc({static_cast<const std::uint8_t*>(out), n});
    return kKvxOk;
  }
  // A part read out of its order is read from its start again.
  if (offset < s.position || s.failed) {
    if (int rc = s.Start(); rc != kKvxOk) return rc;
  }
  const std::span<std::uint8_t> bytes(static_cast<std::uint8_t*>(out), n);
  if (int rc = s.SkipTo(offset); rc != kKvxOk) return s.failed = true, rc;
  if (int rc = s.Next(bytes); rc != kKvxOk) return s.failed = true, rc;
  crc = KvxCrc(bytes);
  s.crc = KvxCrcJoin(s.crc, crc, n);
  return s.position == s.info.size ? s.CheckWhole() : kKvxOk;
}

int KvxPack(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path,
            std::string* failure) {
  // Both parts are deflated before the temporary is made: a part that cannot be read
  // leaves nothing behind.
  ByteBuffer headersDeflated, dataDeflated;
  ZipEntryOut entries[2];
  if (int rc = MakeEntry(kKvxHeadersEntry, headersFile, kKvxMaxHeadersSize, headersDeflated, entries[0]); rc != kKvxOk)
    return rc;
  if (int rc = MakeEntry(kKvxDataEntry, dataFile, kKvxMaxDataSize, dataDeflated, entries[1]); rc != kKvxOk) return rc;
  // A link of the user's is followed: the file it leads to is replaced and the link stays.
  FileReplacement file(path, TargetLink::Follow);
  const auto failed = [&](int code) {
    if (failure) *failure = file.failure();
    return code;
  };
  if (!file.ok()) return failed(kKvxCreateError);
  // The archive goes straight into the temporary, which the replacement made and locked. A
  // write the system refused (a full disk) is said with its reason.
  errno = 0;
  if (int rc = WriteZipArchive(file.fd(), entries); rc != kKvxOk) {
    if (errno == 0) return rc;
    file.Fail("Could not write " + file.target(), errno);
    return failed(rc);
  }
  return file.Commit() ? kKvxOk : failed(kKvxFlushError);
}

}  // namespace lt
