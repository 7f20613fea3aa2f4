#pragma once
// Where the charts of the window go: a column in the scroll box, measured charts
// sharing the height that the two-state charts (75 pixels each) leave, at least 120
// pixels each, with their scale buttons at the left edge; the event chart's search
// buttons; the scroll range. Also how the window's client area is divided.

#include <array>
#include <cstdint>
#include <vector>

#include "app/graphs/graphs_state.h"

namespace lt {

inline constexpr int kCollapsedChartHeight = 75;
inline constexpr int kMinExpandedChartHeight = 120;

// Sizes of the window that the layout depends on, measured by the view.
struct ViewGeometry {
  int scrollBoxHeight = 0;
  int scrollBoxClientWidth = 0;  // without the scroll bar
  int headerClientWidth = 0;     // the header panel's client width

  bool operator==(const ViewGeometry&) const = default;
};

// Panel1 and ScrollBox1 for the form's client size.
struct WindowAreas {
  int panelWidth = 0;
  int panelHeight = 0;
  int scrollBoxWidth = 0;
  int scrollBoxHeight = 0;
};
// The panel takes the client width and the client height less 10; the scroll box the
// panel's client width and its client height less 125.
WindowAreas WindowAreasFor(int clientWidth, int clientHeight, int panelBorder = 0);

// One visible chart as the layout sees it.
struct LayoutEntry {
  int chart = 0;  // bound chart 0..19
  std::uint16_t type = 0;
  bool numeric = false;
  bool logarithmic = false;
};

struct ChartPlacement {
  bool shown = false;  // shown and enabled
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool scaleButtonsShown = false;  // shown and enabled, both at left 0
  int scaleUpTop = 0;
  int scaleDownTop = 0;
  int valueLabelTop = 0;  // the value label is placed, never shown
};

struct ChartLayout {
  std::array<ChartPlacement, kChartCount> charts{};  // by bound chart
  int scrollRange = 0;
  int expandedHeight = 0;
  int eventSlot = -1;  // visible position of the last two-state chart of type 6
  bool eventButtonsShown = false;  // both at left 0
  int searchBackTop = 0;
  int searchForwardTop = 0;
};

ChartLayout LayoutCharts(const std::vector<LayoutEntry>& visible, const ViewGeometry& geometry,
                         bool hiddenTypesUnlocked);

}  // namespace lt
