#include "recordings/kvx/kvx_container.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "recordings/bounded_file.h"
#include "recordings/file_replace.h"
#include "recordings/kvx/file_io.h"
#include "recordings/kvx/kvx_errors.h"
#include "recordings/kvx/kvx_layout.h"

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

// The code for a failed read of an entry: its own checksum code for a CRC mismatch.
int ReadFailure(zip_file_t* file, int checksumCode) {
  switch (zip_error_code_zip(zip_file_get_error(file))) {
    case ZIP_ER_CRC: return checksumCode;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_INCONS: return kKvxCompressionError;
    default: return kKvxReadError;
  }
}

// Receives an entry's bytes in order; 0 or a code.
using Sink = std::function<int(const std::uint8_t*, std::size_t)>;
constexpr std::size_t kChunk = 1u << 20;

int OpenEntry(zip_t* za, zip_uint64_t index, zip_flags_t flags, Entry& entry) {
  entry.reset(zip_fopen_index(za, index, flags));
  if (entry) return kKvxOk;
  return zip_error_code_zip(zip_get_error(za)) == ZIP_ER_NOPASSWD ? kKvxTypeNotRecognized : kKvxCompressionError;
}

// The entry's bytes as libzip gives them (with flags 0: inflated and checked against
// the container's CRC-32).
int CopyEntry(zip_t* za, zip_uint64_t index, zip_flags_t flags, int checksumCode, const Sink& sink) {
  Entry entry;
  if (int rc = OpenEntry(za, index, flags, entry); rc != kKvxOk) return rc;
  std::vector<std::uint8_t> buffer(kChunk);
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return ReadFailure(entry.get(), checksumCode);
    if (n == 0) return kKvxOk;
    if (int rc = sink(buffer.data(), static_cast<std::size_t>(n)); rc != kKvxOk) return rc;
  }
}

// Where an unpacked entry goes: into memory, or into a file. Either way nothing beyond
// the entry's declared size is taken.
class EntryTarget {
public:
  // Into memory.
  explicit EntryTarget(std::vector<std::uint8_t>& memory) : memory_(&memory) {}
  // Into the file at path, created (or emptied) when the entry is opened.
  explicit EntryTarget(const std::string& path) : path_(path) {}

  // size: what the entry declares; atMost: what its stored bytes can give.
  int Open(std::uint64_t size, std::uint64_t atMost) {
    if (memory_) {
      memory_->clear();
      memory_->reserve(static_cast<std::size_t>(std::min(size, atMost)));
      return kKvxOk;
    }
    file_ = Fd(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    return file_.get() < 0 ? kKvxCreateError : kKvxOk;
  }
  int Append(const std::uint8_t* p, std::size_t n, std::uint64_t at) {
    if (memory_) {
      memory_->insert(memory_->end(), p, p + n);
      return kKvxOk;
    }
    return WriteAt(file_.get(), p, n, at) ? kKvxOk : kKvxWriteError;
  }
  int Close() { return memory_ || file_.Close() ? kKvxOk : kKvxWriteError; }

private:
  std::vector<std::uint8_t>* memory_ = nullptr;
  std::string path_;
  Fd file_;
};

// Unpacks a named entry; an entry that declares more than maxSize is refused before
// anything is inflated or written, and one that gives more or fewer bytes than it
// declares is refused.
int ExtractEntry(zip_t* za, const char* name, std::uint64_t maxSize, int checksumCode, EntryTarget& target) {
  const zip_int64_t located = Locate(za, name);
  if (located < 0) return kKvxTypeNotRecognized;
  const auto index = static_cast<zip_uint64_t>(located);
  zip_stat_t st;
  zip_stat_init(&st);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(za, index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded) return kKvxReadError;
  if (st.encryption_method != ZIP_EM_NONE) return kKvxTypeNotRecognized;
  if (st.size > maxSize) return checksumCode;
  // Deflate gives at most 1032 bytes for each stored one.
  constexpr std::uint64_t kMostInflated = 1032;
  const std::uint64_t atMost =
      (st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size < (std::uint64_t{1} << 40) ? st.comp_size * kMostInflated : kChunk;
  if (int rc = target.Open(st.size, atMost); rc != kKvxOk) return rc;
  std::uint64_t total = 0;
  const Sink sink = [&](const std::uint8_t* p, std::size_t n) {
    if (n > st.size - total) return checksumCode;
    if (int rc = target.Append(p, n, total); rc != kKvxOk) return rc;
    total += n;
    return kKvxOk;
  };
  if (int rc = CopyEntry(za, index, 0, checksumCode, sink); rc != kKvxOk) return rc;
  if (total != st.size) return checksumCode;
  return target.Close();
}

int AddEntry(zip_t* za, const char* name, const std::string& workingFile) {
  zip_source_t* source = zip_source_file(za, workingFile.c_str(), 0, -1);
  if (!source) return kKvxOpenError;
  const zip_int64_t index = zip_file_add(za, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return kKvxWriteError;
  }
  if (zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kKvxDeflateLevel) != 0)
    return kKvxCompressionError;
  return kKvxOk;
}

// Where libzip writes a new archive: an open descriptor, written from its start. There is
// no archive before to read (the temporary is new), so only writing is offered.
class DescriptorSink {
public:
  explicit DescriptorSink(int fd) : fd_(fd) { zip_error_init(&error_); }
  ~DescriptorSink() { zip_error_fini(&error_); }
  DescriptorSink(const DescriptorSink&) = delete;
  DescriptorSink& operator=(const DescriptorSink&) = delete;

