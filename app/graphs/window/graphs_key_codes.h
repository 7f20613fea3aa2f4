#pragma once
// Which of the chart window's keys a Qt key press is.

#include <Qt>

#include "app/graphs/graphs_keys.h"

namespace lt {

// The keypad's plus and minus are told from the main keyboard's by the keypad modifier.
GraphsKey GraphsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace lt
