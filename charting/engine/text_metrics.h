#pragma once
// What the engine measures text with: the chart canvas with the font the caller
// selected. Axis scaling and mark widths need sizes only, never drawing.

#include <string>

namespace lt {

class ITextMetrics {
public:
  virtual ~ITextMetrics() = default;
  // Width in pixels of one line of text.
  virtual int TextWidth(const std::string& Text) = 0;
  // Height in pixels of one line of the current font.
  virtual int GetFontHeight() = 0;
};

// The width of the widest line of a text whose lines are separated by VodLineSeparator,
// and (NumLines) how many lines it has; an empty text has one line of width 0.
int MultiLineTextWidth(ITextMetrics& Metrics, const std::string& Text, int& NumLines);

}  // namespace lt
