// The settings file's text is read as Qt's settings class reads it (files it wrote before, and
// files edited by its rules, mean what they meant), and a value set is read back the same by
// both, while the rest of the file stays as it was.

#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lt {
namespace {

// What Qt's settings class reads for key from a file holding text, as a text, or none.
std::optional<std::string> QtValue(const std::string& path, const std::string& text, const std::string& key) {
  // QtValue rewrites the file on every call, so one path serves every key in turn and a QSettings
  // built after the write sees only this text.
  test::WriteFileBytes(path, text);
  const QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
  // contains is asked first so that a key Qt lacks gives nullopt rather than the empty text an
  // absent value turns into; that lets the test tell Unclosed/Empty (empty) from Missing/Key
  // (absent).
  if (!settings.contains(QString::fromStdString(key))) return std::nullopt;
  // Whatever type Qt gave the value, toString turns it into text, and IniText's value must equal
  // that text.
  return settings.value(QString::fromStdString(key)).toString().toStdString();
}

// One text packs each quirk of the format into a single file, and every key is checked against Qt,
// so any quirk IniText reads differently fails with that key named.
TEST(IniText, ReadsEveryValueAsQtsSettingsReadIt) {
  test::ScopedTempDir dir;
  // The text mixes \r\n and \n endings, has a comment before the first section, reopens [FAST],
  // repeats Dup, and ends with no newline and a backslash, so line splitting, reopened sections
  // and the last line all meet Qt's reading.
  const std::string text =
      "\xEF\xBB\xBF; a comment\n"
      "[Serial]\r\n"
      "COM1=/dev/ttyUSB0\r\n"
      "  COM2  =  /dev/pts/3  \n"
      "[FAST]\n"
      "Program=\"/opt/fast,2/bin/fast\"\n"
      "List=a,b\n"
      "Trailing=a,\n"
      "Semicolon=a;rest is a comment\n"
      "Quoted=\"a;b\"\n"
      "Spaces=\"  kept  \"\n"
      "Joined=\"a\" b\n"
      "Escapes=tab\\there\\x41z\\101\\\"q\\\\\n"
      "Multi=\"one\n"
      "two\"\n"
      "Continued=con\\\n"
      " tinued\n"
      "At=@@home\n"
      "Bytes=@ByteArray(raw)\n"
      "Str=@String(text)\n"
      "Invalid=@Invalid()\n"
      "Rect=@Rect(1 2 3 4)\n"
      "NoEquals\n"
      "#Hash=not a comment\n"
      "Dup=first\n"
      "Dup=second\n"
      "[My%20Section]\n"
      "K%41y=escaped\n"
      "a\\b=slash\n"
      "[general]\n"
      "Top=in general\n"
      "[%General]\n"
      "Named=in a section named General\n"
      "  [ Spaced ]  \n"
      "x=1\n"
      "[FAST]\n"
      "Dup=third\n"
      "[Unclosed\n"
      "y=2\n"
      "Empty=\n"
      "UnicodeKey%U00E9=\xC3\xA9t\xC3\xA9\n"
      "Tail=ends in a backslash  \\";
  // Keys are asked for as Qt addresses them: %20 and %41 come back decoded, Top is in [general]
  // and is asked for with no section, and [%General] is asked for as General/. serial/COM1 checks
  // case and Missing/Key a key Qt lacks.
  const std::vector<std::string> keys = {
      "Serial/COM1", "Serial/COM2", "FAST/Program", "FAST/List", "FAST/Trailing", "FAST/Semicolon", "FAST/Quoted",
      "FAST/Spaces", "FAST/Joined", "FAST/Escapes", "FAST/Multi", "FAST/Continued", "FAST/At", "FAST/Bytes",
      "FAST/Str", "FAST/Invalid", "FAST/Rect", "FAST/NoEquals", "FAST/#Hash", "FAST/Dup", "My Section/KAy",
      "My Section/a/b", "Top", "General/Named", "Spaced/x", "Unclosed/y", "Unclosed/Empty", "Unclosed/UnicodeKey\xC3\xA9",
      "Unclosed/Tail", "serial/COM1", "Missing/Key"};
  const IniText ini(text);
  for (const std::string& key : keys) EXPECT_EQ(ini.Value(key), QtValue(dir.file("qt.ini"), text, key)) << key;
  // Beyond matching Qt, two values are pinned: the quoted comma stays in the value, and the last
  // of the three Dup lines, in the reopened [FAST], wins.
  EXPECT_EQ(ini.Value("FAST/Program"), "/opt/fast,2/bin/fast");
  EXPECT_EQ(ini.Value("FAST/Dup"), "third");
}

// For each awkward value and each kind of key (an existing key, a new key in an existing section,
// a name with two slashes and spaces, a key with no section), Set must write text that both
// readers read back unchanged while untouched lines keep their bytes.
TEST(IniText, AValueSetIsReadBackTheSameByBothAndTheRestStays) {
  test::ScopedTempDir dir;
  // before holds a comment line, a section with \r\n endings whose value is followed by a trailing
  // comment, and a second section, so a Set can be seen to keep endings, comments and neighbours.
  const std::string before =
      "; kept as it was\n"
      "[Serial]\r\n"
      "COM1 = /dev/ttyS0 ; old\r\n"
      "[FAST]\n"
      "Program=/bin/true\n";
  // The last two values are built with an explicit length of 5 so that the \x01, \x1f and \0 bytes
  // stay inside the std::string instead of ending it early.
  const std::vector<std::string> values = {"plain",        "a,b",       " lead and trail ", "tab\there\nnl",
                                           "@at",          "q\"uo\\te", "semi;colon",       "eq=ual",
                                           "\xC3\xBCn\xC3\xAF", "",     std::string("\x01" "af\x1f" "b", 5),
                                           std::string("nul\0" "1", 5)};
  for (const std::string& value : values) {
    for (const char* key : {"Serial/COM1", "Serial/COM9", "New Section/Key/With Slash", "NoSection"}) {
      // A fresh IniText per pair, so each Set starts from before and no earlier value carries
      // over.
      IniText ini(before);
      ini.Set(key, value);
      EXPECT_EQ(ini.Value(key), value) << key;
      // Qt reads what IniText wrote, so Set must escape the value in a form Qt decodes to the same
      // bytes, control and NUL bytes included.
      EXPECT_EQ(QtValue(dir.file("qt.ini"), ini.text(), key), value) << key << " in\n" << ini.text();
      EXPECT_EQ(IniText(ini.text()).Value("FAST/Program"), "/bin/true");
      EXPECT_TRUE(ini.text().starts_with("; kept as it was\n[Serial]\r\n")) << ini.text();
    }
  }
  IniText ini(before);
  ini.Set("Serial/COM1", "/dev/pts/7");
  ini.Set("Serial/COM2", "/dev/pts/8");
  ini.Set("Memory/RecordingMiB", "512");
  // The exact text shows how Set edits: COM1's value is replaced in place, dropping the spaces
  // around = and before the comment but keeping ; old and \r\n; COM2 goes after Serial's last line
  // with that section's \r\n; a new section is appended after a blank line with \n endings.
  EXPECT_EQ(ini.text(),
            "; kept as it was\n"
            "[Serial]\r\n"
            "COM1=/dev/pts/7; old\r\n"
            "COM2=/dev/pts/8\r\n"
            "[FAST]\n"
            "Program=/bin/true\n"
            "\n"
            "[Memory]\n"
            "RecordingMiB=512\n");
}

}  // namespace
}  // namespace lt
