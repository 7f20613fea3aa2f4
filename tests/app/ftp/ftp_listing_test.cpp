/*
 * Checks the helpers that split an FTP listing into lines and keep names ending in .txt. AllLines
 * drains ReadListingLine, which advances position and fills line until the text runs out.
 */
#include <gtest/gtest.h>

#include "app/ftp/ftp_listing.h"

namespace lt {
namespace {

// This helper also asserts that the reader consumed the whole text.
std::vector<std::string> AllLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  std::string line;
  while (ReadListingLine(text, position, line)) lines.push_back(line);
  EXPECT_EQ(position, text.size());
  return lines;
}

TEST(FtpListing, LinesEndInCrLfOrEitherAlone) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AllLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
  // Empty lines, whether from CRLF pairs or stray separators, are skipped and never returned.
  EXPECT_EQ(AllLines("\r\n\r\nfirst\r\n\r\n\nsecond\r\n"), (Lines{"first", "second"}));
  EXPECT_EQ(AllLines(""), Lines{});
  EXPECT_EQ(AllLines("\r\n\n\r"), Lines{});
  EXPECT_EQ(AllLines(std::string(300, 'x')), Lines{std::string(300, 'x')});
}

TEST(FtpListing, TheSuffixTestIgnoresCase) {
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {
      {"DATA.TXT", true}, {"data.txt", true}, {"Mixed.tXt", true}, {".TXT", true},
      {"TXT", false},     {"a.TX", false},    {"a.TXT.bak", false}, {"a_TXT", false}, {"", false},
  };
  // A name matches only when the dot and the three letters come last, in any case, and a bare
  // ".TXT" also counts.
  for (const Case& c : cases) EXPECT_EQ(HasTxtSuffix(c.name), c.listed) << c.name;
}

}  // namespace
}  // namespace lt
