/*
 * Derives the chart window's state from the recording: the numeric and logarithmic channels, the
 * epoch count, the slot bindings and the visible list. It also converts the cursor between a page
 * offset and an absolute epoch. BindChannelsToSlots must run before RebuildVisibleSlots, which
 * reads the bindings.
 */
#include "app/graphs/graphs_state.h"

#include <algorithm>
#include <limits>

#include "recordings/data_manager.h"

namespace lt {

// This is an exact float comparison, so a maximum of 0.999 still counts as numeric.
bool IsNumericChannel(const ChannelHeader& header) { return header.displayMax != 1.0f; }

bool IsLogarithmicChannel(const ChannelHeader& header) {
  return header.channelClass == kClassFixedRange || header.type == 15 || header.type == 65 ||
         header.type == 165 || header.type == 73;
}

std::int32_t RecordingEpochs(const CKVXDataManager& recording) {
  // No channels gives 0 epochs; larger counts are clamped to the int32 maximum.
  if (recording.channelCount < 1) return 0;
  return static_cast<std::int32_t>(
      std::min<std::uint32_t>(recording.channels[0].header.epochCount, std::numeric_limits<std::int32_t>::max()));
}

void BindChannelsToSlots(GraphsState& state, const CKVXDataManager& recording) {
  const int bound = std::clamp<int>(recording.channelCount, 0, kChartCount);
  for (int k = 0; k < kChartCount; ++k) {
    ChartSlot& slot = state.chartSlots[static_cast<std::size_t>(k)];
    // Every slot is reset first, so slots past the channel count end up unbound.
    slot = ChartSlot{};
    slot.chart = k;
    if (k >= bound) continue;
    const ChannelHeader& header = recording.channels[static_cast<std::size_t>(k)].header;
    slot.channel = k;
    slot.numeric = IsNumericChannel(header);
    slot.logarithmic = IsLogarithmicChannel(header);
  }
}

void RebuildVisibleSlots(GraphsState& state) {
  state.visible.clear();
  // Slot k holds channel k, so chart order is also channel order.
  for (const ChartSlot& slot : state.chartSlots)
    if (slot.channel >= 0 && state.shownFlags[static_cast<std::size_t>(slot.chart)]) state.visible.push_back(slot.chart);
}

int VisiblePositionOf(const GraphsState& state, int chart) {
  const auto it = std::find(state.visible.begin(), state.visible.end(), chart);
  return it == state.visible.end() ? -1 : static_cast<int>(it - state.visible.begin());
}

void CursorToAbsolute(GraphsState& state) { state.cursorEpoch = CursorEpochOnPage(state); }

void CursorFromAbsolute(GraphsState& state) {
  const std::int32_t offset = state.cursorEpoch - state.pageStart;
  state.cursorOffset = offset < 0 || offset >= state.pageLength ? 0 : offset;
}

void CountPages(GraphsState& state) {
  // A length below 1 gives 0 for both and avoids a division by zero.
  if (state.pageLength < 1) {
    state.pageCount = state.pageNumber = 0;
    return;
  }
  // Ceiling division: 1000 epochs in pages of 128 give 8. A start off a page boundary counts as
  // the next page, so start 872 gives 6 + 1 + 1 = 8.
  state.pageCount = static_cast<int>((std::int64_t(state.epochs) + state.pageLength - 1) / state.pageLength);
  state.pageNumber = state.pageStart / state.pageLength + 1 + (state.pageStart % state.pageLength != 0 ? 1 : 0);
}

}  // namespace lt
