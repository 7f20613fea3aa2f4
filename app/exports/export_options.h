#pragma once
// The choices of the text and JSON exports: which channels, how rows are made, and which
// span of the recording they cover.

#include <cstdint>
#include <optional>

namespace lt {

inline constexpr int kExportChannelLimit = 20;

struct ExportOptionsRecord {
  std::uint32_t SelectedCount = 0;
  std::uint8_t ChannelSelected[kExportChannelLimit] = {};  // by channel index
  std::int32_t GroupSize = 1;  // epochs averaged into one row
  std::uint8_t Aborted = 0;    // the dialog was cancelled or nothing was chosen
  char Delimiter = ',';
  std::uint8_t ShowTime = 0;
  std::uint8_t ShowHeader = 0;
  std::uint8_t DisplayedWindow = 0;  // 1: the chart window's page; 0: the entire file
};

extern ExportOptionsRecord ExportOptions;

// The epochs an export covers.
struct ExportSpan {
  std::uint32_t first = 0;
  std::uint32_t length = 0;
};
// With DisplayedWindow the page on screen of the open chart window, and none when no
// chart window is open (a closed window's page is on no screen and may be of another
// recording); else the whole first channel.
std::optional<ExportSpan> ChosenExportSpan();

inline constexpr const char* kNoDisplayedWindowText =
    "No chart window is open, so there is no displayed window to save. Show the charts, or save the entire file.";

}  // namespace lt
