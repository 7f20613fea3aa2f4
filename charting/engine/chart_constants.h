#pragma once
// Constants and globals of the chart engine shared by series, axes and panels.

#include <string>

namespace lt {

// Clamp of pixel positions.
inline constexpr int MaxPixelPos = 32767;
// Smallest step between value labels and smallest manual axis range.
inline constexpr double MinAxisIncrement = 1e-12;
inline constexpr double MinAxisRange = 1e-10;
// Pixels around an axis line that still count as a click on it.
inline constexpr int VodAxisClickGap = 3;

// The palette indexes of the colours a gallery preview gives its first and second series.
inline constexpr int clVodGallery1 = 0;
inline constexpr int clVodGallery2 = 1;

// Values a value list grows by each time it runs out of room.
extern int VodDefaultCapacity;

// Separators inside chart texts: lines of labels, marks and legend items, and the
// columns of a legend item.
inline constexpr char VodLineSeparator = '\r';
inline constexpr char VodColumnSeparator = '\x06';

}  // namespace lt
