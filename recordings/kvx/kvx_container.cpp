#include "recordings/kvx/kvx_container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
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

int ExtractEntry(zip_t* za, const char* name, std::uint64_t maxSize, int checksumCode, const std::string& outPath) {
  const zip_int64_t index = Locate(za, name);
  if (index < 0) return kKvxTypeNotRecognized;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return kKvxReadError;
  // Refuse what no valid file can hold before inflating anything.
  if (st.size > maxSize) return checksumCode;
  Entry entry(zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0));
  if (!entry) return zip_error_code_zip(zip_get_error(za)) == ZIP_ER_NOPASSWD ? kKvxTypeNotRecognized
                                                                                : kKvxCompressionError;
  Fd out(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (out.get() < 0) return kKvxCreateError;
  std::vector<std::uint8_t> buffer(1u << 20);
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return ReadFailure(entry.get(), checksumCode);
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > st.size) return checksumCode;
    if (!WriteAt(out.get(), buffer.data(), static_cast<std::size_t>(n), total - static_cast<std::uint64_t>(n)))
      return kKvxWriteError;
  }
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
  if (int rc = ExtractEntry(archive.get(), kKvxHeadersEntry, kKvxMaxHeadersSize, kKvxHeaderChecksum, headersFile);
      rc != kKvxOk)
    return rc;
  return ExtractEntry(archive.get(), kKvxDataEntry, kKvxMaxDataSize, kKvxDataChecksum, dataFile);
}

int KvxPack(const std::string& dataFile, const std::string& headersFile, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A name of our own beside the target; libzip creates it with the usual permissions.
  static unsigned serial = 0;
  const std::string temp =
      (folder / ("." + target.filename().string() + ".saving-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++serial)))
          .string();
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
