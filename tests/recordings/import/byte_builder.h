/*
 * Each appender pushes its value onto the public bytes vector and returns the builder, so a file
 * image is written as one chain of calls in file order. text() copies the finished image into a
 * string for parsers that take text.
 */
#pragma once
// Builds little-endian file images for the importer tests.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace lt::test {

class ByteBuilder {
public:
  ByteBuilder& u8(std::uint8_t v) { return put(v, 1); }
  ByteBuilder& u16(std::uint16_t v) { return put(v, 2); }
  ByteBuilder& i16(std::int16_t v) { return put(static_cast<std::uint16_t>(v), 2); }
  ByteBuilder& u32(std::uint32_t v) { return put(v, 4); }
  ByteBuilder& u64(std::uint64_t v) { return put(v, 8); }
  ByteBuilder& i64(std::int64_t v) { return put(static_cast<std::uint64_t>(v), 8); }
  ByteBuilder& f32(float v) { return put(std::bit_cast<std::uint32_t>(v), 4); }
  ByteBuilder& zeros(std::size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }

  std::string text() const { return std::string(bytes.begin(), bytes.end()); }

  std::vector<std::uint8_t> bytes;

private:
  // Writes the lowest byte first. For example, u16(0x1234) appends 0x34 then 0x12, and i16(-2)
  // appends 0xFE then 0xFF. The signed and float appenders reuse it through their unsigned bit
  // patterns.
  ByteBuilder& put(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

}  // namespace lt::test
