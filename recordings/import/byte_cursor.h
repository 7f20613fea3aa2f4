#pragma once
// Reads little-endian fields one after another from the bytes of a file, never past
// their end: a read that does not fit leaves the cursor where it was and says so.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lt {

class LittleEndianCursor {
public:
  explicit LittleEndianCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> u8() { return unsignedField<std::uint8_t>(1); }
  std::optional<std::uint16_t> u16() { return unsignedField<std::uint16_t>(2); }
  std::optional<std::uint32_t> u32() { return unsignedField<std::uint32_t>(4); }
  std::optional<std::uint64_t> u64() { return unsignedField<std::uint64_t>(8); }
  std::optional<std::int64_t> i64() {
    const auto v = u64();
    if (!v) return std::nullopt;
    return static_cast<std::int64_t>(*v);
  }
  std::optional<float> f32();
  bool skip(std::size_t count);

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(offset_); }

private:
  template <typename T>
  std::optional<T> unsignedField(std::size_t width) {
    if (remaining() < width) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
      value |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += width;
    return static_cast<T>(value);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

// The little-endian 16-bit word at offset of bytes (the caller keeps offset + 2 in range).
inline std::uint16_t LittleEndianU16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace lt
