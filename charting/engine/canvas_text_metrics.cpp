/*
 * Forwards text width and font height queries to the wrapped canvas, which must outlive this
 * object.
 */
#include "charting/engine/canvas_text_metrics.h"

#include "charting/canvas/vod_canvas.h"

namespace lt {

int TCanvasTextMetrics::TextWidth(const std::string& Text) { return FCanvas.TextWidth(Text); }

int TCanvasTextMetrics::GetFontHeight() { return FCanvas.GetFontHeight(); }

}  // namespace lt
