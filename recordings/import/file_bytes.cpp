#include "recordings/import/file_bytes.h"

#include <cstdio>
#include <memory>

namespace lt {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::size_t used = 0;
  for (;;) {
    // Grows with the data: the size a file claims or reports is never trusted.
    bytes.resize(used + 1024 * 1024);
    const std::size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
    used += got;
    if (got == 0) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  bytes.resize(used);
  return bytes;
}

}  // namespace lt
