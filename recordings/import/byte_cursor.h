#pragma once
// Reads little-endian fields one after another from the bytes of a file, never past
// their end: a field that does not fit is not read, and the caller learns so.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lt {

class LittleEndianCursor {
public:
  explicit LittleEndianCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::optional<std::uint8_t> u8();
  std::optional<std::uint16_t> u16();
  std::optional<std::uint32_t> u32();
  std::optional<std::uint64_t> u64();
  std::optional<std::int64_t> i64();
  std::optional<float> f32();
  bool skip(std::size_t count);

  std::size_t remaining() const { return bytes_.size() - offset_; }
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(offset_); }

private:
  // The next width bytes, or nullptr when fewer are left.
  const std::uint8_t* take(std::size_t width);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace lt
