// The real fonts' text extents, which are kept for the texts measured lately: a kept
// extent is the one measured, font by font, also after the cache has started afresh.

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <string>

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

}  // namespace
}  // namespace lt
