#pragma once
// The commands of the chart window's toolbar, event-search buttons and keys.

namespace lt {

enum class GraphsCommand {
  Beginning,
  PageBack,
  PageForward,
  End,
  ShowDay,
  ShowAll,
  StartAtCursor,
  ResetGraph,
  ZoomIn,
  ZoomOut,
  ToggleBarLine,
  CursorLeft,
  CursorRight,
  CursorRightFast,
  JumpLeft,  // has no action
  JumpRight,
  InsertMarker,
  DeleteMarker,
  ClearMarkers,
  ZoomOnMarkers,
  SearchBackForEvent,
  SearchForwardForEvent,
  SubtractTypeOffsets,  // Ctrl+Left: the offset subtraction of the channel commands
  Help,
};

}  // namespace lt
