/*
 * A change of the picture or of a switch schedules a repaint; DestRect places the picture from its
 * size, the control's size and the switches, and each paint binds a fresh canvas to a painter and
 * stretches the graphic into that rectangle.
 */
#include "platform/controls/image.h"

#include <QPainter>

#include "platform/graphics/canvas.h"

namespace lt {

TImage::TImage(TComponent* AOwner) : QWidget(nullptr), TComponent(AOwner) {
  FPicture.OnChange = [this](TObject*) { update(); };
}

TImage::~TImage() { Destroying(); }

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  update();
}

void TImage::SetProportional(bool Value) {
  if (FProportional == Value) return;
  FProportional = Value;
  update();
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  update();
}

TRect TImage::DestRect() const {
  int w = FPicture.Width(), h = FPicture.Height();
  const int cw = width(), ch = height();
  // Scales under Stretch, or under Proportional only when the picture is larger than the control;
  // otherwise the picture keeps its size.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      // For example, 200x100 in a 100x100 control with Proportional: aspect 2, so w = 100 and h =
      // 50, which fits; Center then moves it down by 25.
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r{0, 0, w, h};
  if (FCenter) {
    const int dx = (cw - w) / 2, dy = (ch - h) / 2;
    r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
  }
  return r;
}

void TImage::Paint(TCanvas& Canvas) {
  if (const TGraphic* graphic = FPicture.Graphic()) Canvas.StretchDraw(DestRect(), *graphic);
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas;
  canvas.SetPainter(&painter, {width(), height()});
  Paint(canvas);
  canvas.ReleaseTarget();
}

}  // namespace lt
