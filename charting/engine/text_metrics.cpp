#include "charting/engine/text_metrics.h"

#include <algorithm>

#include "charting/engine/chart_constants.h"

namespace lt {

int MultiLineTextWidth(ITextMetrics& Metrics, const std::string& Text, int& NumLines) {
  NumLines = 0;
  int widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = Text.find(VodLineSeparator, start);
    ++NumLines;
    // A text of one line is measured as it is, without a copy.
    const int width = start == 0 && end == std::string::npos
                          ? Metrics.TextWidth(Text)
                          : Metrics.TextWidth(Text.substr(start, end == std::string::npos ? end : end - start));
    widest = std::max(widest, width);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return widest;
}

}  // namespace lt
