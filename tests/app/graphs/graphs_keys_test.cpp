/*
 * Checks the keyboard table of the chart window: each case gives a key, the Shift and Ctrl states,
 * and the command and consumed flag that KeyActionFor must return for them. One parameterised test
 * runs every row, so adding a key binding means adding one KeyCase to the list at the end.
 */
#include <gtest/gtest.h>

#include "app/graphs/graphs_keys.h"

namespace lt {
namespace {

// One row of the table; command is empty where the key maps to nothing, and consumed says whether
// the key stops there or passes on to the window.
struct KeyCase {
  GraphsKey key;
  bool shift;
  bool ctrl;
  std::optional<GraphsCommand> command;
  bool consumed;
};

class GraphsKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Both fields are compared, so a key that maps to the right command but is wrongly passed on, or
// wrongly swallowed, still fails.
TEST_P(GraphsKeyTable, MapsKeyAndModifiersToACommand) {
  const KeyCase c = GetParam();
  const KeyAction action = KeyActionFor(c.key, c.shift, c.ctrl);
  EXPECT_EQ(action.command, c.command);
  EXPECT_EQ(action.consumed, c.consumed);
}

using K = GraphsKey;
using C = GraphsCommand;

// Shift wins over Ctrl on Left and Right, letters need Ctrl to give a command but are swallowed
// without it, and F1 gives Help yet is not consumed, so the key still passes on.
INSTANTIATE_TEST_SUITE_P(
    Keys, GraphsKeyTable,
    ::testing::Values(KeyCase{K::PageUp, false, false, C::PageBack, true},
                      KeyCase{K::PageDown, false, false, C::PageForward, true},
                      KeyCase{K::End, false, false, C::End, true}, KeyCase{K::Home, false, false, C::Beginning, true},
                      KeyCase{K::Left, false, false, C::CursorLeft, true},
                      KeyCase{K::Left, true, false, C::JumpLeft, true},
                      KeyCase{K::Left, false, true, C::SubtractTypeOffsets, true},
                      KeyCase{K::Left, true, true, C::JumpLeft, true},  // Shift before Ctrl
                      KeyCase{K::Right, false, false, C::CursorRight, true},
                      KeyCase{K::Right, true, false, C::JumpRight, true},
                      KeyCase{K::Right, false, true, C::CursorRightFast, true},
                      KeyCase{K::Right, true, true, C::JumpRight, true},
                      KeyCase{K::Insert, false, false, C::InsertMarker, true},
                      KeyCase{K::Delete, false, false, C::DeleteMarker, true},
                      KeyCase{K::D, false, true, C::ShowDay, true}, KeyCase{K::M, false, true, C::ClearMarkers, true},
                      KeyCase{K::R, false, true, C::ResetGraph, true}, KeyCase{K::V, false, true, C::ShowAll, true},
                      KeyCase{K::Z, false, true, C::ZoomOnMarkers, true},
                      KeyCase{K::D, false, false, std::nullopt, true},  // letters without Ctrl: swallowed
                      KeyCase{K::Z, true, false, std::nullopt, true},
                      KeyCase{K::KeypadPlus, false, false, C::ZoomIn, true},
                      KeyCase{K::KeypadMinus, false, false, C::ZoomOut, true},
                      KeyCase{K::F1, false, false, C::Help, false},
                      KeyCase{K::Other, false, true, std::nullopt, false}));

}  // namespace
}  // namespace lt
