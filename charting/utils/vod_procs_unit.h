#pragma once
// The start-up and shut-down of the panel utilities. Start-up installs the default colour
// palette and the fields separator ";", registers the hand cursor and sets the reference
// date; shut-down takes the cursor away and clears the palette and the separator. The
// palette's and the text fields' headers bring this one along, so every program that uses
// them runs the start-up before main and the shut-down after it.

#include "charting/core/vod_unit.h"
#include "charting/utils/date_time.h"

namespace lt {

// 1 January 1900 once the unit has started.
extern TDateTime VodReferenceDate;

// Only the first start-up and the last shut-down of nested users do the work.
void VodProcsInitialization();
void VodProcsFinalization();

inline const TVodUnit<VodProcsInitialization, VodProcsFinalization> TheVodProcsUnit;

}  // namespace lt
