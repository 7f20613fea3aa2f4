/*
 * Computes text sizes from the font's pixel height h alone, so layout does not depend on which
 * fonts are installed. Width is the number of code points times (h + 1) / 2, height is h + h / 4
 * and ascent is h. ScopedFixedFontMetrics installs its own FMetrics through setTextMetrics and
 * restores the previous metrics when destroyed, so instances must be destroyed in reverse order of
 * creation.
 */
#include "fixed_font_metrics.h"

#include <cstdlib>

namespace lt::test {

namespace {

int PixelHeight(const TLogFont& Font) { return std::abs(Font.Height); }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). For example, the two bytes
// of "é" count once.
int CodePoints(std::string_view Utf8Text) {
  int count = 0;
  for (unsigned char c : Utf8Text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

int FixedFontMetrics::CharWidth(const TLogFont& Font) { return (PixelHeight(Font) + 1) / 2; }

int FixedFontMetrics::LineHeight(const TLogFont& Font) { return PixelHeight(Font) + PixelHeight(Font) / 4; }

// With h = 11, "abc" gives 3 * 6 = 18 wide and 11 + 2 = 13 high.
TSize FixedFontMetrics::TextExtent(const TLogFont& Font, std::string_view Utf8Text) const {
  return {CodePoints(Utf8Text) * CharWidth(Font), LineHeight(Font)};
}

int FixedFontMetrics::Ascent(const TLogFont& Font) const { return PixelHeight(Font); }

ScopedFixedFontMetrics::ScopedFixedFontMetrics() : FPrevious(setTextMetrics(&FMetrics)) {}

ScopedFixedFontMetrics::~ScopedFixedFontMetrics() { setTextMetrics(FPrevious); }

}  // namespace lt::test
