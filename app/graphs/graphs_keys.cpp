/*
 * Maps a key and its modifier state onto a chart-window command and tells whether the window keeps
 * the key. No state is kept; GraphsModel::KeyDown runs the command and returns the flag.
 */
#include "app/graphs/graphs_keys.h"

namespace lt {
namespace {

KeyAction Consumed(std::optional<GraphsCommand> command) { return {command, true}; }

std::optional<GraphsCommand> WithCtrl(bool ctrl, GraphsCommand command) {
  return ctrl ? std::optional<GraphsCommand>(command) : std::nullopt;
}

}  // namespace

KeyAction KeyActionFor(GraphsKey key, bool shift, bool ctrl) {
  using C = GraphsCommand;
  switch (key) {
    case GraphsKey::PageUp: return Consumed(C::PageBack);
    case GraphsKey::PageDown: return Consumed(C::PageForward);
    case GraphsKey::End: return Consumed(C::End);
    case GraphsKey::Home: return Consumed(C::Beginning);
    // Shift wins over Ctrl, so Shift+Ctrl+Left gives JumpLeft, which the model ignores.
    case GraphsKey::Left: return Consumed(shift ? C::JumpLeft : ctrl ? C::SubtractTypeOffsets : C::CursorLeft);
    case GraphsKey::Right: return Consumed(shift ? C::JumpRight : ctrl ? C::CursorRightFast : C::CursorRight);
    case GraphsKey::Insert: return Consumed(C::InsertMarker);
    case GraphsKey::Delete: return Consumed(C::DeleteMarker);
    case GraphsKey::D: return Consumed(WithCtrl(ctrl, C::ShowDay));
    case GraphsKey::M: return Consumed(WithCtrl(ctrl, C::ClearMarkers));
    case GraphsKey::R: return Consumed(WithCtrl(ctrl, C::ResetGraph));
    case GraphsKey::V: return Consumed(WithCtrl(ctrl, C::ShowAll));
    case GraphsKey::Z: return Consumed(WithCtrl(ctrl, C::ZoomOnMarkers));
    case GraphsKey::KeypadPlus: return Consumed(C::ZoomIn);
    case GraphsKey::KeypadMinus: return Consumed(C::ZoomOut);
    // F1 runs Help but is not consumed, so the focused control still receives it.
    case GraphsKey::F1: return {C::Help, false};
    case GraphsKey::Other: break;
  }
  // Any other key gives no command and is not consumed.
  return {};
}

}  // namespace lt