  static zip_int64_t Call(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<DescriptorSink*>(self)->Handle(data, len, cmd);
  }

private:
  zip_int64_t Fail(int code, int systemError) {
    zip_error_set(&error_, code, systemError);
    return -1;
  }

  zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
      // How a source says there is no archive yet, so that a new one is made.
      case ZIP_SOURCE_STAT: return Fail(ZIP_ER_READ, ENOENT);
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, len);
      case ZIP_SOURCE_WRITE:
        return WholeWrite(fd_, data, static_cast<std::size_t>(len)) ? static_cast<zip_int64_t>(len)
                                                                    : Fail(ZIP_ER_WRITE, errno);
      case ZIP_SOURCE_SEEK_WRITE: {
        const auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &error_);
        if (!args) return -1;
        return ::lseek(fd_, static_cast<off_t>(args->offset), args->whence) < 0 ? Fail(ZIP_ER_SEEK, errno) : 0;
      }
      case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        return at < 0 ? Fail(ZIP_ER_TELL, errno) : static_cast<zip_int64_t>(at);
      }
      // What was written is kept or thrown away with the temporary, by its replacement.
      case ZIP_SOURCE_BEGIN_WRITE:
      case ZIP_SOURCE_COMMIT_WRITE:
      case ZIP_SOURCE_ROLLBACK_WRITE:
      case ZIP_SOURCE_REMOVE:
      case ZIP_SOURCE_FREE: return 0;
      default: return Fail(ZIP_ER_OPNOTSUPP, 0);
    }
  }

  int fd_;
  zip_error_t error_;
};

int CloseFailure(zip_t* za) {
  switch (zip_error_code_zip(zip_get_error(za))) {
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPNOTSUPP: return kKvxCompressionError;
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT: return kKvxOpenError;
    case ZIP_ER_READ: return kKvxReadError;
    case ZIP_ER_TMPOPEN: return kKvxCreateError;
    default: return kKvxWriteError;
  }
}

}  // namespace

int KvxCheckContainer(const std::string& path) {
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  if (Locate(archive.get(), kKvxDataEntry) < 0) return kKvxTypeNotRecognized;
  const zip_int64_t index = Locate(archive.get(), kKvxHeadersEntry);
  if (index < 0) return kKvxTypeNotRecognized;
  Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  char magic[4] = {};
  if (!entry || zip_fread(entry.get(), magic, sizeof magic) != static_cast<zip_int64_t>(sizeof magic) ||
      std::memcmp(magic, "KVXH", sizeof magic) != 0)
    return kKvxTypeNotRecognized;
  return kKvxOk;
}

