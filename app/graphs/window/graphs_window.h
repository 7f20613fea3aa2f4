#pragma once
// The program's one chart window: shown for the recording in the DataManager as a
// maximized child of the main window (the one open before is closed first), closed
// before the recording is replaced, and the page it shows, which the exports and the
// one-second file read.

#include <cstdint>

namespace lt {

class TGraphs;

// "Zidiravez is empty" instead when the recording has no epochs.
void ShowGraphs();
void CloseGraphs();
// The chart window now open, or none.
TGraphs* Graphs();

// First epoch and length in epochs of the page on screen; once the window has closed,
// of the last page it showed.
std::int32_t GraphsPageStart();
std::int32_t GraphsPageLength();

}  // namespace lt
