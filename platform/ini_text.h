#pragma once
// The text of a settings file in the INI form that Qt's settings class reads and writes, held
// as text: values are read as that class reads them (so a file it wrote, or one the user edited
// by its rules, means the same), and a value set changes only its own line (or adds one), so
// the rest of the file, comments included, stays as it was. Only text values are kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

class IniText {
public:
  explicit IniText(std::string text);

  // The value of key ("Section/Name"; a key without a section is one of "[General]"), as a
  // text: a list of values, or a value of another kind, reads as empty. None when the file has
  // no such key; where it has several, the last one counts.
  std::optional<std::string> Value(std::string_view key) const;
  // Sets key's value: the line that counts is written anew, or a line is added at the end of
  // the key's section (a new section at the end of the file).
  void Set(std::string_view key, std::string_view value);

  const std::string& text() const { return text_; }

private:
  // One line of the file that holds a section's name or a key's value.
  struct Entry {
    std::size_t start = 0;
    std::size_t size = 0;
    std::string section;  // "" for the keys before any section and those of "[General]"
    bool isSection = false;
    std::string key;  // the key's name in its section
    std::size_t valueStart = 0;
  };

  void Parse();
  const Entry* Find(std::string_view section, std::string_view name) const;

  std::string text_;
  std::vector<Entry> entries_;
};

}  // namespace lt
