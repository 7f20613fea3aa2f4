/*
 * Parses the text into one Entry per section header or key line, each holding byte offsets into
 * text_, its section and its unescaped key; comment lines and lines without an '=' outside quotes
 * leave no entry. Value finds the last entry for a key and unescapes the slice after its '=' at
 * read time, so only offsets and names are kept between calls. Set writes an escaped line over the
 * entry's span, after the section's last entry, or in a new section at the end. It then parses
 * again, because every offset after the change has moved.
 */
#include "platform/ini_text.h"

#include <algorithm>
#include <utility>

namespace lt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Expects a hex digit; OR-ing 0x20 lowercases a letter, so 'F' and 'f' both give 15. Octal digits
// go through it too.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Encodes a code point in one to four UTF-8 bytes chosen by its range: 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of UTF-8 text at i (a byte that starts no valid sequence stands for itself).
char32_t NextChar(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char first = byte(i);
  // The count of continuation bytes comes from the lead byte's high bits; ASCII and stray
  // continuation bytes (0x80 to 0xBF) give 0 and are returned alone.
  const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  // A sequence cut short by the end of the text yields its lead byte alone and advances one byte.
  if (more == 0 || i + static_cast<std::size_t>(more) >= text.size()) {
    ++i;
    return first;
  }
  // Keeps the lead byte's payload bits: five for a two-byte sequence, four for three, three for
  // four.
  char32_t c = first & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    // A byte that is not a continuation yields the lead byte alone and advances one byte, so the
    // next call reads the following bytes afresh.
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return first;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += static_cast<std::size_t>(more) + 1;
  return c;
}

