#pragma once
// NUL-terminated texts in fixed character arrays, as the stored records hold them.

#include <cstddef>
#include <string_view>

namespace lt {

// Copies text into dest, cut to N-1 characters, and zero-fills the rest of dest,
// so no byte of an earlier text stays behind the terminator.
template <std::size_t N>
void CopyFixedText(char (&dest)[N], std::string_view text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < N; ++i) dest[i] = i < n ? text[i] : '\0';
}

}  // namespace lt
