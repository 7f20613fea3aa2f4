#include "recordings/kvx/kvx_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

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

// Inflates a deflated entry itself. Used for the data part, whose blocks carry
// checksums of their own that every read checks, so the container's CRC-32 would
// only cost a second pass over the largest part.
int InflateEntry(zip_t* za, zip_uint64_t index, const Sink& sink) {
  Entry entry;
  if (int rc = OpenEntry(za, index, ZIP_FL_COMPRESSED, entry); rc != kKvxOk) return rc;
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return kKvxBufferRequestFailed;
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
  std::vector<std::uint8_t> in(kChunk), out(kChunk);
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), in.data(), in.size());
    if (n < 0) return ReadFailure(entry.get(), kKvxDataChecksum);
    if (n == 0) return kKvxCompressionError;  // the stream ended early
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n);
    while (z.avail_in > 0) {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      const int zr = inflate(&z, Z_NO_FLUSH);
      if (zr != Z_OK && zr != Z_STREAM_END && zr != Z_BUF_ERROR) return kKvxCompressionError;
      if (int rc = sink(out.data(), out.size() - z.avail_out); rc != kKvxOk) return rc;
      if (zr == Z_STREAM_END) return kKvxOk;
      if (zr == Z_BUF_ERROR) return kKvxCompressionError;
    }
  }
}

// Unpacks a named entry into outPath; an entry larger than maxSize is refused before
// anything is inflated, and one that gives more or fewer bytes than it says is refused.
int ExtractEntry(zip_t* za, const char* name, std::uint64_t maxSize, int checksumCode, bool ownChecksums,
                 const std::string& outPath) {
  const zip_int64_t located = Locate(za, name);
  if (located < 0) return kKvxTypeNotRecognized;
  const auto index = static_cast<zip_uint64_t>(located);
  zip_stat_t st;
  zip_stat_init(&st);
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(za, index, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded) return kKvxReadError;
  if (st.encryption_method != ZIP_EM_NONE) return kKvxTypeNotRecognized;
  if (st.size > maxSize) return checksumCode;
  Fd out(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (out.get() < 0) return kKvxCreateError;
  std::uint64_t total = 0;
  const Sink sink = [&](const std::uint8_t* p, std::size_t n) {
    if (n > st.size - total) return checksumCode;
    if (!WriteAt(out.get(), p, n, total)) return kKvxWriteError;
    total += n;
    return kKvxOk;
  };
  int rc;
  if (!ownChecksums) rc = CopyEntry(za, index, 0, checksumCode, sink);
  else if (st.comp_method == ZIP_CM_DEFLATE) rc = InflateEntry(za, index, sink);
  else if (st.comp_method == ZIP_CM_STORE) rc = CopyEntry(za, index, ZIP_FL_COMPRESSED, checksumCode, sink);
  else rc = kKvxCompressionError;
  if (rc != kKvxOk) return rc;
  if (total != st.size) return checksumCode;
  return out.Close() ? kKvxOk : kKvxWriteError;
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

int KvxUnpack(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  Archive archive;
  if (int rc = OpenForReading(path, archive); rc != kKvxOk) return rc;
  if (int rc = ExtractEntry(archive.get(), kKvxHeadersEntry, kKvxMaxHeadersSize, kKvxHeaderChecksum, false,
                            headersFile);
      rc != kKvxOk)
    return rc;
  return ExtractEntry(archive.get(), kKvxDataEntry, kKvxMaxDataSize, kKvxDataChecksum, true, dataFile);
}

int KvxPack(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A name of our own beside the target; libzip creates it with the usual permissions.
  static unsigned serial = 0;
  std::string name = ".";
  name += target.filename().string();
  name += ".saving-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(++serial);
  const std::string temp = (folder / name).string();
  auto fail = [&temp](int code) {
    ::unlink(temp.c_str());
    return code;
  };
  int error = 0;
  Archive archive(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &error));
  if (!archive) return kKvxCreateError;
  if (int rc = AddEntry(archive.get(), kKvxHeadersEntry, headersFile); rc != kKvxOk) return fail(rc);
  if (int rc = AddEntry(archive.get(), kKvxDataEntry, dataFile); rc != kKvxOk) return fail(rc);
  if (zip_close(archive.get()) != 0) return fail(CloseFailure(archive.get()));
  archive.release();
  if (!SyncPath(temp, false)) return fail(kKvxFlushError);
  // An overwritten file keeps its permissions.
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0) ::chmod(temp.c_str(), existing.st_mode & 07777);
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) return fail(kKvxWriteError);
  SyncPath(folder.string(), true);  // makes the rename itself durable
  return kKvxOk;
}

}  // namespace lt