int KvxReadHeadersPart(const std::string& path, std::vector<std::uint8_t>& headers) {
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  EntryTarget target(headers);
  return ExtractEntry(archive.get(), kKvxHeadersEntry, kKvxMaxHeadersSize, kKvxHeaderChecksum, target);
}

int KvxUnpack(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  std::vector<std::uint8_t> headers;
  if (int rc = KvxReadHeadersPart(path, headers); rc != kKvxOk) return rc;
  // The headers part says how large the data part is: one that claims or gives more is
  // refused before it is written. Without a readable master header there is no data part.
  KvxHeadersPart master;
  const std::uint64_t dataSize = DecodeHeadersMaster(headers, master) == kKvxOk ? master.dataSize : 0;
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  EntryTarget data(dataFile);
  if (int rc = ExtractEntry(archive.get(), kKvxDataEntry, dataSize, kKvxDataChecksum, data); rc != kKvxOk) return rc;
  return WriteWholeFile(headersFile, headers) ? kKvxOk : kKvxCreateError;
}

struct KvxDataStream::State {
  // Inflated bytes are checked while they are still in the cache: the output of one inflate
  // call is at most this large.
  static constexpr std::size_t kSlice = 256u << 10;

  Archive archive;
  zip_uint64_t index = 0;
  bool deflated = false;
  std::uint64_t size = 0;
  std::uint32_t expectedCrc = 0;  // the container's CRC-32 of the whole part
  Entry entry;
  z_stream z{};
  bool inflating = false;
  bool ended = false;  // the deflate stream has ended
  std::uint64_t position = 0;
  std::uint32_t crcSoFar = 0;  // of the bytes before position
  std::vector<std::uint8_t> in = std::vector<std::uint8_t>(kChunk);

  ~State() {
    if (inflating) inflateEnd(&z);
  }

  // Back to the entry's first byte.
  bool Restart() {
    entry.reset(zip_fopen_index(archive.get(), index, ZIP_FL_COMPRESSED));
    if (!entry) return false;
    position = 0;
    crcSoFar = 0;
    ended = false;
    z.avail_in = 0;
    if (!deflated) return true;
    if (inflating) return inflateReset(&z) == Z_OK;
    inflating = inflateInit2(&z, -MAX_WBITS) == Z_OK;
    return inflating;
  }

  // More stored bytes for the inflater; 0 or a code.
  int Refill() {
    const zip_int64_t got = zip_fread(entry.get(), in.data(), in.size());
    if (got < 0) return kKvxReadError;
    if (got == 0) return kKvxCompressionError;  // the stream is cut short
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(got);
    return kKvxOk;
  }

  // The next bytes of the entry into out, at most n: at least one, or none at its end.
  // 0 or a code.
  int Produce(std::uint8_t* out, std::size_t n, std::size_t& made) {
    made = 0;
    if (!deflated) {
      const zip_int64_t got = zip_fread(entry.get(), out, n);
      if (got < 0) return kKvxReadError;
      made = static_cast<std::size_t>(got);
      return kKvxOk;
    }
    z.next_out = out;
    z.avail_out = static_cast<uInt>(n);
    while (z.avail_out == n && !ended) {
      if (z.avail_in == 0) {
        if (int rc = Refill(); rc != kKvxOk) return rc;
      }
      const int zr = inflate(&z, Z_NO_FLUSH);
      if (zr == Z_STREAM_END) {
        ended = true;
      } else if (zr != Z_OK && !(zr == Z_BUF_ERROR && z.avail_in == 0)) {
        return kKvxCompressionError;
      }
    }
    made = n - z.avail_out;
    return kKvxOk;
  }