// The next line that holds something, from at: where it starts and how long it is, and where
// its first '=' outside quotes is. Lines of a comment (';' first) are skipped; a ';' later in a
// line ends it; quotes and a '\' before a line end carry a line on over its end.
bool ReadLine(std::string_view data, std::size_t& at, std::size_t& start, std::size_t& size, std::size_t& equals) {
  const std::size_t end = data.size();
  bool inQuotes = false;
  equals = std::string_view::npos;
  start = at;
  while (start < end && IsBlank(data[start])) ++start;
  std::size_t i = start;
  while (i < end) {
    const char ch = data[i++];
    if (ch == '=') {
      // Only the first '=' outside quotes splits key from value; i has already moved past it.
      if (!inQuotes && equals == std::string_view::npos) equals = i - 1;
    } else if (ch == '\n' || ch == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        // The line end is left unread; the next call's blank skipping passes over it.
        --i;
        break;
      }
    } else if (ch == '\\') {
      // The backslash swallows the next character, so an escaped quote, '=', ';' or line end
      // neither toggles quotes, splits nor ends the line; a CR LF or LF CR pair after it is taken
      // whole.
      if (i < end) {
        const char next = data[i++];
        if (i < end && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else if (ch == ';') {
      // A ';' first in a line makes it a comment: the rest of the line and the blanks after it are
      // skipped, and the scan goes on with start at the next line.
      if (i == start + 1) {
        while (i < end && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < end && IsBlank(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        // Left unread, this ';' begins the next call's text, where it comes first and is skipped
        // as a comment, so a trailing comment never becomes an entry.
        --i;
        break;
      }
    }
  }
  at = i;
  size = i - start;
  // Size is zero only when nothing but blanks and comments remained, which ends Parse's loop; the
  // size includes any blanks before a trailing comment or line end.
  return size > 0;
}

// A key or section name as written: '\' stands for '/', and %XX or %UXXXX for a character.
std::string UnescapedKey(std::string_view key) {
  std::string result;
  for (std::size_t i = 0; i < key.size();) {
    if (key[i] == '\\') {
      result += '/';
      ++i;
      continue;
    }
    // Characters other than escapes are re-encoded through NextChar and AppendUtf8; a '%' that
    // ends the key is kept as it is.
    if (key[i] != '%' || i + 1 == key.size()) {
      AppendUtf8(result, NextChar(key, i));
      continue;
    }
    const bool wide = key[i + 1] == 'U';
    const std::size_t first = i + 1 + (wide ? 1 : 0);
    const std::size_t digits = wide ? 4 : 2;
    bool ok = first + digits <= key.size();
    char32_t c = 0;
    for (std::size_t k = 0; ok && k < digits; ++k) {
      ok = IsHexDigit(static_cast<unsigned char>(key[first + k]));
      if (ok) c = c * 16 + static_cast<char32_t>(HexValue(key[first + k]));
    }
    if (!ok) {
      result += '%';
      ++i;
      continue;
    }
    AppendUtf8(result, c);
    i = first + digits;
  }
  return result;
}

// '/' becomes '\', letters, digits, '_', '-' and '.' stay, other characters up to 0xFF become %XX
// and larger ones %U with four hex digits: 'a b/é' becomes 'a%20b\%E9'.
std::string EscapedKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  for (std::size_t i = 0; i < key.size();) {
    const char32_t c = NextChar(key, i);
    if (c == '/') {
      result += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.') {
      result += static_cast<char>(c);
    } else if (c <= 0xFF) {
      result += '%';
      result += kHex[c / 16];
      result += kHex[c % 16];
    } else {
      result += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) result += kHex[(c >> shift) & 0xF];
    }
  }
  return result;
}

// Only spaces and tabs are chopped, and never below limit, which protects text that escapes or
// quotes produced.
void ChopTrailingBlanks(std::string& text, std::size_t limit) {
  while (text.size() > limit && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

// A value as written, read: quotes, escapes, and ',' outside quotes between the items of a
// list. Nothing when it is a list.
std::optional<std::string> UnescapedValue(std::string_view str) {
  // Known one-letter escapes. Any other letter except x is not in the table and is not an octal
  // digit or a line end, so the escape reads as nothing: '\q' yields no text.
  static constexpr std::pair<char, char> kEscapes[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                                      {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                                      {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  std::string text;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
  };
  // The escape \x... or \0..., its digits at i on.
  const auto number = [&](int base) {
    char32_t value = 0;
    while (i < str.size() && (base == 16 ? IsHexDigit(static_cast<unsigned char>(str[i]))
                                         : (str[i] >= '0' && str[i] <= '7'))) {
      // Any number of digits is read, kept to 16 bits: '\x41' and '\101' both give 'A'.
      value = (value * static_cast<char32_t>(base) + static_cast<char32_t>(HexValue(str[i]))) & 0xFFFF;
      ++i;
    }
    AppendUtf8(text, value);
  };
  skipBlanks();
  std::size_t chopLimit = 0;
  // A backslash that ends the value keeps the blanks before it.
  bool chopAtEnd = true;
  while (i < str.size()) {
    const char ch = str[i];
    if (ch == '\\') {
      if (++i >= str.size()) {
        chopAtEnd = false;
        break;
      }
      const char code = str[i++];
      bool known = false;
      for (const auto& [letter, meaning] : kEscapes) {
        if (code == letter) {
          text += meaning;
          known = true;
        }
      }
      // '\x' needs a hex digit after it; otherwise it reads as nothing and the next character is
      // read normally.
      if (!known && code == 'x' && i < str.size() && IsHexDigit(static_cast<unsigned char>(str[i]))) {
        number(16);
      } else if (!known && code >= '0' && code <= '7') {
        // The first octal digit is the escape's own code, so i steps back to read it with the
        // rest.
        --i;
        number(8);
      } else if (!known && (code == '\n' || code == '\r')) {
        // A backslash before a line end joins the lines: the line end, with its CR LF or LF CR
        // partner, reads as nothing.
        if (i < str.size() && (str[i] == '\n' || str[i] == '\r') && str[i] != code) ++i;
      }
      // Text an escape produced is kept from the final chop, so a value ending in '\t' keeps its
      // tab.
      chopLimit = text.size();
    } else if (ch == '"') {
      ++i;
      // A value with any quote is never chopped at its end; the quote characters themselves are
      // dropped.
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        // Blanks after a closing quote are skipped, so a quoted a b followed by blanks reads as 'a
        // b'.
        skipBlanks();
        chopLimit = text.size();
      }
    } else if (ch == ',' && !inQuotes) {
      // A list: as a text it reads as nothing, whatever its items.
      isList = true;
      text.clear();
      quoted = false;
      ++i;
      skipBlanks();
      chopLimit = 0;
    } else {
      // A plain run reaches to the next backslash, quote or comma; its trailing blanks go at the
      // end, so '  hello  ' gives 'hello'.
      std::size_t j = i + 1;
      while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
      text.append(str.substr(i, j - i));
      i = j;
    }
  }
  if (isList) return std::nullopt;
  if (!quoted && chopAtEnd) ChopTrailingBlanks(text, chopLimit);
  return text;
}

// A text as the settings class takes it: "@@" stands for a leading '@', "@String(...)" and
// "@ByteArray(...)" for their contents; other "@...(...)" values are of other kinds.
std::string AsText(std::string value) {
  if (value.empty() || value.front() != '@') return value;
  if (value.back() == ')') {
    for (std::string_view text : {"@ByteArray(", "@String("})
      if (value.starts_with(text)) return value.substr(text.size(), value.size() - text.size() - 1);
    for (std::string_view other : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
      if (value.starts_with(other)) return {};
    if (value == "@Invalid()") return {};
  }
  return value.starts_with("@@") ? value.substr(1) : value;
}

// A value holding a NUL byte is wrapped as @String(...), and a leading '@' is doubled; AsText
// undoes both on reading.
std::string EscapedValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(value);
  if (text.find('\0') != std::string::npos) {
    text = "@String(" + text + ")";
  } else if (!text.empty() && text.front() == '@') {
    text = "@" + text;
  }
  std::string result;
  bool needsQuotes = false;
  bool escapeHexDigit = false;
  // Byte by byte: every character escaped is ASCII, and the others go as they are (UTF-8).
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    // These force quotes round the whole value, inside which ReadLine does not end the line at ';'
    // and UnescapedValue does not split at ','.
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A hex digit after a numeric escape would be read as part of it: it is escaped itself.
    if (escapeHexDigit && IsHexDigit(c)) {
      // E.g. NUL followed by '1' is written '\0\x31'. The flag stays set across this, since '\x31'
      // would swallow a following bare hex digit as well.
      result += "\\x";
      result += kHex[c >> 4];
      result += kHex[c & 0xF];
      continue;
    }
    escapeHexDigit = false;
    switch (c) {
      case '\0': result += "\\0"; escapeHexDigit = true; break;
      case '\a': result += "\\a"; break;
      case '\b': result += "\\b"; break;
      case '\f': result += "\\f"; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      case '\v': result += "\\v"; break;
      case '"':
      case '\\':
        result += '\\';
        result += static_cast<char>(c);
        break;
      default:
        // Other control characters go as '\x' with one or two hex digits: 0x01 as '\x1', 0x1B as
        // '\x1b'.
        if (c <= 0x1F) {
          result += "\\x";
          if (c >= 0x10) result += kHex[c >> 4];
          result += kHex[c & 0xF];
          escapeHexDigit = true;
        } else {
          result += byte;
        }
    }
  }
  // Leading or trailing spaces need quotes, since reading without them drops those spaces.
  if (needsQuotes || (!result.empty() && (result.front() == ' ' || result.back() == ' '))) result = '"' + result + '"';
  return result;
}

// Without the white space at its ends.
std::string_view Trimmed(std::string_view text) {
  const auto white = [](char c) { return IsBlank(c) || c == '\f' || c == '\v'; };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares ASCII letters without case; other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The section and the name of a key.
std::pair<std::string_view, std::string_view> Split(std::string_view key) {
  // The first '/' splits: 'a/b/c' has section 'a' and name 'b/c'; a key without one is in the ''
  // section of [General].
  const std::size_t slash = key.find('/');
  if (slash == std::string_view::npos) return {{}, key};
  return {key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

IniText::IniText(std::string text) : text_(std::move(text)) { Parse(); }

void IniText::Parse() {
  entries_.clear();
  const std::string_view data = text_;
  // A UTF-8 byte order mark is skipped.
  std::size_t at = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::string section;
  std::size_t start = 0, size = 0, equals = 0;
  while (ReadLine(data, at, start, size, equals)) {
    Entry entry;
    entry.start = start;
    entry.size = size;
    if (data[start] == '[') {
      const std::size_t close = data.find(']', start);
      const std::string_view name =
          Trimmed(close == std::string_view::npos || close >= start + size ? data.substr(start + 1, size - 1)
                                                                           : data.substr(start + 1, close - start - 1));
      // [General] in any case is the '' section; [%General] names a section literally called
      // General, distinct from it.
      if (SameIgnoringCase(name, "general")) {
        section.clear();
      } else if (SameIgnoringCase(name, "%general")) {
        section = std::string(name.substr(1));
      } else {
        section = UnescapedKey(name);
      }
      // Section lines are kept as entries so that Set can find where a section ends.
      entry.isSection = true;
      entry.section = section;
      entries_.push_back(std::move(entry));
      continue;
    }
    if (equals == std::string_view::npos) continue;
    std::size_t keyEnd = equals;
    while (keyEnd > start && (data[keyEnd - 1] == ' ' || data[keyEnd - 1] == '\t')) --keyEnd;
    entry.section = section;
    entry.key = UnescapedKey(data.substr(start, keyEnd - start));
    // The value runs from after '=' to the end of the line's span, which excludes any trailing
    // comment.
    entry.valueStart = equals + 1;
    entries_.push_back(std::move(entry));
  }
}

const IniText::Entry* IniText::Find(std::string_view section, std::string_view name) const {
  const Entry* found = nullptr;
  for (const Entry& entry : entries_) {
    // Each match replaces the one before, so the last key of that name in the file wins.
    if (!entry.isSection && entry.section == section && entry.key == name) found = &entry;
  }
  return found;
}

std::optional<std::string> IniText::Value(std::string_view key) const {
  const auto [section, name] = Split(key);
  const Entry* entry = Find(section, name);
  if (!entry) return std::nullopt;
  const std::optional<std::string> value =
      UnescapedValue(std::string_view(text_).substr(entry->valueStart, entry->start + entry->size - entry->valueStart));
  return value ? AsText(*value) : std::string();
}

void IniText::Set(std::string_view key, std::string_view value) {
  const auto [section, name] = Split(key);
  const std::string line = EscapedKey(name) + "=" + EscapedValue(value);
  // The whole span of the line that counts is rewritten, with the key escaped afresh; a trailing
  // ';' comment lies outside the span and stays.
  if (const Entry* entry = Find(section, name)) {
    text_.replace(entry->start, entry->size, line);
  } else {
    const Entry* last = nullptr;
    for (const Entry& entry : entries_)
      if (entry.section == section && (entry.isSection || !section.empty())) last = &entry;
    if (last) {
      // After the section's last line (and the comment that may end it), ended as that line is.
      const std::size_t end = std::min(text_.find_first_of("\r\n", last->start + last->size), text_.size());
      const std::string lineEnd = text_.compare(end, 2, "\r\n") == 0 ? "\r\n" : "\n";
      text_.insert(end, lineEnd + line);
    } else {
      // A new section is set off by a blank line: one '\n' is added when the text already ends a
      // line, two otherwise.
      if (!text_.empty()) text_ += text_.back() == '\n' ? "\n" : "\n\n";
      text_ += "[" + (section.empty() ? std::string("General") : EscapedKey(section)) + "]\n" + line + "\n";
    }
  }
  // Offsets after the change have moved, so entries are rebuilt; Entry pointers from Find are
  // stale from here on.
  Parse();
}

}  // namespace lt
