/*
 * Passes controls and texts to the installed translation hooks; an unset hook leaves them as they
 * are.
 */
#include "charting/utils/vod_translate.h"

namespace lt {

void VodTranslateControl(TComponent* Control, const std::vector<TComponent*>& Skip) {
  if (VodTranslateHook) VodTranslateHook(Control, Skip);
}

std::string VodTranslateString(std::string Text) {
  if (VodTranslateStringHook) VodTranslateStringHook(Text);
  return Text;
}

}  // namespace lt
