#pragma once
// The chart canvas as the engine's text metrics: sizes of text in the canvas's current
// font, for the panel to hand to its axes and series.

#include "charting/engine/text_metrics.h"

namespace lt {

class TVodCanvas;

class TCanvasTextMetrics : public ITextMetrics {
public:
  explicit TCanvasTextMetrics(TVodCanvas& Canvas) : FCanvas(Canvas) {}
  int TextWidth(const std::string& Text) override;
  int GetFontHeight() override;

private:
  TVodCanvas& FCanvas;
};

}  // namespace lt
