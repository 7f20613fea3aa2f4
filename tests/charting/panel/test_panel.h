#pragma once
// A panel for tests: counts its drawings and repaint requests, exposes the protected
// mouse entry points, and can draw through a recording canvas onto its surface.

#include <functional>

#include "charting/panel/custom_vod_panel_extended.h"
#include "charting/support/recording_canvas.h"

namespace lt::test {

class TestPanel : public TCustomVodPanelExtended {
public:
  explicit TestPanel(TComponent* AOwner = nullptr) : TCustomVodPanelExtended(AOwner) {}

  int Draws = 0;
  int Invalidations = 0;
  TRect LastBounds{};
  std::function<void(const TRect&)> OnInternalDraw;

  void InternalDraw(const TRect& R) override {
    ++Draws;
    LastBounds = R;
    if (OnInternalDraw) OnInternalDraw(R);
  }
  void Invalidate() override {
    if (AutoRepaint) ++Invalidations;
    TCustomVodPanelExtended::Invalidate();
  }

  using TCustomVodPanelExtended::CMMouseLeave;
  using TCustomVodPanelExtended::DblClick;
  using TCustomVodPanelExtended::MouseDown;
  using TCustomVodPanelExtended::MouseMove;
  using TCustomVodPanelExtended::MouseUp;
  using TCustomVodPanelExtended::Paint;

  // Installs a recording canvas that draws onto its own surface; returns it.
  RecordingCanvas& Record(int Width = 400, int Height = 300) {
    auto canvas = std::make_unique<RecordingCanvas>(Width, Height);
    RecordingCanvas& result = *canvas;
    SetInternalCanvas(std::move(canvas));
    result.SetCanvas(&result.Surface().Canvas());
    result.Clear();
    return result;
  }
};

}  // namespace lt::test
