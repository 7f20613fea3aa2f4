#include "recordings/import/byte_cursor.h"

#include <bit>

namespace lt {

std::optional<float> LittleEndianCursor::f32() {
  const auto bits = u32();
  if (!bits) return std::nullopt;
  return std::bit_cast<float>(*bits);
}

bool LittleEndianCursor::skip(std::size_t count) {
  if (remaining() < count) return false;
  offset_ += count;
  return true;
}

}  // namespace lt
