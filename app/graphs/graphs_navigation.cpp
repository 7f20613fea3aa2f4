/*
 * Changes the chart window's GraphsState for each move: the page start and length, the cursor
 * offset or epoch, and the two marker epochs. Page moves end in KeepPageInRecording and cursor
 * moves in SetCursorOffset. Zooms and the bar/line toggle first save the cursor as an epoch, and
 * return PagesAtCursor so the caller can put it back.
 */
#include "app/graphs/graphs_navigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui.h"

namespace lt {
namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;

// The page ends at the last epoch at the latest, and starts at epoch 0 at the earliest.
void KeepPageInRecording(GraphsState& state) {
  // With 1000 epochs and length 128, a start of 900 becomes 872. A page longer than the recording
  // then starts at 0.
  if (std::int64_t(state.pageStart) + state.pageLength >= state.epochs) state.pageStart = state.epochs - state.pageLength;
  state.pageStart = std::max(state.pageStart, 0);
}

// Moves the page start by delta, not below epoch 0 nor past the last page.
Refresh MovePage(GraphsState& state, std::int64_t delta) {
  state.pageStart = static_cast<std::int32_t>(std::clamp<std::int64_t>(state.pageStart + delta, 0, state.epochs));
  KeepPageInRecording(state);
  return Refresh::Pages;
}

// Centres the page of the (new) page length on the cursor's epoch.
Refresh CentreOnCursor(GraphsState& state) {
  // Uses the length the zoom has just set. From start 0, with 128 halved to 64 and cursor offset
  // 100, the start moves by 100 - 32 to 68.
  return MovePage(state, std::int64_t(state.cursorOffset) - state.pageLength / 2);
}

Refresh SetCursorOffset(GraphsState& state, std::int64_t offset) {
  state.cursorOffset = static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, 0, std::max(state.pageLength - 1, 0)));
  return Refresh::Cursor;
}

std::optional<std::int32_t> FindEvent(std::span<const float> values, std::int64_t from, std::int64_t to) {
  const std::int64_t step = from <= to ? 1 : -1;
  for (std::int64_t i = from; i != to + step; i += step)
    if (values[std::size_t(i)] == 1.0f) return static_cast<std::int32_t>(i);
  return std::nullopt;
}

}  // namespace

Refresh GoToBeginning(GraphsState& state) {
  state.pageStart = 0;
  return Refresh::Pages;
}

Refresh PageBack(GraphsState& state) { return MovePage(state, -std::int64_t(state.pageLength)); }

Refresh PageForward(GraphsState& state) { return MovePage(state, state.pageLength); }

Refresh GoToEnd(GraphsState& state) {
  state.pageStart = std::max(state.epochs - state.pageLength, 0);
  return Refresh::Pages;
}

Refresh ShowDay(GraphsState& state, std::uint32_t epochLength) {
  // An epoch length of 0 means the whole recording; 60 s epochs give pages of 1440 epochs.
  const std::int64_t day = epochLength ? kSecondsPerDay / epochLength : state.epochs;
  state.pageLength = static_cast<std::int32_t>(std::clamp<std::int64_t>(day, 1, std::max(state.epochs, 1)));
  state.pageStart = 0;
  return Refresh::Pages;
}

Refresh ShowAll(GraphsState& state) {
  state.pageStart = 0;
  state.pageLength = state.epochs;
  return Refresh::Pages;
}

Refresh StartAtCursor(GraphsState& state) { return MovePage(state, state.cursorOffset); }

Refresh ZoomIn(GraphsState& state) {
  CursorToAbsolute(state);
  if (state.pageLength > 2) state.pageLength /= 2;
  CentreOnCursor(state);
  return Refresh::PagesAtCursor;
}

Refresh ZoomOut(GraphsState& state) {
  CursorToAbsolute(state);
  // The doubled length is capped by the epochs left from the current start, before centring: at
  // start 900 of 1000, a length of 64 grows only to 100.
  state.pageLength = static_cast<std::int32_t>(
      std::min<std::int64_t>(2 * std::int64_t(state.pageLength), std::int64_t(state.epochs) - state.pageStart));
  CentreOnCursor(state);
  return Refresh::PagesAtCursor;
}

