#pragma once
// The stored data file: a ZIP archive holding the headers part and the data part
// as two deflated entries. Writing is atomic: the archive is packed into a
// temporary file beside the target, flushed to disk and renamed over the target,
// so a failed save never damages an existing file.

#include <cstdint>
#include <string>
#include <vector>

namespace lt {

inline constexpr const char* kKvxHeadersEntry = "headers";
inline constexpr const char* kKvxDataEntry = "data";
inline constexpr int kKvxDeflateLevel = 6;

// 0 when path is an archive holding both parts and a headers part of this format.
int KvxCheckContainer(const std::string& path);
// The parts of a stored file as unpacked: the headers part always in memory, the data
// part in memory when it fits, else in its working file.
struct KvxUnpackedParts {
  std::vector<std::uint8_t> headers;
  std::vector<std::uint8_t> data;  // when dataInMemory
  bool dataInMemory = false;
};
// Unpacks the archive at path; the data part goes into memory when it is at most
// memoryLimit bytes, else into dataFile. The data part never exceeds the size the headers
// part gives it.
int KvxUnpackParts(const std::string& path, std::uint64_t memoryLimit, const std::string& dataFile,
                   KvxUnpackedParts& parts);
// Unpacks both parts of the archive at path into the two working files.
int KvxUnpack(const std::string& dataFile, const std::string& headersFile, const std::string& path);
// Packs the two working files into the archive at path.
int KvxPack(const std::string& dataFile, const std::string& headersFile, const std::string& path);

}  // namespace lt
