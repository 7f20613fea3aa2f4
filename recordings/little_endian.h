#pragma once
// Little-endian byte code beyond byte_fields.h that the stored layouts need (channel
// headers, the data-file parts): 64-bit and signed words, floats, whole word arrays.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "recordings/byte_fields.h"

namespace lt {

inline std::uint64_t GetU64LE(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(GetU32LE(p)) | (static_cast<std::uint64_t>(GetU32LE(p + 4)) << 32);
}
inline std::int16_t GetI16LE(const std::uint8_t* p) { return static_cast<std::int16_t>(GetU16LE(p)); }
inline std::int32_t GetI32LE(const std::uint8_t* p) { return static_cast<std::int32_t>(GetU32LE(p)); }
inline float GetF32LE(const std::uint8_t* p) { return std::bit_cast<float>(GetU32LE(p)); }

inline void PutU64LE(std::uint8_t* p, std::uint64_t v) {
  PutU32LE(p, static_cast<std::uint32_t>(v));
  PutU32LE(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void PutI16LE(std::uint8_t* p, std::int16_t v) { PutU16LE(p, static_cast<std::uint16_t>(v)); }
inline void PutI32LE(std::uint8_t* p, std::int32_t v) { PutU32LE(p, static_cast<std::uint32_t>(v)); }
inline void PutF32LE(std::uint8_t* p, float v) { PutU32LE(p, std::bit_cast<std::uint32_t>(v)); }

// Whole arrays of 32-bit words: on a little-endian host the bytes are the words
// already, so a recording of millions of epochs moves with one copy.
template <typename Word>
void PutWordsLE(std::uint8_t* out, const Word* words, std::size_t count) {
  static_assert(sizeof(Word) == 4);
  if constexpr (std::endian::native == std::endian::little) {
    if (count) std::memcpy(out, words, count * 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) PutU32LE(out + 4 * i, std::bit_cast<std::uint32_t>(words[i]));
  }
}
template <typename Word>
void GetWordsLE(Word* words, const std::uint8_t* in, std::size_t count) {
  static_assert(sizeof(Word) == 4);
  if constexpr (std::endian::native == std::endian::little) {
    if (count) std::memcpy(words, in, count * 4);
  } else {
    for (std::size_t i = 0; i < count; ++i) words[i] = std::bit_cast<Word>(GetU32LE(in + 4 * i));
  }
}

}  // namespace lt
