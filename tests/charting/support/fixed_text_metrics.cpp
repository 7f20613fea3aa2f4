/*
 * Gives text metrics that use only |Font.Height| (h), so measured text is the same on every
 * machine. A character is (h + 1) / 2 wide, a line is h + h / 4 high and the ascent is h.
 * ScopedFixedTextMetrics swaps its FMetrics in through setTextMetrics on construction and swaps
 * the saved previous metrics back on destruction.
 */
#include "fixed_text_metrics.h"

#include <cstdlib>

namespace lt::test {

namespace {

int PixelHeight(const TLogFont& Font) { return std::abs(Font.Height); }

// Only bytes that are not UTF-8 continuation bytes are counted, so a multi-byte character adds
// one.
int CodePoints(std::string_view Utf8Text) {
  int count = 0;
  for (unsigned char c : Utf8Text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

int FixedTextMetrics::CharWidth(const TLogFont& Font) { return (PixelHeight(Font) + 1) / 2; }

int FixedTextMetrics::LineHeight(const TLogFont& Font) { return PixelHeight(Font) + PixelHeight(Font) / 4; }

// For h = 11 and the two-character text "ok", this returns {12, 13}.
TSize FixedTextMetrics::TextExtent(const TLogFont& Font, std::string_view Utf8Text) const {
  return {CodePoints(Utf8Text) * CharWidth(Font), LineHeight(Font)};
}

int FixedTextMetrics::Ascent(const TLogFont& Font) const { return PixelHeight(Font); }

ScopedFixedTextMetrics::ScopedFixedTextMetrics() : FPrevious(setTextMetrics(&FMetrics)) {}

ScopedFixedTextMetrics::~ScopedFixedTextMetrics() { setTextMetrics(FPrevious); }

}  // namespace lt::test
