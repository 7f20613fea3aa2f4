#pragma once
// The chart window's state without its widgets: the 20 chart slots and what each is
// bound to, the page, its bins, the cursor and the markers, and the per-channel shown
// and print choices. The window's operations read and change it; the view only shows
// what they work out from it.

#include <array>
#include <cstdint>
#include <vector>

#include "app/graphs/chart_axes_setup.h"
#include "app/graphs/page_bins.h"

namespace lt {

class CKVXDataManager;
struct ChannelHeader;
struct ChannelRecord;

// Charts of the window; channels past the last one are not charted.
inline constexpr int kChartCount = 20;
// Bins of the first page after a build.
inline constexpr int kFirstPagePoints = 128;
inline constexpr int kNoMarker = -1;
inline constexpr int kNoEventSlot = -1;

// One chart of the window and the channel it shows.
struct ChartSlot {
  int chart = 0;      // the chart it is bound to: 0 for Chart1 .. 19 for Chart20
  int channel = -1;   // index of the channel in the recording; -1 when none is bound
  float axisMaximum = 0.0f;  // the display maximum last applied to the left axis
  bool numeric = false;      // a measured quantity (display maximum not 1.0), else two-state
  bool logarithmic = false;  // plotted on a logarithmic left axis
  AxesSetup axes;            // the axes last applied to the chart
};

struct GraphsState {
  std::array<ChartSlot, kChartCount> chartSlots{};  // bound slot k shows channel k
  // Bound slots (chart indices) of the shown channels, in channel order.
  std::vector<int> visible;

  std::int32_t epochs = 0;  // channel 0's epoch count
  std::int32_t pageStart = 0;
  std::int32_t pageLength = 0;
  PageBins bins;
  std::int32_t cursorOffset = 0;  // from pageStart
  std::int32_t cursorEpoch = 0;   // kept across page changes
  std::array<std::int32_t, 2> markerEpochs{kNoMarker, kNoMarker};

  std::array<std::uint8_t, kChartCount> shownFlags{};
  std::array<std::uint8_t, kChartCount> printFlags{};
  std::array<std::uint8_t, kChartCount> savedShownFlags{};  // shown flags kept while printing

  bool barMode = true;   // measured channels as bars, else as lines
  bool fastExportEnabled = false;  // sample-counting recordings (types 281, 282) may be exported
  int eventSlot = kNoEventSlot;  // visible position of the last laid-out event chart
  float logAxisMax = 0.0f;       // maximum of the last logarithmic left axis
  int pageNumber = 0;            // from 1
  int pageCount = 0;
};

// Numeric: the display maximum is not exactly 1.0. Logarithmic: data class 2 or type
// 15, 65, 165 or 73.
bool IsNumericChannel(const ChannelHeader& header);
bool IsLogarithmicChannel(const ChannelHeader& header);

// Channel 0's epoch count, as a page position.
std::int32_t RecordingEpochs(const CKVXDataManager& recording);

// Binds slot k to channel k for the first 20 channels of the recording; the other slots
// are unbound.
void BindChannelsToSlots(GraphsState& state, const CKVXDataManager& recording);
// The visible slots from the shown flags of the bound slots.
void RebuildVisibleSlots(GraphsState& state);
// The visible position of chart k, or -1 when it is not visible.
int VisiblePositionOf(const GraphsState& state, int chart);

void CursorToAbsolute(GraphsState& state);
// Puts the cursor back on its epoch, or at the page start when that is off the page.
void CursorFromAbsolute(GraphsState& state);
// The epoch under the cursor.
inline std::int32_t CursorEpochOnPage(const GraphsState& state) { return state.pageStart + state.cursorOffset; }

// Page number (from 1) and page count of the current page.
void CountPages(GraphsState& state);

}  // namespace lt
