#include "charting/panel/vod_zoom.h"

namespace lt {

TVodZoomBrush::TVodZoomBrush(TNotifyEvent OnChangeEvent) : TChartBrush(nullptr) {
  SetColor(clWhite);
  SetStyle(bsClear);
  OnChange = std::move(OnChangeEvent);
}

TVodZoomPen::TVodZoomPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetColor(clWhite);
  OnChange = std::move(OnChangeEvent);
}

TVodZoom::TVodZoom() = default;
TVodZoom::~TVodZoom() = default;

TVodZoomBrush& TVodZoom::Brush() {
  if (!FBrush) FBrush = std::make_unique<TVodZoomBrush>(nullptr);
  return *FBrush;
}

void TVodZoom::SetBrush(const TVodZoomBrush* Value) {
  if (!Value)
    FBrush.reset();
  else
    Brush().Assign(Value);
}

TVodZoomPen& TVodZoom::Pen() {
  if (!FPen) FPen = std::make_unique<TVodZoomPen>(nullptr);
  return *FPen;
}

void TVodZoom::SetPen(const TVodZoomPen* Value) {
  if (!Value)
    FPen.reset();
  else
    Pen().Assign(Value);
}

void TVodZoom::Assign(const TVodZoom& Source) {
  Allow = Source.Allow;
  Animated = Source.Animated;
  AnimatedSteps = Source.AnimatedSteps;
  SetBrush(Source.FBrush.get());
  Direction = Source.Direction;
  KeyShift = Source.KeyShift;
  MouseButton = Source.MouseButton;
  SetPen(Source.FPen.get());
}

}  // namespace lt
