#include "platform/graphics/colors.h"

#include <array>

namespace lt {

TColor GetSysColor(int Index) {
  // One fixed scheme, so drawings look the same on every machine and in every test.
  static constexpr std::array<TColor, 31> table = {
      RGB(200, 200, 200),  // scroll bar
      RGB(0, 0, 0),        // desktop background
      RGB(153, 180, 209),  // active caption
      RGB(191, 205, 219),  // inactive caption
      RGB(240, 240, 240),  // menu
      RGB(255, 255, 255),  // window
      RGB(100, 100, 100),  // window frame
      RGB(0, 0, 0),        // menu text
      RGB(0, 0, 0),        // window text
      RGB(0, 0, 0),        // caption text
      RGB(180, 180, 180),  // active border
      RGB(244, 247, 252),  // inactive border
      RGB(171, 171, 171),  // application work space
      RGB(51, 153, 255),   // highlight
      RGB(255, 255, 255),  // highlight text
      RGB(240, 240, 240),  // button face
      RGB(160, 160, 160),  // button shadow
      RGB(109, 109, 109),  // grey text
      RGB(0, 0, 0),        // button text
      RGB(67, 78, 84),     // inactive caption text
      RGB(255, 255, 255),  // button highlight
      RGB(105, 105, 105),  // 3D dark shadow
      RGB(227, 227, 227),  // 3D light
      RGB(0, 0, 0),        // info text
      RGB(255, 255, 225),  // info background
      RGB(181, 181, 181),  // (unused index 25)
      RGB(0, 102, 204),    // hot light
      RGB(185, 209, 234),  // gradient active caption
      RGB(215, 228, 242),  // gradient inactive caption
      RGB(51, 153, 255),   // menu highlight
      RGB(240, 240, 240),  // menu bar
  };
  if (Index < 0 || Index >= static_cast<int>(table.size())) return clBlack;
  return table[static_cast<std::size_t>(Index)];
}

}  // namespace lt
