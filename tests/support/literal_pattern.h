#pragma once
// The expected text of a death test's standard error, whose matcher takes a regular expression:
// text with the characters such an expression gives meaning to taken literally.

#include <string>
#include <string_view>

namespace lt::test {

inline std::string Literally(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace lt::test
