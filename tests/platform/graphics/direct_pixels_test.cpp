// Rectangles whose outline is the fill's colour and lines of a one-pixel pen along a row
// or a column, drawn on the canvas's own image, are written into its pixels without the
// painter: the image must come out exactly as the painter draws the same calls.

#include <gtest/gtest.h>

#include <QPainter>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace lt {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 50;

// The same calls on the canvas of a bitmap and on a canvas lent a painter of another
// image, which always draws through the painter.
struct Pair {
  TBitmap own{kWidth, kHeight};
  QImage lentImage{kWidth, kHeight, QImage::Format_RGB32};
  QPainter lentPainter;
  TCanvas lent;

  Pair() {
    lentImage.fill(Qt::white);
    lentPainter.begin(&lentImage);
    lent.SetPainter(&lentPainter, {kWidth, kHeight});
  }
  ~Pair() { lent.ReleaseTarget(); }

  template <class Call>
  void Both(Call&& Do) {
    Do(own.Canvas());
    Do(lent);
  }
  QImage OwnPixels() { return own.Image().convertToFormat(QImage::Format_RGB32); }
  QImage LentPixels() {
    lent.Finish();
    return lentImage;
  }
};

// Bars, wide fills and rectangles over and past the image's edges, in changing colours,
// filled or not, some outlined in another colour, now and then a line between them.
void Draw(Pair& P, std::uint32_t Seed) {
  std::uint32_t noise = Seed;
  const auto next = [&](int Range) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 16) % Range);
  };
  const TColor colours[] = {clBlue, clRed, clLime, clNavy};
  for (int step = 0; step < 600; ++step) {
    const int kind = next(100);
    const TColor colour = colours[next(4)];
    const int x = next(kWidth + 20) - 10, y = next(kHeight + 20) - 10;
    const int w = kind < 70 ? 1 + next(3) : next(kWidth), h = next(kHeight);
    P.Both([&](TCanvas& c) {
      c.Brush().SetColor(colour);
      c.Brush().SetStyle(kind % 3 == 0 ? bsClear : bsSolid);
      c.Pen().SetColor(kind < 85 ? colour : clBlack);
      if (kind < 97) c.Rectangle(x, y, x + w, y + h);
      else c.LineTo(x, y);
    });
  }
}

// Lines and polylines along rows and columns, long and short, in and past the image, in
// every pen style and in dashes of the pen's own (some of no length) over an opaque or a
// clear background, with now and then a slanted line or a line of no length.
void DrawLines(Pair& P, std::uint32_t Seed) {
  std::uint32_t noise = Seed;
  const auto next = [&](int Range) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 16) % Range);
  };
  const auto coordinate = [&](int Size) {
    const int kind = next(10);
    return kind < 7 ? next(Size + 1) : kind < 9 ? next(Size + 40) - 20 : next(60000) - 30000;
  };
  const std::vector<int> ownDashes[] = {{}, {2, 5}, {4, 1, 2}, {3, 0}};
  for (int step = 0; step < 800; ++step) {
    const int kind = next(100);
    if (kind < 10) {
      const TPenStyle style = static_cast<TPenStyle>(next(5));
      const std::vector<int>& dashes = ownDashes[next(4)];
      const TColor colour = next(2) ? clBlue : clRed;
      const int background = next(2) ? OPAQUE : TRANSPARENT;
      const TColor backColour = next(2) ? clWhite : clYellow;
      P.Both([&](TCanvas& c) {
        c.SetBkMode(background);
        c.SetBkColor(backColour);
        c.Pen().SetStyle(style);
        c.Pen().SetColor(colour);
        if (!dashes.empty()) c.Pen().SetExtended(TPenCap::Flat, TPenJoin::Miter, dashes);
      });
      continue;
    }
    if (kind >= 92) {
      // A polyline turning corners, now and then with a slanted segment or one of no length.
      std::vector<TPoint> points{{coordinate(kWidth), coordinate(kHeight)}};
      for (int n = 1 + next(4); n > 0; --n) {
        const TPoint last = points.back();
        const int turn = next(20);
        points.push_back(turn == 0   ? TPoint{last.X + 3, last.Y + 2}
                         : turn == 1 ? last
                         : turn % 2  ? TPoint{coordinate(kWidth), last.Y}
                                     : TPoint{last.X, coordinate(kHeight)});
      }
      P.Both([&](TCanvas& c) { c.Polyline(points); });
      continue;
    }
    const bool vertical = next(2);
    const int a = coordinate(vertical ? kHeight : kWidth), b = coordinate(vertical ? kHeight : kWidth);
    const int across = next(vertical ? kWidth : kHeight);
    const int slant = kind < 15 ? 1 + next(5) : 0;
    P.Both([&](TCanvas& c) {
      if (kind >= 60) c.MoveTo(vertical ? across : a, vertical ? a : across);
      if (kind < 18) c.LineTo(c.PenPos().X, c.PenPos().Y);
      else if (vertical) c.LineTo(c.PenPos().X + slant, b);
      else c.LineTo(b, c.PenPos().Y + slant);
    });
  }
}

