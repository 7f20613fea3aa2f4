#pragma once
// NUL-terminated texts in fixed character arrays, as the stored records hold them.

#include <cstddef>
#include <string>
#include <string_view>

namespace lt {

// Copies text into dest, cut to N-1 characters, and zero-fills the rest of dest,
// so no byte of an earlier text stays behind the terminator.
template <std::size_t N>
void CopyFixedText(char (&dest)[N], std::string_view text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < N; ++i) dest[i] = i < n ? text[i] : '\0';
}

// The text of a fixed array up to its first NUL (the whole array when it has none).
template <std::size_t N>
std::string FixedText(const char (&src)[N]) {
  std::size_t n = 0;
  while (n < N && src[n] != '\0') ++n;
  return std::string(src, n);
}

}  // namespace lt
