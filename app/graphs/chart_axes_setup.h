#pragma once
// The axes of one chart for a page and for a new layout: the bottom axis over the bins
// (or the epochs), the left axis over the channel's display range, logarithmic for
// the channels that ask for it; and which labels a logarithmic left axis keeps.

#include <optional>
#include <string_view>

namespace lt {

struct ChannelHeader;

struct AxesSetup {
  double bottomMin = 0.0;
  double bottomMax = 0.0;
  double leftMin = 0.0;
  double leftMax = 0.0;
  bool logarithmic = false;  // a logarithmic left axis also puts its labels on the axis
  std::optional<int> maxPointsPerPage;  // set by the page set-up only
  std::optional<int> leftLabelsSize;    // set by the layout set-up only
};

// The maximum of a logarithmic left axis for a display maximum: 4096 becomes 5000,
// 32768 becomes 20000, 1000 becomes 1100 and anything below 1000 becomes 1000.
float LogAxisMaxFor(float displayMax);

// Bottom axis over the page's bins; left axis from the display minimum for types 67, 167
// and 202, else from 0, to the display maximum.
AxesSetup AxesForPage(const ChannelHeader& header, bool logarithmic, int pointsPerPage);
// Bottom axis over the page's epochs; only types 67 and 167 start at the display
// minimum; labels 30 pixels wide.
AxesSetup AxesForLayout(const ChannelHeader& header, bool logarithmic, int pageLength);

// Whether a logarithmic left axis with this maximum keeps the label of this value;
// every other label is blanked.
bool KeptLogLabel(float logAxisMax, double labelValue);
// The number a label shows, whatever group separators the locale wrote ("80,000",
// "80.000", "80 000"); nothing when the text holds no number.
std::optional<double> AxisLabelNumber(std::string_view text, char decimalSeparator);

}  // namespace lt