  // The next n bytes of the entry into out and their CRC-32; 0 or a code. The part read to
  // its end must end there and match the container's CRC-32.
  int Next(std::uint8_t* out, std::size_t n, std::uint32_t& crc) {
    crc = 0;
    const std::size_t total = n;
    while (n > 0) {
      std::size_t made = 0;
      if (int rc = Produce(out, std::min(n, kSlice), made); rc != kKvxOk) return rc;
      if (made == 0) return kKvxDataChecksum;  // shorter than the container says
      crc = KvxCrc({out, made}, crc);
      out += made;
      n -= made;
    }
    position += total;
    crcSoFar = KvxCrcJoin(crcSoFar, crc, total);
    return position == size ? CheckEnd() : kKvxOk;
  }

  int CheckEnd() {
    std::uint8_t beyond;
    std::size_t made = 0;
    if (int rc = Produce(&beyond, 1, made); rc != kKvxOk) return rc;
    if (made > 0) return kKvxDataChecksum;  // longer than the container says
    return crcSoFar == expectedCrc ? kKvxOk : kKvxDataChecksum;
  }
};

KvxDataStream::KvxDataStream() = default;
KvxDataStream::~KvxDataStream() = default;
KvxDataStream::KvxDataStream(KvxDataStream&&) noexcept = default;
KvxDataStream& KvxDataStream::operator=(KvxDataStream&&) noexcept = default;

int KvxDataStream::Open(const std::string& path, std::uint64_t maxSize) {
  auto state = std::make_unique<State>();
  if (int rc = OpenForReading(path, state->archive); rc != kKvxOk) return rc;
  const zip_int64_t located = Locate(state->archive.get(), kKvxDataEntry);
  if (located < 0) return kKvxTypeNotRecognized;
  state->index = static_cast<zip_uint64_t>(located);
  zip_stat_t st;
  zip_stat_init(&st);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(state->archive.get(), state->index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded)
    return kKvxReadError;
  if (st.encryption_method != ZIP_EM_NONE) return kKvxTypeNotRecognized;
  if (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE) return kKvxCompressionError;
  if (st.size > maxSize) return kKvxDataChecksum;
  state->deflated = st.comp_method == ZIP_CM_DEFLATE;
  state->size = st.size;
  state->expectedCrc = st.crc;
  if (!state->Restart()) return kKvxCompressionError;
  state_ = std::move(state);
  return kKvxOk;
}

std::uint64_t KvxDataStream::Size() const { return state_ ? state_->size : 0; }

int KvxDataStream::Read(void* out, std::size_t n, std::uint64_t offset, std::uint32_t& crc) {
  if (!state_ || offset > state_->size || n > state_->size - offset) return kKvxReadError;
  State& s = *state_;
  if (offset < s.position && !s.Restart()) return kKvxCompressionError;
  std::vector<std::uint8_t> skipped;
  while (s.position < offset) {
    skipped.resize(std::min<std::uint64_t>(offset - s.position, kChunk));
    std::uint32_t skippedCrc = 0;
    if (int rc = s.Next(skipped.data(), skipped.size(), skippedCrc); rc != kKvxOk) return rc;
  }
  return s.Next(static_cast<std::uint8_t*>(out), n, crc);
}

int KvxPack(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  FileReplacement file(path);
  if (!file.ok()) return kKvxCreateError;
  // The archive goes straight into the temporary, which the replacement made and locked.
  DescriptorSink sink(file.fd());
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_function_create(&DescriptorSink::Call, &sink, &error);
  Archive archive(target ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr);
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(target);
    return kKvxCreateError;
  }
  if (int rc = AddEntry(archive.get(), kKvxHeadersEntry, headersFile); rc != kKvxOk) return rc;
  if (int rc = AddEntry(archive.get(), kKvxDataEntry, dataFile); rc != kKvxOk) return rc;
  if (zip_close(archive.get()) != 0) return CloseFailure(archive.get());
  archive.release();
  return file.Commit() ? kKvxOk : kKvxFlushError;
}

}  // namespace lt
