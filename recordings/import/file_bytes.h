#pragma once
// Reads a whole file; files of any length are read whole, so no fixed buffer decides how
// much of a file is seen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lt {

// The bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace lt
