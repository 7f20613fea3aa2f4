// LineTo calls running up and down one pixel column are drawn as one vertical line: the
// image must come out exactly as when the painter draws every line as it comes.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace lt {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 40;

QColor ToQt(TColor Color) { return QColor(GetRValue(Color), GetGValue(Color), GetBValue(Color)); }

// The same calls on the canvas and, line by line, on a painter of its own.
struct Pair {
  TBitmap bitmap{kWidth, kHeight};
  TCanvas& canvas = bitmap.Canvas();
  QImage reference{kWidth, kHeight, QImage::Format_RGB32};
  QPainter painter;
  TPoint at;

  Pair() {
    reference.fill(Qt::white);
    painter.begin(&reference);
    SetColor(clBlack);
  }
  void SetColor(TColor Color) {
    canvas.Pen().SetColor(Color);
    QPen pen(ToQt(Color));
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
  }
  void Clip(const QRegion& Region) {
    canvas.SelectClipRgn(Region);
    painter.setClipRegion(Region);
  }
  void Xor() {
    canvas.Pen().SetMode(pmXor);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  }
  void MoveTo(int X, int Y) {
    canvas.MoveTo(X, Y);
    at = {X, Y};
  }
  void LineTo(int X, int Y) {
    canvas.LineTo(X, Y);
    painter.drawLine(at.X, at.Y, X, Y);
    at = {X, Y};
  }
  QImage Drawn() { return bitmap.Image().convertToFormat(QImage::Format_RGB32); }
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
      // Outside the clip the canvas reads no pixel.
      const int row = next(kHeight);
      const QRgb expected = P.reference.pixel(x, row);
      if (P.canvas.PtVisible(x, row))
        ASSERT_EQ(P.canvas.GetPixel(x, row), RGB(qRed(expected), qGreen(expected), qBlue(expected))) << "step " << step;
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
    {"exclusive or, drawn at once", [](Pair& p) { p.Xor(); }},
};

class ColumnRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ColumnRuns, DrawWhatEveryLineDrawsAlone) {
  for (std::uint32_t seed : {1u, 7u, 2024u}) {
    Pair p;
    GetParam().setUp(p);
    Walk(p, seed);
    p.painter.end();
    EXPECT_EQ(p.Drawn(), p.reference) << GetParam().name << ", seed " << seed;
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
}

}  // namespace
}  // namespace lt
