#pragma once
// A softened picture of a panel: its drawing smoothed by the antialias filter.

#include <memory>

namespace lt {

class TBitmap;
class TCustomVodPanel;

// The panel drawn into a 24-bit bitmap of its client rectangle on its own colour, then
// softened (TSoftenFilter).
std::unique_ptr<TBitmap> VodAntiAlias(TCustomVodPanel& Panel);

}  // namespace lt
