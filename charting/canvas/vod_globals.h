#pragma once
// Library-wide switches and defaults of the drawing canvas.

#include <functional>
#include <string>

namespace lt {

class TCustomVodGradient;
class TBitmap;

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

// The font the canvas's ResetState restores and new chart fonts start with.
const std::string& GetDefaultFontName();
int GetDefaultFontSize();
// Sets both from the library's texts (name and size in points); a Japanese user
// language turns "Arial" into the Japanese UI font and size 8 into 9.
void VodSetDefaultFont(const std::string& NameText, const std::string& SizeText, bool Japanese);
bool SystemLanguageIsJapanese();

}  // namespace lt
