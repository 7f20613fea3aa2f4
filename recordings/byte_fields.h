#pragma once
// Reading and writing the fields of byte records: integers and floats in either byte
// order and fixed-width text fields. Records that come from files and recorders are
// decoded field by field with these, never by copying bytes over a struct.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace lt {

inline std::uint16_t GetU16LE(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t GetU32LE(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t GetU64LE(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(GetU32LE(p)) | (static_cast<std::uint64_t>(GetU32LE(p + 4)) << 32);
}
inline std::int16_t GetI16LE(const std::uint8_t* p) { return static_cast<std::int16_t>(GetU16LE(p)); }
inline std::int32_t GetI32LE(const std::uint8_t* p) { return static_cast<std::int32_t>(GetU32LE(p)); }
inline float GetF32LE(const std::uint8_t* p) { return std::bit_cast<float>(GetU32LE(p)); }
inline std::uint16_t GetU16BE(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
inline std::uint32_t GetU32BE(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

inline void PutU16LE(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutU32LE(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline void PutU64LE(std::uint8_t* p, std::uint64_t v) {
  PutU32LE(p, static_cast<std::uint32_t>(v));
  PutU32LE(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void PutI16LE(std::uint8_t* p, std::int16_t v) { PutU16LE(p, static_cast<std::uint16_t>(v)); }
inline void PutI32LE(std::uint8_t* p, std::int32_t v) { PutU32LE(p, static_cast<std::uint32_t>(v)); }
inline void PutF32LE(std::uint8_t* p, float v) { PutU32LE(p, std::bit_cast<std::uint32_t>(v)); }
inline void PutU16BE(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
inline void PutU32BE(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// Whole arrays of 32-bit little-endian words: on a little-endian host the bytes are
// the words already, so a recording of millions of epochs moves with one copy.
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

// The text of a fixed-width field: up to its first zero byte, or the whole field when it
// has none (recorders fill fields to the last byte).
inline std::string FieldText(const char* field, std::size_t width) {
  const void* end = std::memchr(field, '\0', width);
  return std::string(field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width);
}
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}

// Stores text in a fixed-width field: at most N bytes, the rest zeroed. Text of N bytes or
// more fills the field without a terminating zero; FieldText reads it back whole.
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
  const std::size_t count = text.size() < N ? text.size() : N;
  if (count) std::memcpy(field, text.data(), count);
  std::memset(field + count, 0, N - count);
}

// Stores text as a NUL-terminated text of the field: cut to N-1 characters, the rest
// zeroed, so no byte of an earlier text stays behind the terminator.
template <std::size_t N>
void CopyFixedText(char (&dest)[N], std::string_view text) {
  SetFieldText(dest, text.substr(0, N - 1));
}

}  // namespace lt
