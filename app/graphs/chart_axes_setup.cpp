/*
 * Works out a chart's left and bottom axes from its channel header, and which labels a logarithmic
 * axis keeps. The page and layout set-ups share LeftAxis and differ only in the bottom range, the
 * optional field each fills and whether type 202 starts at its display minimum. AxisLabelNumber
 * reads a drawn label back into a number for KeptLogLabel to judge.
 */
#include "app/graphs/chart_axes_setup.h"

#include <cctype>
#include <charconv>
#include <string>

#include "recordings/channel_header.h"

namespace lt {
namespace {

enum class MinimumTypes { WithType202, WithoutType202 };

// Types 67 and 167 start at the display minimum in both set-ups; type 202 only in the page set-up.
bool StartsAtDisplayMinimum(std::uint16_t type, MinimumTypes types) {
  return type == 67 || type == 167 || (type == 202 && types == MinimumTypes::WithType202);
}

AxesSetup LeftAxis(const ChannelHeader& header, bool logarithmic, MinimumTypes types) {
  AxesSetup axes;
  axes.logarithmic = logarithmic;
  if (logarithmic) {
    // A logarithmic axis starts at 1 rather than 0 and ignores displayMin.
    axes.leftMin = 1.0;
    axes.leftMax = LogAxisMaxFor(header.displayMax);
  } else {
    axes.leftMin = StartsAtDisplayMinimum(header.type, types) ? header.displayMin : 0.0;
    axes.leftMax = header.displayMax;
  }
  return axes;
}

}  // namespace

float LogAxisMaxFor(float displayMax) {
  if (displayMax == 4096.0f) return 5000.0f;
  if (displayMax == 32768.0f) return 20000.0f;
  if (displayMax == 1000.0f) return 1100.0f;
  // Checked after the exact values, so 1000 gives 1100 and 999 gives 1000; other values from 1000
  // up pass through, e.g. 2000 stays 2000.
  if (displayMax < 1000.0f) return 1000.0f;
  return displayMax;
}

AxesSetup AxesForPage(const ChannelHeader& header, bool logarithmic, int pointsPerPage) {
  AxesSetup axes = LeftAxis(header, logarithmic, MinimumTypes::WithType202);
  // Points are indexed from 0, so 100 points per page give a bottom axis of 0..99.
  axes.bottomMax = pointsPerPage - 1;
  axes.maxPointsPerPage = pointsPerPage;
  return axes;
}

AxesSetup AxesForLayout(const ChannelHeader& header, bool logarithmic, int pageLength) {
  AxesSetup axes = LeftAxis(header, logarithmic, MinimumTypes::WithoutType202);
  axes.bottomMax = pageLength;
  axes.leftLabelsSize = 30;
  return axes;
}

bool KeptLogLabel(float logAxisMax, double labelValue) {
  if (logAxisMax == 80000.0f) return labelValue == 80000.0;
  if (logAxisMax == 20000.0f) return labelValue == 20000.0;
  if (logAxisMax == 5000.0f) return labelValue == 5000.0 || labelValue == 1000.0;
  if (logAxisMax == 4000.0f) return labelValue == 4000.0;
  if (logAxisMax == 1000.0f || logAxisMax == 1100.0f) return labelValue == 1000.0;
  // Any other maximum from 32768 up keeps only the 40000 label, e.g. 50000; a maximum below that
  // and not listed above blanks every label.
  if (logAxisMax >= 32768.0f) return labelValue == 40000.0;
  return false;
}

std::optional<double> AxisLabelNumber(std::string_view text, char decimalSeparator) {
  std::string number;
  for (char c : text) {
    // For "80,000" with '.' as the decimal separator, the comma is dropped and "80000" is parsed;
    // a '-' is kept wherever it stands, so "1-2" leaves characters unparsed and gives nothing.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      number += c;
    } else if (c == decimalSeparator) {
      number += '.';
    }
    // anything else is a group separator or a blank
  }
  if (number.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);  // free of the C locale
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace lt
