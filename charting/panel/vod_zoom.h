#pragma once
// The settings of mouse zooming that the chart control reads, and the rectangle being
// dragged. The pen and brush of the zoom rectangle are made on first use.

#include <memory>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/panel/vod_events.h"

namespace lt {

enum TVodZoomDirection { tzdHorizontal, tzdVertical, tzdBoth };

// White and clear.
class TVodZoomBrush : public TChartBrush {
public:
  explicit TVodZoomBrush(TNotifyEvent OnChangeEvent);
};

// White; the colour is stored only when it differs from white.
class TVodZoomPen : public TChartPen {
public:
  explicit TVodZoomPen(TNotifyEvent OnChangeEvent);
  bool IsColorStored() const { return Color() != clWhite; }
};

class TVodZoom : public TZoomPanning {
public:
  TVodZoom();
  ~TVodZoom() override;

  bool Allow = true;
  bool Animated = false;
  int AnimatedSteps = 8;
  TVodZoomDirection Direction = tzdBoth;
  TShiftState KeyShift = 0;
  int MinimumPixels = 16;
  TMouseButton MouseButton = mbLeft;
  bool UpLeftZooms = false;

  TVodZoomBrush& Brush();
  TVodZoomBrush* BrushIfAny() const { return FBrush.get(); }
  // None frees the brush, else the brush takes a copy.
  void SetBrush(const TVodZoomBrush* Value);
  TVodZoomPen& Pen();
  TVodZoomPen* PenIfAny() const { return FPen.get(); }
  void SetPen(const TVodZoomPen* Value);

  // Copies the settings of another zoom except MinimumPixels and UpLeftZooms.
  void Assign(const TPersistent* Source) override;
  void GetProperties(TPropList& List) override;

private:
  std::unique_ptr<TVodZoomBrush> FBrush;
  std::unique_ptr<TVodZoomPen> FPen;
};

}  // namespace lt
