// The real fonts' text extents, which are kept for the texts measured lately: a kept
// extent is the one measured, font by font, also after the cache has started afresh;
// a canvas measures in the font in force whatever changed it.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/qt_font.h"
#include "platform/graphics/text_metrics.h"

namespace lt {
namespace {

TSize Measured(const TLogFont& font, const std::string& text) {
  const QFontMetrics metrics(ToQFont(font));
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TEST(TextMetrics, KeptExtentsAreTheFontsOwn) {
  TLogFont small{.FaceName = "Arial", .Height = -11};
  TLogFont large = small;
  large.Height = -30;
  TLogFont bold = small;
  bold.Weight = FW_BOLD;
  const std::string text = "03/07/24 09:05:00";
  for (int pass = 0; pass < 2; ++pass)
    for (const TLogFont& font : {small, large, bold}) EXPECT_EQ(textMetrics().TextExtent(font, text), Measured(font, text));
  EXPECT_LT(textMetrics().TextExtent(small, text).cx, textMetrics().TextExtent(large, text).cx);
  // More texts than are kept: the cache starts afresh and still answers right.
  for (int i = 0; i < 9000; ++i) textMetrics().TextExtent(small, std::to_string(i));
  EXPECT_EQ(textMetrics().TextExtent(small, "8999"), Measured(small, "8999"));
  EXPECT_EQ(textMetrics().TextExtent(large, text), Measured(large, text));
}

TEST(TextMetrics, CanvasMeasuresInTheFontInForce) {
  const std::string text = "03/07/24 09:05:00";
  TBitmap bitmap(200, 50);
  TCanvas& c = bitmap.Canvas();
  const auto expectFont = [&](const TLogFont& font, const char* after) {
    EXPECT_TRUE(c.GetLogFont() == font) << after;
    EXPECT_EQ(c.TextExtent(text), Measured(font, text)) << after;
  };
  const TLogFont first = c.GetLogFont();
  expectFont(first, "nothing");
  TLogFont changed = first;
  changed.Height = -30;
  c.Font().SetHeight(-30);
  expectFont(changed, "a new height");
  changed.Weight = FW_BOLD;
  c.Font().SetStyle(fsBold);
  expectFont(changed, "a new style");
  TLogFont selected{.FaceName = "Arial", .Height = -20};
  c.SelectFont(selected);
  expectFont(selected, "a selection");
  c.SelectFont(std::nullopt);
  expectFont(changed, "the selection ended");
  TFont other;
  other.SetHeight(-15);
  c.Font().Assign(&other);
  changed = first;
  changed.Height = -15;
  expectFont(changed, "an assigned font");
  c.Reset();
  expectFont(first, "a reset");
}

}  // namespace
}  // namespace lt
