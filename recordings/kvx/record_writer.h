#pragma once
// Builds a byte record field by field, integers little-endian, for the headers of data
// files and archives.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "recordings/byte_fields.h"

namespace lt {

class RecordWriter {
public:
  std::vector<std::uint8_t> out;
  std::uint8_t* Grow(std::size_t n) {
    const std::size_t at = out.size();
    out.insert(out.end(), n, std::uint8_t{0});
    return out.data() + at;
  }
  void Bytes(const void* p, std::size_t n) {
    if (n) std::memcpy(Grow(n), p, n);
  }
  void U16(std::uint16_t v) { PutU16LE(Grow(2), v); }
  void I16(std::int16_t v) { PutI16LE(Grow(2), v); }
  void U32(std::uint32_t v) { PutU32LE(Grow(4), v); }
  void I32(std::int32_t v) { PutI32LE(Grow(4), v); }
  void U64(std::uint64_t v) { PutU64LE(Grow(8), v); }
};

}  // namespace lt
