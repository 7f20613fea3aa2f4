/*
 * A push button whose clicks go through the virtual Click and whose paint adds a symbol drawn by
 * the virtual DrawSymbol. The colour button draws its colour as that symbol and edits it with the
 * colour dialog. When a property is linked, it reads and writes that property.
 */
#include "charting/controls/vod_button.h"

#include <QPainter>

#include "charting/canvas/vod_canvas3d.h"
#include "charting/controls/edit_color.h"
#include "platform/graphics/canvas.h"

namespace lt {

TVodButton::TVodButton(TComponent* AOwner) : QPushButton(nullptr), TComponent(AOwner) {
  resize(75, 25);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TVodButton::~TVodButton() { Destroying(); }

void TVodButton::LinkProperty(TPersistent* Instance, const std::string& PropName) {
  FInstance = Instance;
  FProperty.reset();
  // A null Instance clears the link without a repaint.
  if (!Instance) return;
  TPropInfo info;
  if (!PropName.empty() && GetPropInfo(*Instance, PropName, info)) FProperty = std::move(info);
  update();
}

TRect TVodButton::SymbolRectangle() const {
  const int w = width(), h = height(), q = h / 4;
  // A 75 by 25 button gives q = 6 and the symbol rectangle {56, 7, 69, 19}.
  return {w - 19, h - 3 * q, w - 6, h - q};
}

void TVodButton::DrawSymbol(TVodCanvas&) {}

void TVodButton::Click() {
  if (OnClick) OnClick(this);
}

void TVodButton::paintEvent(QPaintEvent* Event) {
  QPushButton::paintEvent(Event);
  QPainter painter(this);
  TCanvas canvas;
  canvas.SetPainter(&painter, {width(), height()});
  {
    TVodCanvas3D symbol;
    symbol.SetUseBuffer(false);
    symbol.SetCanvas(&canvas);
    DrawSymbol(symbol);
  }
  canvas.ReleaseTarget();
}

// ---- TButtonColor ----

TColor TButtonColor::GetSymbolColor() const {
  // OnGetColor comes first, then the linked property's getter, then the stored FColor.
  if (OnGetColor) return OnGetColor();
  if (FProperty && FProperty->GetOrd) return ColorToRGB(static_cast<TColor>(FProperty->GetOrd()));
  return FColor;
}

void TButtonColor::SetSymbolColor(TColor Color) {
  if (FProperty && FProperty->SetOrd)
    FProperty->SetOrd(Color);
  else
    FColor = Color;
}

void TButtonColor::DrawSymbol(TVodCanvas& Canvas) {
  const TColor color = GetSymbolColor();
  Canvas.CanvasBrush->SetColor(color);
  if (color == clNone) return;
  if (!isEnabled()) Canvas.CanvasPen->SetStyle(psClear);
  Canvas.Rectangle(SymbolRectangle());
}

void TButtonColor::Click() {
  TColor color = GetSymbolColor();
  // Only a different colour is stored and repainted; OnClick fires either way.
  if (EditColorDialog(this, color)) {
    SetSymbolColor(color);
    update();
  }
  TVodButton::Click();
}

}  // namespace lt
