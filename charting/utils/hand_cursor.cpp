/*
 * A static object registers the hand cursor during static initialisation and unregisters it during
 * static destruction.
 */
#include "charting/utils/hand_cursor.h"

#include "platform/controls/custom_panel.h"

namespace lt {

namespace {

struct HandCursorUnit {
  HandCursorUnit() { RegisterScreenCursor(crVodHand, Qt::PointingHandCursor); }
  ~HandCursorUnit() { UnregisterScreenCursor(crVodHand); }
} const TheHandCursorUnit;

}  // namespace

}  // namespace lt