Refresh ToggleBarLine(GraphsState& state) {
  CursorToAbsolute(state);
  state.barMode = !state.barMode;
  return Refresh::PagesAtCursor;
}

Refresh CursorLeft(GraphsState& state) { return SetCursorOffset(state, std::int64_t(state.cursorOffset) - 1); }

Refresh CursorRight(GraphsState& state) { return SetCursorOffset(state, std::int64_t(state.cursorOffset) + 1); }

// On a 128-epoch page the cursor stays put past offset 115. Otherwise it steps a tenth of the
// page, e.g. from 100 to 112.
Refresh CursorRightFast(GraphsState& state) {
  // Rounded half to even, as the recorder programs always rounded.
  if (std::nearbyint(0.9 * state.pageLength) < state.cursorOffset) return Refresh::Cursor;
  return SetCursorOffset(state, std::int64_t(state.cursorOffset) + state.pageLength / 10);
}

Refresh JumpRight(GraphsState& state) {
  const int next = state.bins.BinOfOffset(state.cursorOffset) + 1;
  // From the last bin this reads edges[pointsPerPage], and SetCursorOffset clamps the result onto
  // the page.
  return SetCursorOffset(state, state.bins.edges[static_cast<std::size_t>(std::clamp(next, 0, state.bins.pointsPerPage))]);
}

Refresh CursorToBin(GraphsState& state, int bin) {
  if (bin < 0 || bin >= state.bins.pointsPerPage) return Refresh::None;
  return SetCursorOffset(state, state.bins.edges[static_cast<std::size_t>(bin)]);
}

Refresh InsertMarker(GraphsState& state) {
  const std::int32_t e = CursorEpochOnPage(state);
  auto& [first, second] = state.markerEpochs;
  // Fills the first free marker and never puts both on one epoch; when both are set nothing
  // changes.
  if (first == kNoMarker && e != second) {
    first = e;
  } else if (second == kNoMarker && e != first) {
    second = e;
  }
  return Refresh::Markers;
}

Refresh DeleteMarker(GraphsState& state) {
  const std::int32_t e = CursorEpochOnPage(state);
  auto& [first, second] = state.markerEpochs;
  if (e == second) {
    second = kNoMarker;
  } else if (e == first) {
    first = kNoMarker;
  }
  return Refresh::Markers;
}

Refresh ClearMarkers(GraphsState& state) {
  state.markerEpochs = {kNoMarker, kNoMarker};
  return Refresh::Markers;
}

Refresh ZoomOnMarkers(GraphsState& state) {
  const auto [first, second] = state.markerEpochs;
  // Markers 300 and 100 give start 100 and length 200, which leaves epoch 300 just past the page.
  // The markers are cleared either way.
  if (first != kNoMarker && second != kNoMarker && first != second) {
    state.pageStart = std::min(first, second);
    state.pageLength = std::abs(first - second);
  }
  ClearMarkers(state);
  return Refresh::Pages;
}

Refresh SearchForEvent(GraphsState& state, std::span<const float> eventValues, SearchDirection direction) {
  // Only epochs present in both the values and the recording are searched; last is -1 when either
  // is empty.
  const std::int64_t last = std::min<std::int64_t>(std::int64_t(eventValues.size()), state.epochs) - 1;
  const std::int64_t e = CursorEpochOnPage(state);
  std::optional<std::int32_t> found;
  if (direction == SearchDirection::Forward) {
    if (e + 1 <= last) found = FindEvent(eventValues, e + 1, last);
  } else if (last >= 0) {
    // A backward search starts one before the cursor, at epoch 0 itself when the cursor is there,
    // or at last when the cursor is beyond it.
    found = FindEvent(eventValues, std::min(e == 0 ? 0 : e - 1, last), 0);
  }
  if (!found) {
    MessageBox("Event not found", "Warning");
    KeepPageInRecording(state);
    return Refresh::Pages;
  }
  state.pageStart = *found;
  state.cursorEpoch = *found;
  // Near the end the start is pulled back, and PagesAtCursor still puts the cursor on the found
  // epoch.
  KeepPageInRecording(state);
  return Refresh::PagesAtCursor;
}

}  // namespace lt
