/*
 * Turns a channel's value at the cursor epoch into its chart's foot and value-label texts, and
 * places the cursor and marker lines by bin. The texts depend on whether the chart is measured and
 * on the channel's type; the line positions come from PageBins::BinOfOffset.
 */
#include "app/graphs/cursor_readout.h"

#include <algorithm>

#include "app/graphs/page_bins.h"
#include "platform/text_format.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

std::string SleepText(float v) { return v == 1.0f ? "Asleep" : "Awake"; }

std::string CursorValueText(float v) { return FormatText("Cursor Value =>%6.2f", double(v)); }

SlotReadout NumericReadout(std::uint16_t type, float v) {
  switch (type) {
    case 67: return {v < 19.0f ? "< 19 C" : FormatText("%3.2f", double(v)), ""};
    case 16: return {FormatText("%3.2f", double(v)), ""};
    // Other measured types show the same text in the foot and the value label; types 67 and 16
    // leave the label empty.
    default: return {CursorValueText(v), CursorValueText(v)};
  }
}

SlotReadout TwoStateReadout(const ChannelHeader& header, float v) {
  if (header.type == 6) return {v == 1.0f ? "Event" : "", ""};
  if (header.type == 18 || header.type == 74) return {SleepText(v), ""};
  // Types 100..103 read Asleep or Awake only on two-state class channels, and show nothing
  // otherwise.
  if (header.type >= 100 && header.type <= 103) return {header.channelClass == kClassTwoState ? SleepText(v) : "", ""};
  return {CursorValueText(v), ""};
}

}  // namespace

SlotReadout ReadCursor(const ChannelRecord& channel, bool numeric, std::int64_t epoch) {
  // The size of the valid array also bounds the epoch, so past the end of a shorter valid array
  // the read-out is No Data.
  const std::int64_t held = std::min<std::int64_t>(channel.HeldEpochs(), std::int64_t(channel.valid.size()));
  if (epoch < 0 || epoch >= held || channel.valid[std::size_t(epoch)] == 0) return {"No Data", "No Data"};
  float v = channel.values[std::size_t(epoch)];
  // Negative values read as 0, so -1 on a type-67 channel shows "< 19 C".
  if (v < 0.0f) v = 0.0f;
  return numeric ? NumericReadout(channel.header.type, v) : TwoStateReadout(channel.header, v);
}

ShapeLine CursorShape(const PageBins& bins, std::int32_t cursorOffset, double leftMin, double leftMax) {
  const int bin = bins.BinOfOffset(cursorOffset);
  return {double(bin - 1), leftMin, double(bin + 1), leftMax};
}

MarkerShape MarkerShapeFor(std::int32_t markerEpoch, std::int32_t pageStart, std::int32_t pageLength,
                           const PageBins& bins, double leftMax) {
  MarkerShape shape;
  // An epoch equal to pageStart + pageLength still counts as on the page.
  if (markerEpoch < 0 || markerEpoch < pageStart || std::int64_t(markerEpoch) > std::int64_t(pageStart) + pageLength)
    return shape;
  const int bin = bins.BinOfOffset(markerEpoch - pageStart);
  shape.active = true;
  shape.line = {double(bin - 1), leftMax / 2, double(bin + 1), leftMax};
  return shape;
}

}  // namespace lt
