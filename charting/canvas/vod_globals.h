#pragma once
// Library-wide switches and defaults of the drawing canvas.

#include <functional>
#include <string>

#include "platform/graphics/colors.h"

namespace lt {

class TCustomVodGradient;
class TBitmap;
class TCanvas;

inline int DarkColorQuantity = 64;     // darkening of the lighter 3D sides
inline int DarkerColorQuantity = 128;  // darkening of the darker 3D sides
// When set, a one-pixel pen that is not solid becomes width 0 (the cosmetic pen that
// draws its dash pattern).
inline bool VodCheckPenWidth = false;
// Geometric (wide, capped) pens are available.
inline bool IsWindowsNT = true;
inline int VodFontAntiAlias = 4;  // quality of fonts made for rotated or zoomed text
inline int VodNumCylinderSides = 16;
inline int VodDefaultConePercent = 0;

// Rotates the unrotated fill in the bitmap by the gradient's angle; installed by the
// image-filter code, empty until then (rotated gradients are then left unrotated).
inline std::function<void(TCustomVodGradient& Gradient, TBitmap& Bitmap)> VodGradientRotate;

// Recolours the device context's own pen (a plain solid pen of one pixel that lives in
// every device context) and returns the colour it had; empty where the system has no
// such pen. Lets a series recolour one pen instead of making a pen per colour.
inline std::function<TColor(TCanvas* DC, TColor Color)> VodSetDCPenColor;

// The font the canvas's ResetState restores and new chart fonts start with.
const std::string& GetDefaultFontName();
int GetDefaultFontSize();
// Sets both from the library's texts (name and size in points); a Japanese user
// language turns "Arial" into the Japanese UI font and size 8 into 9.
void VodSetDefaultFont(const std::string& NameText, const std::string& SizeText, bool Japanese);
bool SystemLanguageIsJapanese();

}  // namespace lt
