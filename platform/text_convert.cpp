/*
 * Provides ASCII-only case handling, trimming and integer parsing. StrToInt trims first, removes
 * one sign and then a "$" or "0x" prefix, and parses the rest into 64 bits with from_chars. Only
 * after that does it apply the sign and the 32-bit range check.
 */
#include "platform/text_convert.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/classes/exceptions.h"

namespace lt {

bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string UpperCase(std::string_view Text) {
  std::string upper(Text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string Trim(std::string_view Text) {
  // Every byte up to space counts as blank, control characters included; bytes above 127 are kept
  // because of the unsigned cast.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return std::string(Text);
}

int StrToInt(std::string_view Text) {
  const std::string trimmed = Trim(Text);
  std::string_view digits = trimmed;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (!digits.empty() && digits.front() == '$') {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars accepts its own leading minus for signed types, so without this check "--5" or
  // "$-1" would parse. Empty digits, as in "-" or "$", are rejected too.
  if (digits.empty() || digits.front() == '-' || error != std::errc() || end != digits.data() + digits.size())
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  if (negative) value = -value;
  // Hexadecimal values name the 32 bits as they stand ($FFFFFFFF is -1).
  if (base == 16 && value > INT32_MAX && value <= UINT32_MAX) value -= 0x100000000LL;
  if (value < INT32_MIN || value > INT32_MAX)
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  return static_cast<int>(value);
}

}  // namespace lt
