#pragma once
// Transparent drawing: the pixels under a rectangle are saved before the drawing and
// mixed back afterwards by a transparency percentage.

#include <memory>

#include "charting/core/vod_types.h"
#include "platform/graphics/bitmap.h"

namespace lt {

class TVodCanvas;

class TVodBlend {
public:
  TVodBlend(TVodCanvas* Canvas, const TRect& R);
  ~TVodBlend();
  TVodBlend(const TVodBlend&) = delete;
  TVodBlend& operator=(const TVodBlend&) = delete;

  // Saves the canvas pixels under R (oriented, cut at 0 and at the canvas's size, at
  // least 1 x 1). A canvas without readable pixels (a printer) saves nothing and the
  // drawing stays opaque.
  void SetRectangle(const TRect& R);
  // Mixes the saved pixels back: the drawing keeps (100 - Transparency) % of its colour.
  void DoBlend(TVodTransparency Transparency);
  bool Valid() const { return FValid; }
  // The saved pixels (none when nothing could be saved); changing them changes what
  // DoBlend mixes back.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  const TRect& Rect() const { return FRect; }

private:
  std::unique_ptr<TBitmap> FBitmap;
  TVodCanvas* FCanvas;
  TRect FRect;
  bool FValid = false;
};

// Mixes Bitmap (the saved background) into Back at Point: with a = 100 - Round(Percent)
// every channel becomes Back + (Bitmap - Back) * a / 100, truncated toward zero.
void VodBlendBitmaps(double Percent, const TBitmap& Bitmap, TBitmap& Back, TPoint Point);

}  // namespace lt
