#pragma once
// The hand cursor the library shows over what can be clicked or dragged: screen cursor
// 2020, registered with the platform by the panel utilities' start-up and removed by their
// shut-down.

#include "charting/utils/vod_procs_unit.h"
#include "platform/controls/control_types.h"

namespace lt {

inline constexpr TCursor crVodHand = 2020;

}  // namespace lt