struct FillCase {
  const char* name;
  void (*setUp)(Pair&);
};

const FillCase kCases[] = {
    {"plain", [](Pair&) {}},
    {"clipped to one rectangle", [](Pair& p) { p.Both([](TCanvas& c) { c.SelectClipRgn(QRegion(5, 4, 100, 30)); }); }},
    {"clipped to two rectangles",
     [](Pair& p) {
       p.Both([](TCanvas& c) { c.SelectClipRgn(QRegion(3, 4, 60, 12).united(QRegion(40, 20, 70, 25))); });
     }},
    {"clipped to nothing", [](Pair& p) { p.Both([](TCanvas& c) { c.SelectClipRgn(QRegion()); }); }},
};

// Draws with each seed after the case's set-up on both canvases and compares the images.
void ExpectWhatThePainterDraws(const FillCase& Case, void (*Drawing)(Pair&, std::uint32_t),
                               std::initializer_list<std::uint32_t> Seeds) {
  for (std::uint32_t seed : Seeds) {
    Pair p;
    Case.setUp(p);
    Drawing(p, seed);
    EXPECT_EQ(p.OwnPixels(), p.LentPixels()) << Case.name << ", seed " << seed;
  }
}

class SolidFills : public ::testing::TestWithParam<FillCase> {};

TEST_P(SolidFills, WriteWhatThePainterWrites) { ExpectWhatThePainterDraws(GetParam(), Draw, {3u, 11u, 99u}); }

INSTANTIATE_TEST_SUITE_P(Canvas, SolidFills, ::testing::ValuesIn(kCases));

class AxisLines : public ::testing::TestWithParam<FillCase> {};

TEST_P(AxisLines, DrawWhatThePainterDraws) { ExpectWhatThePainterDraws(GetParam(), DrawLines, {5u, 17u, 4242u}); }

INSTANTIATE_TEST_SUITE_P(Canvas, AxisLines, ::testing::ValuesIn(kCases));

// Frames and bevels: every turn, a turn back, a closed frame and one past the image's edges.
// Where both segments stop short of their corner, or the polyline closes, the painter still
// draws that point.
TEST(AxisLines, PolylinesTurnEveryCornerAsThePainterDoes) {
  const std::vector<std::vector<TPoint>> shapes = {
      {{60, 5}, {60, 30}, {20, 30}},  {{20, 30}, {20, 5}, {60, 5}},  {{20, 5}, {60, 5}, {60, 30}},
      {{60, 30}, {20, 30}, {20, 5}},  {{60, 30}, {60, 5}, {20, 5}},  {{20, 5}, {20, 30}, {60, 30}},
      {{60, 30}, {60, 5}, {100, 5}},  {{60, 5}, {60, 30}, {100, 30}}, {{60, 30}, {20, 30}, {20, 45}},
      {{20, 5}, {60, 5}, {60, 2}},    {{60, 5}, {20, 5}, {20, 2}},    {{60, 5}, {20, 5}, {20, 20}},
      {{20, 5}, {60, 5}, {40, 5}},    {{60, 5}, {20, 5}, {40, 5}},    {{20, 5}, {20, 30}, {20, 10}},
      {{20, 5}, {40, 5}, {60, 5}},    {{20, 5}, {60, 5}, {20, 5}},    {{130, 60}, {130, 2}, {2, 2}},
      {{10, 40}, {100, 40}, {100, 10}, {10, 10}, {10, 40}},
      {{119, 49}, {119, 0}, {0, 0}, {0, 49}, {119, 49}},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Pair p;
    p.Both([&](TCanvas& c) {
      c.Pen().SetColor(clBlack);
      c.Polyline(shapes[i]);
    });
    EXPECT_EQ(p.OwnPixels(), p.LentPixels()) << "shape " << i;
  }
}

// A copy of the image taken while the canvas draws keeps what it showed.
TEST(SolidFills, LeaveACopyOfTheImageAlone) {
  TBitmap bitmap(10, 10);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clRed);
  c.Pen().SetColor(clRed);
  c.Rectangle(0, 0, 5, 5);
  const QImage copy = bitmap.Image();
  c.Brush().SetColor(clBlue);
  c.Pen().SetColor(clBlue);
  c.Rectangle(0, 0, 5, 5);
  EXPECT_EQ(copy.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(c.GetPixel(2, 2), clBlue);
}

}  // namespace
}  // namespace lt
