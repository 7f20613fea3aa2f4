#pragma once
// The chart window's moves through the recording as operations on its state: paging,
// zooming about the cursor, a day or the whole recording at once, cursor moves within
// the page, the two markers and the zoom onto them, and the event search. Each tells
// which refresh of the window it needs; the window model runs it.

#include <cstdint>
#include <span>

#include "app/graphs/graphs_state.h"

namespace lt {

enum class Refresh {
  None,
  Markers,         // the marker lines
  Cursor,          // the cursor line and read-out
  Pages,           // the page from scratch; the cursor goes to the page start
  PagesAtCursor,   // the page from scratch, the cursor back on its epoch when it is on the page
};

// Paging. The page never starts before epoch 0 nor ends past the last epoch.
Refresh GoToBeginning(GraphsState& state);
Refresh PageBack(GraphsState& state);
Refresh PageForward(GraphsState& state);
Refresh GoToEnd(GraphsState& state);
// Pages of one day (86400 s / epoch length), at most the recording, at least one epoch.
Refresh ShowDay(GraphsState& state, std::uint32_t epochLength);
Refresh ShowAll(GraphsState& state);
Refresh StartAtCursor(GraphsState& state);

// Zoom about the cursor, which stays on its epoch when that is still on the page.
Refresh ZoomIn(GraphsState& state);
Refresh ZoomOut(GraphsState& state);
Refresh ToggleBarLine(GraphsState& state);

// Cursor moves; the cursor stays on the page (offsets 0 .. page length - 1).
Refresh CursorLeft(GraphsState& state);
Refresh CursorRight(GraphsState& state);
Refresh CursorRightFast(GraphsState& state);
Refresh JumpRight(GraphsState& state);
// Moves the cursor to the first epoch of a bin of the page (a click on a chart).
Refresh CursorToBin(GraphsState& state, int bin);

Refresh InsertMarker(GraphsState& state);
Refresh DeleteMarker(GraphsState& state);
Refresh ClearMarkers(GraphsState& state);
Refresh ZoomOnMarkers(GraphsState& state);

enum class SearchDirection { Back, Forward };
// Looks for the next event (a value of exactly 1.0) from the cursor in the event
// channel's values and starts the page there with the cursor on it; "Event not found"
// (caption "Warning") when there is none.
Refresh SearchForEvent(GraphsState& state, std::span<const float> eventValues, SearchDirection direction);

}  // namespace lt
