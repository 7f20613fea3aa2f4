#pragma once
// ToolBar2 of the chart window: its buttons left to right with their hints, images,
// visibility and the command each runs. Hidden buttons keep their commands, which the
// keys reach.

#include <functional>
#include <optional>
#include <span>

#include "app/graphs/graphs_commands.h"

class QToolBar;

namespace lt {

struct GraphsToolButton {
  const char* name;
  const char* hint;
  int image;
  bool visible;
  bool enabled;
  std::optional<GraphsCommand> command;  // none: the button does nothing
  bool groupStart;                       // a separator goes before it
};

std::span<const GraphsToolButton> GraphsToolButtons();

// Adds the buttons as actions named after them; run is called with the command of the
// one pressed.
void AddGraphsToolButtons(QToolBar& toolBar, const std::function<void(GraphsCommand)>& run);

}  // namespace lt
