#pragma once
// The hand cursor the library shows over what can be clicked or dragged: screen cursor
// 2020, registered with the platform when the program starts and removed at its end
// (with the colour palette's start-up).

#include "platform/controls/control_types.h"

namespace lt {

inline constexpr TCursor crVodHand = 2020;

}  // namespace lt
