/*
 * Renders a panel into a new bitmap of its rectangle over its own colour, then runs the soften
 * filter over that bitmap.
 */
#include "charting/panel/anti_alias.h"

#include "charting/filters/convolve_filters.h"
#include "charting/panel/custom_vod_panel.h"
#include "platform/graphics/bitmap.h"

namespace lt {

std::unique_ptr<TBitmap> VodAntiAlias(TCustomVodPanel& Panel) {
  std::unique_ptr<TBitmap> bitmap = Panel.VodCreateBitmap(Panel.Color(), Panel.GetRectangle());
  TVodFilter::ApplyTo(FilterClassOf<TSoftenFilter>(), *bitmap);
  return bitmap;
}

}  // namespace lt
