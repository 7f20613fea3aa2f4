/*
 * Works out what the printed pages hold from plain numbers and the recording, with no printer
 * involved. PlanPrintPages splits the epochs into numbered pages, and MakePrintHeader fills the
 * five header rows. LayoutPrintedPage places the header frame and stacks the charts below it.
 * ReadableScrollRange and PrintResolutionFor use the same chart room (from TopMargin and
 * ChartRoom) to keep printed axis labels at least kMinPrintedLabelPoints high.
 */
#include "app/graphs/printing/print_page.h"

#include <algorithm>
#include <climits>

#include "app/exports/epoch_texts.h"
#include "charting/core/rounding.h"
#include "platform/text_format.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"
#include "recordings/recorder_time.h"

namespace lt {
namespace {

constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::size_t kPrintedTitle = 20;
constexpr std::size_t kPrintedDescription = 40;

// The recording's end: its duration counts samples for the sample-rate types of channel 0.
std::uint32_t EndSeconds(const CKVXDataManager& recording) {
  const ChannelHeader& first = recording.channels[0].header;
  std::uint64_t length = recording.duration;
  // For other types the duration is added as seconds. Example: type 100 with a duration of 3200
  // ends 200 seconds after the start, and the sum is capped at UINT32_MAX.
  if (first.type == 100) length /= 16;
  else if (first.type == 101) length /= 10;
  else if (first.type == 102) length = first.epochLength ? length / first.epochLength : length;
  return std::uint32_t(std::min<std::uint64_t>(recording.start + length, UINT32_MAX));
}

int TopMargin(int pageHeight) { return Round(pageHeight * 0.05); }

// What the charts share of the page's height: 90 % of it less the top margin and the header.
double ChartRoom(int pageHeight, int lineHeight) { return pageHeight * 0.9 - (6 * lineHeight + TopMargin(pageHeight)); }

}  // namespace

std::vector<PrintPage> PlanPrintPages(int range, std::int32_t pageStart, std::int32_t pageLength, std::int32_t epochs,
                                      std::uint32_t epochLength) {
  if (range == kPrintCurrentDisplay) return {{pageStart, pageLength, 1, 1}};
  std::int32_t length = pageLength;
  if (range == kPrintEntireFileByDays)
    length = epochLength ? std::min(std::int32_t(kSecondsPerDay / std::int64_t(epochLength)), epochs) : epochs;
  // A length below 1 would never advance the loop, so the whole recording becomes a single page.
  if (length < 1) length = std::max(epochs, 1);
  std::vector<PrintPage> pages;
  // Ceiling division. Example: 2500 epochs in pages of 1440 give count 2 and the pages (0, 1440)
  // and (1440, 1060). Zero epochs give no pages at all.
  const int count = int((std::int64_t(epochs) + length - 1) / length);
  for (std::int64_t start = 0; start < epochs; start += length)
    pages.push_back({std::int32_t(start), std::int32_t(std::min<std::int64_t>(length, epochs - start)),
                     int(start / length) + 1, count});
  return pages;
}

PrintHeaderRows MakePrintHeader(const CKVXDataManager& recording, const std::string& fileName, int page, int pages,
                                bool hiddenTypesUnlocked) {
  const ChannelHeader& first = recording.channels[0].header;
  return {{
      {"Filename:  " + fileName, "Serial #: " + FieldText(first.serial)},
      {"Start Time:  " + SecondsToDateTimeString(recording.start),
       "End Time:  " + SecondsToDateTimeString(EndSeconds(recording))},
      {"Epoch Time: " + EpochLengthText(first.epochLength), FormatText("Samples: %lu", (unsigned long)first.epochCount)},
      {"Title: " + FieldText(recording.title).substr(0, kPrintedTitle),
       "Description: " + FieldText(recording.identification).substr(0, kPrintedDescription)},
      {hiddenTypesUnlocked ? FieldText(first.device) : FormatText("Page %i of %i", page, pages), ""},
  }};
}

PrintPageLayout LayoutPrintedPage(int pageWidth, int pageHeight, int lineHeight, int scrollRange,
                                  const std::vector<int>& chartHeights) {
  PrintPageLayout layout;
  layout.lineHeight = lineHeight;
  layout.top = TopMargin(pageHeight);
  layout.margin = Round(pageWidth * 5.0 * 0.01);
  layout.width = pageWidth - 2 * layout.margin;
  layout.headerBottom = 7 * lineHeight + layout.top;
  // Device pixels per scroll-range unit. Example: a 1000-pixel page with 20-pixel lines has 900 −
  // (120 + 50) = 730 of chart room, so a scroll range of 365 gives a scale of 2.
  const double scale = ChartRoom(pageHeight, lineHeight) / std::max(scrollRange, 1);
  int t = layout.headerBottom;
  for (int height : chartHeights) {
    // Each chart starts where the one above it ended, so the charts touch without gaps.
    const int bottom = t + Round(height * scale);
    layout.charts.push_back({layout.margin, t, layout.margin + layout.width, bottom});
    t = bottom;
  }
  return layout;
}

// A label of labelHeight screen pixels prints labelHeight × ChartRoom / range device pixels, which
// is that × 72 / dpiY points. Solving for kMinPrintedLabelPoints gives the range. Example: chart
// room 3000, labelHeight 12 and dpiY 600 give 3000 × 72 × 12 / 3600 = 720.
int ReadableScrollRange(int pageHeight, int lineHeight, int labelHeight, int dpiY) {
  // The range over which a label of labelHeight is kMinPrintedLabelPoints high.
  const double range =
      ChartRoom(pageHeight, lineHeight) * 72.0 * labelHeight / (kMinPrintedLabelPoints * std::max(dpiY, 1));
  return int(std::clamp(range, 1.0, double(INT_MAX)));
}

int PrintResolutionFor(int labelHeight, int chartHeight, int rectHeight, int dpiY) {
  // Any non-positive input returns 0, the plain scale.
  if (labelHeight <= 0 || chartHeight <= 0 || rectHeight <= 0 || dpiY <= 0) return 0;
  constexpr int kSmallestChart = 99;  // percent: the chart's logical size is 1 % of its own
  for (int percent = 0; percent < kSmallestChart; ++percent) {
    // The logical height the panel prints at this percent.
    const int logical = chartHeight - MulDiv(chartHeight, percent, 100);
    // A smaller logical height enlarges the printed label, and the first percent that reaches the
    // minimum is returned. Example: chartHeight 400, labelHeight 10, rectHeight 1200 and dpiY 600
    // need a logical height of 240 or less, so the result is 40.
    if (labelHeight * 72.0 * rectHeight / (double(logical) * dpiY) >= kMinPrintedLabelPoints) return percent;
  }
  return kSmallestChart;
}

}  // namespace lt
