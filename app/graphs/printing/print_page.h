#pragma once
// What the printed chart pages are made of, without a printer: the pages a print choice
// covers, the header block's texts and where the header and the charts go on a page.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/types.h"

namespace lt {

class CKVXDataManager;

// The "Print Options" of the print selection.
enum PrintRangeChoice : int { kPrintCurrentDisplay = 0, kPrintEntireFile = 1, kPrintEntireFileByDays = 2 };

struct PrintPage {
  std::int32_t start = 0;
  std::int32_t length = 0;
  int number = 1;  // from 1
  int count = 1;
};

// The pages to print: the page on screen for the current display; otherwise the whole
// recording in pages of the page length (a day's epochs by days, at most the recording),
// the last one ending at the last epoch.
std::vector<PrintPage> PlanPrintPages(int range, std::int32_t pageStart, std::int32_t pageLength, std::int32_t epochs,
                                      std::uint32_t epochLength);

// One row of the header block: its left and right column.
struct PrintHeaderRow {
  std::string left;
  std::string right;
};
inline constexpr int kPrintHeaderRows = 5;
using PrintHeaderRows = std::array<PrintHeaderRow, kPrintHeaderRows>;

// The header of page `page` of `pages`: file name and serial number, start and end,
// epoch length and samples, title and description, and the page number, or channel 0's
// device text once the hidden types are unlocked.
PrintHeaderRows MakePrintHeader(const CKVXDataManager& recording, const std::string& fileName, int page, int pages,
                                bool hiddenTypesUnlocked);

// Where things go on a page of pageWidth x pageHeight device pixels with text lines of
// lineHeight: the header frame from (margin, top) to (margin + width, headerBottom), its
// rows at top + r x lineHeight (r from 1), and the charts one under the other below it,
// their screen heights scaled so that the scroll range fills the rest of 90 % of the page.
struct PrintPageLayout {
  int top = 0;
  int margin = 0;
  int width = 0;
  int lineHeight = 0;
  int headerBottom = 0;
  std::vector<TRect> charts;
};
PrintPageLayout LayoutPrintedPage(int pageWidth, int pageHeight, int lineHeight, int scrollRange,
                                  const std::vector<int>& chartHeights);

// Axis labels on paper are at least this high, in points.
inline constexpr double kMinPrintedLabelPoints = 6.0;

// The tallest scroll range whose charts a page of pageHeight device pixels (header lines of
// lineHeight, dpiY to the inch) shows with labels of labelHeight screen pixels at least
// kMinPrintedLabelPoints high.
int ReadableScrollRange(int pageHeight, int lineHeight, int labelHeight, int dpiY);

// The PrintResolution (percent) at which a chart of chartHeight screen pixels printed
// onto a rectangle of rectHeight device pixels (dpiY to the inch) shows its labels of
// labelHeight screen pixels at least kMinPrintedLabelPoints high: 0 when the plain scale
// does, else the percent by which the chart's logical size shrinks so that it does.
int PrintResolutionFor(int labelHeight, int chartHeight, int rectHeight, int dpiY);

}  // namespace lt
