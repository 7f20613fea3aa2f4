#pragma once
// Value types shared by the whole charting library.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/graphics/types.h"

namespace lt {

// A point of the 3D chart box: X, Y pixels of the chart rectangle, Z depth in pixels
// from the front.
struct TPoint3D {
  int X = 0;
  int Y = 0;
  int Z = 0;
  friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

// Transparency in percent, 0 (opaque) to 100.
using TVodTransparency = int;

using TPointArray = std::vector<TPoint>;
using TFourPoints = std::array<TPoint, 4>;

// One pixel of a 24-bit bitmap row, in memory order.
struct TRGB {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  friend bool operator==(const TRGB&, const TRGB&) = default;
};
using TRGBArray = std::vector<TRGB>;

// Background of text and hatches; the last two equal the GDI modes TRANSPARENT, OPAQUE.
enum TCanvasBackMode { cbmNone = 0, cbmTransparent = 1, cbmOpaque = 2 };

enum TPenEndStyle { esRound, esSquare, esFlat };

// Units of panel margins and axis positions.
enum TVodUnits { muPercent, muPixels };

enum TGradientDirection {
  gdTopBottom,
  gdBottomTop,
  gdLeftRight,
  gdRightLeft,
  gdFromCenter,
  gdFromTopLeft,
  gdFromBottomLeft,
  gdRadial,
  gdDiagonalUp,
  gdDiagonalDown,
};

enum TCanvas3DPlane { cpX, cpY, cpZ };

enum TVodCanvasSurfaceStyle { tcsSolid, tcsWire, tcsDot };

}  // namespace lt
