#pragma once
// The stored data file: a ZIP archive holding the headers part and the data part
// as two deflated entries. Writing is atomic: the archive is packed into a
// temporary file beside the target, flushed to disk and renamed over the target,
// so a failed save never damages an existing file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recordings/kvx/file_io.h"

namespace lt {

inline constexpr const char* kKvxHeadersEntry = "headers";
inline constexpr const char* kKvxDataEntry = "data";
inline constexpr int kKvxDeflateLevel = 6;

// 0 when path is an archive holding both parts and a headers part of this format.
int KvxCheckContainer(const std::string& path);
// The headers part of the archive at path, checked against the container's CRC-32.
int KvxReadHeadersPart(const std::string& path, std::vector<std::uint8_t>& headers);
// Unpacks both parts of the archive at path into the two working files. The data part
// never exceeds the size the headers part gives it: one that declares more is refused
// before it is read.
int KvxUnpack(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path);

// The data part of a stored file, read in place: inflated as it is read, straight into what
// each read fills, so opening a file puts its values on no disk and never holds the part whole.
// Reads in the order of the part inflate it once; a read before the last one starts again from
// the part's beginning. Each read gives the CRC-32 of its bytes, for the checksums of the
// part's blocks; the read that reaches the part's end also checks the whole part against the
// container's length and CRC-32.
class KvxDataStream {
public:
  KvxDataStream();
  ~KvxDataStream();
  KvxDataStream(KvxDataStream&&) noexcept;
  KvxDataStream& operator=(KvxDataStream&&) noexcept;

  // Opens the data part of the archive at path; refused when it declares more than maxSize.
  int Open(const std::string& path, std::uint64_t maxSize);
  // Lets the part be held whole while it is read when it takes at most room bytes, with its
  // stored bytes while they are inflated (none by default): it is then inflated at once, the
  // fastest way, and its memory is given back when the stream goes. A larger part is inflated
  // as it is read.
  void HoldWholeUpTo(std::uint64_t room);
  // The size the part declares.
  std::uint64_t Size() const;
  // Bytes [offset, offset + n) of the part and their CRC-32 (crc); 0, or kKvxReadError,
  // kKvxCompressionError or kKvxDataChecksum when they cannot be read whole or the part
  // is not what the container says (known, for its CRC-32 and its end, at its last byte).
  int Read(void* out, std::size_t n, std::uint64_t offset, std::uint32_t& crc);

private:
  struct State;
  std::unique_ptr<State> state_;
};

// Packs the two working files into the archive at path, each deflated whole (in memory). A
// link at path of the user's is followed. When the archive could not be made or put in place,
// failure (when given) says which step failed and why, in words for the user.
int KvxPack(const WorkingFile& dataFile, const WorkingFile& headersFile, const std::string& path,
            std::string* failure = nullptr);

}  // namespace lt
