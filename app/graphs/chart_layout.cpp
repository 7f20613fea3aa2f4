/*
 * Turns the visible charts and the measured window sizes into a placement for each chart.
 * LayoutCharts makes two passes: the first marks which charts show and counts measured and
 * two-state charts, and the second stacks the shown ones from the top in visible order. Measured
 * charts share the height the two-state charts leave; when that falls below 120 pixels, the scroll
 * range grows instead.
 */
#include "app/graphs/chart_layout.h"

#include <algorithm>

#include "recordings/channel_header.h"

namespace lt {
namespace {

constexpr int kChartLeft = 25;
constexpr int kChartWidthMargin = 35;
constexpr int kScaleButtonHeight = 25;
constexpr int kSearchButtonGap = 50;
constexpr int kMinScrollRange = 500;
constexpr std::uint16_t kEventType = 6;

}  // namespace

WindowAreas WindowAreasFor(int clientWidth, int clientHeight, int panelBorder) {
  WindowAreas areas;
  areas.panelWidth = clientWidth;
  areas.panelHeight = clientHeight - 10;
  areas.scrollBoxWidth = areas.panelWidth - 2 * panelBorder;
  areas.scrollBoxHeight = areas.panelHeight - 2 * panelBorder - 125;
  return areas;
}

ChartLayout LayoutCharts(const std::vector<LayoutEntry>& visible, const ViewGeometry& geometry,
                         bool hiddenTypesUnlocked) {
  ChartLayout layout;
  const int avail = geometry.scrollBoxHeight - 4;
  // The scroll range stays at least 500 even when the box is smaller.
  layout.scrollRange = std::max(kMinScrollRange, avail);

  int expanded = 0;
  int collapsed = 0;
  for (const LayoutEntry& entry : visible) {
    ChartPlacement& place = layout.charts[static_cast<std::size_t>(entry.chart)];
    // A chart of the hidden type keeps shown false unless hidden types are unlocked, and the
    // second pass then skips it.
    if (entry.type == kTypeHidden && !hiddenTypesUnlocked) continue;
    place.shown = true;
    if (entry.numeric) {
      ++expanded;
      place.scaleButtonsShown = !entry.logarithmic;
    } else {
      ++collapsed;
    }
  }
  if (expanded > 0) {
    // Example: avail 596 with two two-state and three measured charts gives (596 - 150) / 3 = 148
    // pixels each.
    layout.expandedHeight = (avail - kCollapsedChartHeight * collapsed) / expanded;
    if (layout.expandedHeight < kMinExpandedChartHeight) {
      // Example: avail 396 with four measured charts gives 99, so each gets 120 and the scroll
      // range becomes 480, taller than the box, and the column scrolls.
      layout.scrollRange = kMinExpandedChartHeight * expanded + kCollapsedChartHeight * collapsed;
      layout.expandedHeight = kMinExpandedChartHeight;
    }
  }

  int y = 0;
  for (std::size_t position = 0; position < visible.size(); ++position) {
    const LayoutEntry& entry = visible[position];
    ChartPlacement& place = layout.charts[static_cast<std::size_t>(entry.chart)];
    if (!place.shown) continue;
    place.top = y;
    place.left = kChartLeft;
    place.width = geometry.scrollBoxClientWidth - kChartWidthMargin;
    place.scaleUpTop = y;
    if (entry.numeric) {
      place.height = layout.expandedHeight;
      y += place.height;
      // The scale-down button sits at the foot of the chart, 25 pixels above the next chart's top.
      place.scaleDownTop = y - kScaleButtonHeight;
    } else {
      place.height = kCollapsedChartHeight;
      if (entry.type == kEventType) {
        // A later type-6 chart overwrites these, so the last one in visible order owns the search
        // buttons.
        layout.eventSlot = static_cast<int>(position);
        layout.eventButtonsShown = true;
        layout.searchBackTop = y;
        layout.searchForwardTop = y + kSearchButtonGap;
      }
      y += kCollapsedChartHeight;
    }
    // Six pixels above the chart's middle: a 148-pixel chart at top 0 gives 148 - 74 - 6 = 68.
    place.valueLabelTop = y - place.height / 2 - 6;
  }
  return layout;
}

}  // namespace lt
