/*
 * Checks that the canvas-backed metrics report the recording canvas's own text widths and font
 * height, and that \r-separated text measures as its widest line while setting the line count.
 */
#include <gtest/gtest.h>

#include "charting/engine/canvas_text_metrics.h"
#include "charting/support/recording_canvas.h"

namespace lt {
namespace {

TEST(CanvasTextMetrics, MeasuresWithTheCanvasFont) {
  test::RecordingCanvas canvas;
  TCanvasTextMetrics metrics(canvas);
  EXPECT_EQ(metrics.TextWidth("abc"), canvas.TextWidth(std::string("abc")));
  EXPECT_GT(metrics.TextWidth("abc"), 0);
  EXPECT_EQ(metrics.GetFontHeight(), canvas.GetFontHeight());
  int lines = 0;
  EXPECT_EQ(MultiLineTextWidth(metrics, "ab\rabcd", lines), canvas.TextWidth(std::string("abcd")));
  EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace lt
