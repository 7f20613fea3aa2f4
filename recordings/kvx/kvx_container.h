#pragma once
// The stored data file: a ZIP archive holding the headers part and the data part
// as two deflated entries. Writing is atomic: the archive is packed into a
// temporary file beside the target, flushed to disk and renamed over the target,
// so a failed save never damages an existing file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

inline constexpr const char* kKvxHeadersEntry = "headers";
inline constexpr const char* kKvxDataEntry = "data";
inline constexpr int kKvxDeflateLevel = 6;

// 0 when path is an archive holding both parts and a headers part of this format.
int KvxCheckContainer(const std::string& path);
// The headers part of the archive at path, checked against the container's CRC-32.
int KvxReadHeadersPart(const std::string& path, std::vector<std::uint8_t>& headers);
// Unpacks both parts of the archive at path into the two working files. The data part
// never exceeds the size the headers part gives it: one that declares or gives more is
// refused before it is written.
int KvxUnpack(const std::string& dataFile, const std::string& headersFile, const std::string& path);

// The data part of a stored file, read in place: inflated as it is read, straight into
// where the bytes are asked for, so opening a file puts its values nowhere else (no
// working file, no copy). Reading forward costs only the inflating; reading backward
// starts the part over. Its blocks carry checksums of their own, which the reader checks.
class KvxDataStream {
public:
  KvxDataStream();
  ~KvxDataStream();
  KvxDataStream(KvxDataStream&&) noexcept;
  KvxDataStream& operator=(KvxDataStream&&) noexcept;

  // Opens the data part of the archive at path; refused when it declares more than maxSize.
  int Open(const std::string& path, std::uint64_t maxSize);
  // The size the part declares.
  std::uint64_t Size() const;
  // Bytes [offset, offset + n) of the part; false when they cannot be read whole.
  bool Read(void* out, std::size_t n, std::uint64_t offset);

private:
  struct State;
  std::unique_ptr<State> state_;
};

// Packs the two working files into the archive at path.
int KvxPack(const std::string& dataFile, const std::string& headersFile, const std::string& path);

}  // namespace lt
