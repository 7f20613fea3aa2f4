/*
 * Places a filtered picture behind a panel area. Each setter stores only a real change and then
 * reports it through Changed. Draw chooses the placement from the mode and the depth. Stretch mode
 * draws at once, while the other modes may clip to the area first and remove that clip at the end.
 */
#include "charting/panel/back_image.h"

#include "charting/core/store.h"
#include "charting/panel/custom_vod_panel_extended.h"
#include "platform/classes/properties.h"

namespace lt {

void TBackImage::SetInside(bool Value) {
  if (StoreIfChanged(FInside, Value)) Changed();
}

void TBackImage::SetLeft(int Value) {
  if (StoreIfChanged(FLeft, Value)) Changed();
}

void TBackImage::SetMode(TVodBackImageMode Value) {
  if (StoreIfChanged(FMode, Value)) Changed();
}

void TBackImage::SetTop(int Value) {
  if (StoreIfChanged(FTop, Value)) Changed();
}

void TBackImage::Assign(const TPersistent* Source) {
  if (const auto* image = dynamic_cast<const TBackImage*>(Source)) {
    // The placement fields are copied directly, without calling Changed, before the picture part
    // is assigned.
    FInside = image->FInside;
    FLeft = image->FLeft;
    FMode = image->FMode;
    FTop = image->FTop;
  }
  TVodPicture::Assign(Source);
}

void TBackImage::GetProperties(TPropList& List) {
  TVodPicture::GetProperties(List);
  List.Boolean("Inside", [this] { return FInside; }, [this](bool v) { SetInside(v); }, false);
  List.Integer("Left", [this] { return FLeft; }, [this](int v) { SetLeft(v); }, 0);
  List.Enumeration<TVodBackImageMode>("Mode", {"pbmStretch", "pbmTile", "pbmCenter", "pbmCustom"},
                                      [this] { return FMode; }, [this](TVodBackImageMode v) { SetMode(v); },
                                      pbmStretch);
  List.Integer("Top", [this] { return FTop; }, [this](int v) { SetTop(v); }, 0);
}

void TBackImage::Draw(TCustomVodPanel& Panel, const TRect& Rect, int Z) {
  const TGraphic* graphic = Filtered();
  if (!graphic) return;
  TCanvas3D& canvas = Panel.Canvas();
  const bool orthogonal = Panel.View3DOptions().Orthogonal();
  TRect r = Rect;
  // Projects the rectangle to depth Z; without a 3D view the top also moves down one pixel.
  auto project = [&] {
    r = canvas.CalcRect3D(r, Z);
    if (!Panel.View3D()) ++r.Top;
  };

  if (FMode == pbmStretch) {
    // Z below 1 draws flat. A deeper non-orthogonal view stretches the picture onto the plane at
    // Z. An orthogonal view projects the rectangle first and then draws flat.
    if (Z < 1) {
      canvas.StretchDraw(r, graphic);
    } else if (!orthogonal) {
      canvas.StretchDraw(r, graphic, Z, cpZ);
    } else {
      project();
      canvas.StretchDraw(r, graphic);
    }
    return;
  }

  const bool clipped = Panel.CanClip();
  if (clipped) {
    if (Z == 0)
      canvas.ClipRectangle(r);
    else
      canvas.ClipCube(r, 0, Panel.Width3D);
  }
  if (Z > 0 && orthogonal) project();
  const int w = r.Width();
  const int h = r.Height();
  const int gw = graphic->Width();
  const int gh = graphic->Height();
  if (FMode == pbmTile) {
    // Zero-sized graphics are skipped because the loops below would never advance. Example: an
    // area 250 wide and a graphic 100 wide give columns at 0, 100 and 200, and the last one
    // overhangs by 50.
    if (gw > 0 && gh > 0) {
      for (int y = 0; y < h; y += gh)
        for (int x = 0; x < w; x += gw) {
          const int cellLeft = r.Left + x;
          const int cellTop = r.Top + y;
          if (Z > 0 && !orthogonal)
            canvas.StretchDraw({cellLeft, cellTop, cellLeft + gw, cellTop + gh}, graphic, Z, cpZ);
          else
            canvas.Draw(cellLeft, cellTop, graphic);
        }
    }
  } else {
    // Extended panels fill the area first, so the parts a centred or custom picture leaves
    // uncovered get the panel fill.
    if (auto* extended = dynamic_cast<TCustomVodPanelExtended*>(&Panel)) extended->FillPanelRect(r);
    if (FMode == pbmCustom) {
      r.Left += FLeft;
      r.Top += FTop;
      r.Right = r.Left + gw;
      r.Bottom = r.Top + gh;
    } else {
      // Example: an area 301 wide and a graphic 100 wide give dx 100 and a rectangle 101 wide. A
      // graphic larger than the area gives a negative offset.
      const int dx = (w - gw) / 2;
      const int dy = (h - gh) / 2;
      r = {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
    }
    if (Z < 1 || orthogonal)
      canvas.Draw(r.Left, r.Top, graphic);
    else
      canvas.StretchDraw(r, graphic, Z, cpZ);
  }
  // The clip is removed only when one was set; the stretch branch returned before any clip was
  // made.
  if (clipped) canvas.UnClipRectangle();
}

}  // namespace lt
