/*
 * Reference-counted start-up and shut-down. Only the first VodProcsInitialization call sets the
 * palette, the field separator, the hand cursor and the reference date. Only the
 * VodProcsFinalization call that brings the count back to zero clears the palette, the separator
 * and the cursor.
 */
#include "charting/utils/vod_procs_unit.h"

#include "charting/utils/color_palette.h"
#include "charting/utils/hand_cursor.h"
#include "charting/utils/text_fields.h"
#include "platform/controls/custom_panel.h"

namespace lt {

// Constant-initialised, so the start-up may set it before any dynamic initialisation.
constinit TDateTime VodReferenceDate = 0;

namespace {

int UnitUsers = 0;

}  // namespace

void VodProcsInitialization() {
  if (UnitUsers++ != 0) return;
  SetDefaultColorPalette();
  VodFieldsSeparator = ";";
  RegisterScreenCursor(crVodHand, Qt::PointingHandCursor);
  VodReferenceDate = EncodeDate(1900, 1, 1);
}

void VodProcsFinalization() {
  if (--UnitUsers != 0) return;
  UnregisterScreenCursor(crVodHand);
  ColorPalette.clear();
  VodFieldsSeparator = {};
}

}  // namespace lt
