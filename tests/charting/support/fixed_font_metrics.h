#pragma once
// Text metrics that do not depend on installed fonts: with h the font's pixel height
// (|Height|), every character is (h + 1) / 2 pixels wide, a line is h + h / 4 high and
// the baseline lies h below the top. The default chart font (8 points, h = 11) gives 6
// pixels a character and lines of 13.

#include "platform/graphics/text_metrics.h"

namespace lt::test {

class FixedFontMetrics : public TTextMetrics {
public:
  TSize TextExtent(const TLogFont& Font, std::string_view Utf8Text) const override;
  int Ascent(const TLogFont& Font) const override;
  static int CharWidth(const TLogFont& Font);
  static int LineHeight(const TLogFont& Font);
};

// Installs FixedFontMetrics for its lifetime.
class ScopedFixedFontMetrics {
public:
  ScopedFixedFontMetrics();
  ~ScopedFixedFontMetrics();
  ScopedFixedFontMetrics(const ScopedFixedFontMetrics&) = delete;
  ScopedFixedFontMetrics& operator=(const ScopedFixedFontMetrics&) = delete;

private:
  FixedFontMetrics FMetrics;
  const TTextMetrics* FPrevious;
};

}  // namespace lt::test
