/*
 * Routes every read through take, which checks the length before moving the offset. A read that
 * does not fit returns nothing and leaves the cursor where it was, so the caller can stop or try a
 * narrower field.
 */
#include "recordings/import/byte_cursor.h"

#include "recordings/byte_fields.h"

namespace lt {

const std::uint8_t* LittleEndianCursor::take(std::size_t width) {
  // Comparing the remaining bytes with width cannot overflow, as offset plus a huge width could.
  if (remaining() < width) return nullptr;
  const std::uint8_t* p = bytes_.data() + offset_;
  offset_ += width;
  return p;
}

std::optional<std::uint8_t> LittleEndianCursor::u8() {
  if (const auto* p = take(1)) return *p;
  return std::nullopt;
}

std::optional<std::uint16_t> LittleEndianCursor::u16() {
  if (const auto* p = take(2)) return GetU16LE(p);
  return std::nullopt;
}

std::optional<std::uint32_t> LittleEndianCursor::u32() {
  if (const auto* p = take(4)) return GetU32LE(p);
  return std::nullopt;
}

std::optional<std::uint64_t> LittleEndianCursor::u64() {
  if (const auto* p = take(8)) return GetU64LE(p);
  return std::nullopt;
}

// The eight bytes are taken as two's complement, so all 0xFF bytes give -1.
std::optional<std::int64_t> LittleEndianCursor::i64() {
  if (const auto v = u64()) return static_cast<std::int64_t>(*v);
  return std::nullopt;
}

std::optional<float> LittleEndianCursor::f32() {
  if (const auto* p = take(4)) return GetF32LE(p);
  return std::nullopt;
}

// A skip past the end moves nothing and returns false, like a failed read.
bool LittleEndianCursor::skip(std::size_t count) { return take(count) != nullptr; }

}  // namespace lt
