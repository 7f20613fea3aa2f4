#pragma once
// What a file parser hands back: the file's contents, or the text of why it refused it.

#include <optional>
#include <string>
#include <utility>

namespace lt {

template <typename T>
struct ParseResult {
  std::optional<T> value;
  std::string error;  // empty when value holds the file

  static ParseResult ok(T v) { return {std::move(v), {}}; }
  static ParseResult fail(std::string text) { return {std::nullopt, std::move(text)}; }
};

}  // namespace lt
