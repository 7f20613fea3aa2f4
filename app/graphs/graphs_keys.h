#pragma once
// The chart window's keys: which command a key with its Shift and Ctrl state runs,
// and whether the window keeps the key from the focused control.

#include <optional>

#include "app/graphs/graphs_commands.h"

namespace lt {

// The keys the window acts on; the view maps its platform's key codes onto these.
enum class GraphsKey {
  PageUp,
  PageDown,
  End,
  Home,
  Left,
  Right,
  Insert,
  Delete,
  D,
  M,
  R,
  V,
  Z,
  KeypadPlus,
  KeypadMinus,
  F1,
  Other,
};

struct KeyAction {
  std::optional<GraphsCommand> command;  // nothing: the key does nothing
  bool consumed = false;                 // the window keeps the key
};

// Shift is tested before Ctrl; D, M, R, V and Z without Ctrl are consumed and do
// nothing; F1 opens the help and passes on.
KeyAction KeyActionFor(GraphsKey key, bool shift, bool ctrl);

}  // namespace lt
