// LineTo calls running up and down one pixel column are drawn as one vertical line: the
// image must come out exactly as when every line is drawn as it comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace lt {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 40;

// The same calls on two canvases. The second draws with the inside-frame pen, which at
// one pixel draws what the solid pen draws but is never kept in runs: each of its lines
// is drawn alone.
struct Pair {
  TBitmap merged{kWidth, kHeight};
  TBitmap alone{kWidth, kHeight};
  TPoint at;

  Pair() { alone.Canvas().Pen().SetStyle(psInsideFrame); }

  template <class Call>
  void Both(Call&& Do) {
    Do(merged.Canvas());
    Do(alone.Canvas());
  }
  void SetColor(TColor Color) {
    Both([&](TCanvas& c) { c.Pen().SetColor(Color); });
  }
  void Clip(const QRegion& Region) {
    Both([&](TCanvas& c) { c.SelectClipRgn(Region); });
  }
  void MoveTo(int X, int Y) {
    Both([&](TCanvas& c) { c.MoveTo(X, Y); });
    at = {X, Y};
  }
  void LineTo(int X, int Y) {
    Both([&](TCanvas& c) { c.LineTo(X, Y); });
    at = {X, Y};
  }
  static QImage Pixels(TBitmap& Bitmap) { return Bitmap.Image().convertToFormat(QImage::Format_RGB32); }
};

// A walk mostly up and down its column, over and past the image's edges: steps of no
// length, returns to the column's highest and lowest rows, steps to the next column,
// jumps, colour changes, and pixels read while a column is still being drawn.
void Walk(Pair& P, std::uint32_t Seed) {
  std::uint32_t noise = Seed;
  const auto next = [&](int Range) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 16) % Range);
  };
  P.MoveTo(0, kHeight / 2);
  for (int step = 0; step < 1500; ++step) {
    const int kind = next(100);
    const int x = P.at.X, y = P.at.Y;
    if (kind < 70) {
      P.LineTo(x, std::clamp(y + next(13) - 6, -8, kHeight + 8));
    } else if (kind < 90) {
      P.LineTo((x + 1 + next(2)) % kWidth, next(kHeight + 16) - 8);
    } else if (kind < 93) {
      P.MoveTo(next(kWidth), next(kHeight));
    } else if (kind < 95) {
      P.SetColor(next(2) ? clBlue : clRed);
    } else {
      const int row = next(kHeight);
      ASSERT_EQ(P.merged.Canvas().GetPixel(x, row), P.alone.Canvas().GetPixel(x, row)) << "step " << step;
    }
  }
}

struct RunCase {
  const char* name;
  void (*setUp)(Pair&);
};

const RunCase kCases[] = {
    {"plain", [](Pair&) {}},
    {"clipped to two rectangles", [](Pair& p) { p.Clip(QRegion(3, 4, 120, 12).united(QRegion(60, 20, 100, 15))); }},
    {"clipped to one rectangle", [](Pair& p) { p.Clip(QRegion(5, 5, 150, 30)); }},
    {"exclusive or, drawn at once", [](Pair& p) { p.Both([](TCanvas& c) { c.Pen().SetMode(pmXor); }); }},
};

class ColumnRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ColumnRuns, DrawWhatEveryLineDrawsAlone) {
  for (std::uint32_t seed : {1u, 7u, 2024u}) {
    Pair p;
    GetParam().setUp(p);
    Walk(p, seed);
    EXPECT_EQ(Pair::Pixels(p.merged), Pair::Pixels(p.alone)) << GetParam().name << ", seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Canvas, ColumnRuns, ::testing::ValuesIn(kCases));

// A run still open is drawn before anything that follows it, under the pen and clip it
// was begun with.
TEST(ColumnRuns, EndBeforeTheNextDrawingAndStateChange) {
  TBitmap bitmap(10, 10);
  TCanvas& c = bitmap.Canvas();
  c.Pen().SetColor(clRed);
  c.MoveTo(4, 1);
  c.LineTo(4, 8);
  c.LineTo(4, 3);
  // A new pen: the next line in the column is drawn in it, the run before in red.
  c.Pen().SetColor(clBlue);
  c.LineTo(4, 9);
  // Overdrawn in the same column by a fill: the run must be down first.
  c.Brush().SetColor(clLime);
  c.FillRect({4, 5, 5, 6});
  EXPECT_EQ(c.GetPixel(4, 1), clRed);
  EXPECT_EQ(c.GetPixel(4, 2), clRed);
  EXPECT_EQ(c.GetPixel(4, 3), clBlue);
  EXPECT_EQ(c.GetPixel(4, 5), clLime);
  EXPECT_EQ(c.GetPixel(4, 8), clBlue);
  EXPECT_EQ(c.GetPixel(4, 9), clWhite);
  // A pixel read sees a run still open.
  c.MoveTo(6, 0);
  c.LineTo(6, 5);
  c.LineTo(6, 2);
  EXPECT_EQ(c.GetPixel(6, 4), clBlue);
  EXPECT_EQ(c.GetPixel(6, 5), clWhite);
}

}  // namespace
}  // namespace lt
