/*
 * Turns a Qt key code and its modifiers into the chart window's GraphsKey. Navigation, edit,
 * letter and F1 keys each get their own value. Plus and minus count only with the keypad modifier,
 * and every other key is Other.
 */
#include "app/graphs/window/graphs_key_codes.h"

namespace lt {

GraphsKey GraphsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Qt sets the keypad modifier for keys from the numeric keypad, so plus and minus on the main
  // keyboard fall through to Other.
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  switch (qtKey) {
    case Qt::Key_PageUp: return GraphsKey::PageUp;
    case Qt::Key_PageDown: return GraphsKey::PageDown;
    case Qt::Key_End: return GraphsKey::End;
    case Qt::Key_Home: return GraphsKey::Home;
    case Qt::Key_Left: return GraphsKey::Left;
    case Qt::Key_Right: return GraphsKey::Right;
    case Qt::Key_Insert: return GraphsKey::Insert;
    case Qt::Key_Delete: return GraphsKey::Delete;
    case Qt::Key_D: return GraphsKey::D;
    case Qt::Key_M: return GraphsKey::M;
    case Qt::Key_R: return GraphsKey::R;
    case Qt::Key_V: return GraphsKey::V;
    case Qt::Key_Z: return GraphsKey::Z;
    case Qt::Key_Plus: return keypad ? GraphsKey::KeypadPlus : GraphsKey::Other;
    case Qt::Key_Minus: return keypad ? GraphsKey::KeypadMinus : GraphsKey::Other;
    case Qt::Key_F1: return GraphsKey::F1;
    default: return GraphsKey::Other;
  }
}

}  // namespace lt
