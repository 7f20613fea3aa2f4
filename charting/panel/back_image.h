#pragma once
// The picture behind a panel or a framed shape: stretched, tiled, centred or placed at
// a custom position, on the front plane or at a depth of the 3D box.

#include "charting/filters/vod_picture.h"
#include "platform/graphics/types.h"

namespace lt {

class TCustomVodPanel;

enum TVodBackImageMode { pbmStretch, pbmTile, pbmCenter, pbmCustom };

class TBackImage : public TVodPicture {
public:
  bool Inside() const { return FInside; }
  void SetInside(bool Value);
  int Left() const { return FLeft; }
  void SetLeft(int Value);
  TVodBackImageMode Mode() const { return FMode; }
  void SetMode(TVodBackImageMode Value);
  int Top() const { return FTop; }
  void SetTop(int Value);

  // A graphic with a size to draw.
  bool HasGraphic() const { return Graphic() != nullptr; }

  // Copies the four placement values of another back image, then the picture.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

  // Draws the (filtered) picture into R at depth Z on Panel's canvas.
  void Draw(TCustomVodPanel& Panel, const TRect& R, int Z);

private:
  bool FInside = false;
  int FLeft = 0;
  TVodBackImageMode FMode = pbmStretch;
  int FTop = 0;
};

}  // namespace lt
