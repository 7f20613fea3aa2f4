// Filters that move pixels and resample them, checked pixel by pixel.

#include <gtest/gtest.h>

#include "charting/filters/resize_filters.h"
#include "charting/filters/smooth_stretch.h"
#include "charting/filters/transform_filters.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::MakeBitmap;
using test::PixelOf;
using test::Uniform;

// A distinct colour per pixel.
TColor Mark(int X, int Y) { return RGB(10 * X + 1, 10 * Y + 1, 7); }

// Mark gives every pixel of these small sizes its own colour, so any moved pixel can be traced
// back to its source position; for example (2, 3) is RGB(21, 31, 7).
std::unique_ptr<TBitmap> Marked(int W, int H) { return MakeBitmap(W, H, Mark); }

TEST(TransformFilters, FlipAndReverseMirrorEveryRowAndColumn) {
  // Even, odd and mixed sizes check that pairs swap across the whole bitmap and that the middle
  // row or column of an odd size stays where it is.
  for (auto [w, h] : {std::pair{2, 4}, std::pair{3, 3}, std::pair{4, 5}}) {
    auto flipped = Marked(w, h);
    TFlipFilter flip(nullptr);
    flip.Apply(*flipped);
    auto reversed = Marked(w, h);
    TReverseFilter reverse(nullptr);
    reverse.Apply(*reversed);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Flip mirrors vertically: in a 2 x 4 bitmap row 0 takes row 3. Reverse mirrors
        // horizontally, so column x takes column w - 1 - x.
        EXPECT_EQ(PixelOf(*flipped, x, y), Mark(x, h - 1 - y)) << w << "x" << h;
        EXPECT_EQ(PixelOf(*reversed, x, y), Mark(w - 1 - x, y)) << w << "x" << h;
      }
  }
  // Within a region only.
  auto part = Marked(4, 4);
  TFlipFilter flip(nullptr);
  // Only rows 1..3 of columns 1..2 are mirrored, so row 1 swaps with row 3 and row 2, the middle
  // one, keeps its pixels; pixels outside the region never move.
  flip.Region()->SetRectangle({1, 1, 2, 3});  // columns 1..2, rows 1..3
  flip.Apply(*part);
  EXPECT_EQ(PixelOf(*part, 1, 1), Mark(1, 3));
  EXPECT_EQ(PixelOf(*part, 2, 2), Mark(2, 2));
  EXPECT_EQ(PixelOf(*part, 0, 1), Mark(0, 1));
  EXPECT_EQ(PixelOf(*part, 3, 3), Mark(3, 3));
}

TEST(TransformFilters, QuarterAndHalfTurns) {
  struct Case {
    double angle;
    double keptAngle;
    int width, height;
    std::function<TColor(int, int)> source;  // the source pixel at each new pixel
  };
  // Source 3 x 2.
  const Case cases[] = {
      {90, 90, 2, 3, [](int x, int y) { return Mark(y, 1 - x); }},
      {450, 90, 2, 3, [](int x, int y) { return Mark(y, 1 - x); }},
      {270, 270, 2, 3, [](int x, int y) { return Mark(2 - y, x); }},
      {180, 180, 3, 2, [](int x, int y) { return Mark(2 - x, 1 - y); }},
      {0, 0, 3, 2, [](int x, int y) { return Mark(x, y); }},
  };
  // For 90 degrees the new pixel (x, y) comes from source (y, 1 - x), so the new top-left is the
  // source's bottom-left: a clockwise turn with y pointing down. 270 is the opposite turn.
  for (const Case& c : cases) {
    auto bitmap = Marked(3, 2);
    TRotateFilter rotate(nullptr);
    // The angle is kept modulo 360, so 450 reads back as 90 and turns the same way.
    rotate.SetAngle(c.angle);
    rotate.Apply(*bitmap);
    EXPECT_EQ(rotate.Angle(), c.keptAngle);
    // Quarter turns swap width and height, 3 x 2 to 2 x 3; the half turn and 0 keep the size.
    ASSERT_EQ(bitmap->Width(), c.width) << c.angle;
    ASSERT_EQ(bitmap->Height(), c.height) << c.angle;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) EXPECT_EQ(PixelOf(*bitmap, x, y), c.source(x, y)) << c.angle;
  }
}

TEST(TransformFilters, FreeAnglesTakeTheNearestSourcePixel) {
  auto bitmap = Marked(10, 10);
  TRotateFilter rotate(nullptr);
  rotate.SetAngle(45);
  rotate.SetBackColor(clRed);
  rotate.Apply(*bitmap);
  // AutoSize: |Round(10 cos 315 - 10 sin 315)| = 14 each way.
  ASSERT_EQ(bitmap->Width(), 14);
  ASSERT_EQ(bitmap->Height(), 14);
  // The centre (7, 7) of the grown bitmap maps back to the source centre (5, 5), so the turn is
  // about the middle; corners that fall outside the turned square take BackColor.
  EXPECT_EQ(PixelOf(*bitmap, 7, 7), Mark(5, 5));
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), clRed);
  EXPECT_EQ(PixelOf(*bitmap, 13, 0), clRed);
  // (8, 7): Round(0.707 + 5), Round(-0.707 + 5).
  EXPECT_EQ(PixelOf(*bitmap, 8, 7), Mark(6, 4));

  auto fixed = Marked(10, 10);
  // Without AutoSize the 10 x 10 size is kept; the centre pixel still maps onto itself, and the
  // corner (0, 0), now outside the turned source, takes the new back colour.
  rotate.SetAutoSize(false);
  rotate.SetBackColor(clWhite);
  rotate.Apply(*fixed);
  EXPECT_EQ(fixed->Width(), 10);
  EXPECT_EQ(PixelOf(*fixed, 0, 0), clWhite);
  EXPECT_EQ(PixelOf(*fixed, 5, 5), Mark(5, 5));

  // The same 45-degree filter, still without AutoSize, leaves a one-pixel-wide bitmap 1 wide with
  // its bottom pixel unchanged.
  auto thin = Marked(1, 5);
  rotate.Apply(*thin);
  EXPECT_EQ(thin->Width(), 1);
  EXPECT_EQ(PixelOf(*thin, 0, 4), Mark(0, 4));
}

TEST(TransformFilters, MirrorDoublesTheBitmap) {
  struct Case {
    TMirrorDirection direction;
    int width, height;
    std::function<TColor(int, int)> source;
  };
  // Source 2 x 2.
  const Case cases[] = {
      {mdDown, 2, 4, [](int x, int y) { return y < 2 ? Mark(x, y) : Mark(x, 3 - y); }},
      {mdUp, 2, 4, [](int x, int y) { return y < 2 ? Mark(x, 1 - y) : Mark(x, y - 2); }},
      {mdRight, 4, 2, [](int x, int y) { return x < 2 ? Mark(x, y) : Mark(3 - x, y); }},
      {mdLeft, 4, 2, [](int x, int y) { return x < 2 ? Mark(1 - x, y) : Mark(x - 2, y); }},
  };
  for (const Case& c : cases) {
    auto bitmap = Marked(2, 2);
    TMirrorFilter mirror(nullptr);
    // mdDown appends the reflection below the source: rows 0 and 1 are the source, row 2 repeats
    // row 1 and row 3 repeats row 0. mdUp puts the reflection first; mdRight and mdLeft do the
    // same along x.
    mirror.SetDirection(c.direction);
    mirror.Apply(*bitmap);
    // The size doubles only along the mirrored axis: 2 x 2 becomes 2 x 4 or 4 x 2.
    ASSERT_EQ(bitmap->Width(), c.width);
    ASSERT_EQ(bitmap->Height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) EXPECT_EQ(PixelOf(*bitmap, x, y), c.source(x, y)) << c.direction;
  }
}

TEST(TransformFilters, TileDrawsShrunkCopiesFromTheTopLeft) {
  auto source = MakeBitmap(10, 10, [](int x, int) { return Grey(x == 0 ? 0 : 255); });
  TBitmap tile(4, 4);
  // The expected tile comes from the same SmoothStretch into 4 x 4, so the comparison is exact
  // without writing out resampled values.
  SmoothStretch(*source, tile);
  auto bitmap = MakeBitmap(10, 10, [](int x, int) { return Grey(x == 0 ? 0 : 255); });
  TTileFilter tiles(nullptr);
  tiles.SetNumCols(2);
  tiles.SetNumRows(2);
  tiles.Apply(*bitmap);
  // Tiles of 9 div 2 = 4 pixels at 0 and 4; columns and rows 8 and 9 keep their pixels.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // Inside the covered 8 x 8 area, pixel (5, 6) takes tile pixel (1, 2); outside it the
      // original pattern remains, black in column 0 and white elsewhere.
      const TColor expected = x < 8 && y < 8 ? PixelOf(tile, x % 4, y % 4) : Grey(x == 0 ? 0 : 255);
      EXPECT_EQ(PixelOf(*bitmap, x, y), expected) << x << "," << y;
    }

  auto single = Uniform(10, 10, Grey(50));
  tiles.SetNumCols(0);
  tiles.SetNumRows(-3);
  tiles.Apply(*single);
  // Zero and negative counts read back as 1.
  EXPECT_EQ(tiles.NumCols(), 1);
  EXPECT_EQ(tiles.NumRows(), 1);
}

TEST(SmoothStretch, TriangleAndLanczosWeights) {
  // Triangle, 2 x 2 to 3 x 3: the middle takes half of each neighbour (>> 10 floors).
  auto chequer = MakeBitmap(2, 2, [](int x, int y) { return Grey((x + y) % 2 ? 255 : 0); });
  TBitmap triangle(3, 3);
  // ssBestPerformance picks the triangle weights; the call at 398 uses the default, the Lanczos
  // weights.
  SmoothStretch(*chequer, triangle, ssBestPerformance);
  // The centre (1, 1) weighs all four source pixels a quarter each: (0 + 255 + 255 + 0) / 4 =
  // 127.5, floored to 127.
  EXPECT_EQ(test::Pixels(triangle), (std::vector<TColor>{Grey(0), Grey(127), Grey(255), Grey(127), Grey(127),
                                                        Grey(127), Grey(255), Grey(127), Grey(0)}));

  // Lanczos 3, 2 to 3: the middle sample weighs 648 and 372 (mirrored taps included).
  auto ramp = MakeBitmap(2, 2, [](int x, int) { return Grey(x ? 255 : 0); });
  TBitmap lanczos(3, 3);
  SmoothStretch(*ramp, lanczos);
  // The numbers fit a horizontal pass first: 255 x 372 >> 10 = 92 in the middle column, then the
  // middle row's weights total 1020 of 1024, so 92 becomes 91 and 255 becomes 254.
  EXPECT_EQ(test::Pixels(lanczos), (std::vector<TColor>{Grey(0), Grey(92), Grey(255), Grey(0), Grey(91), Grey(254),
                                                       Grey(0), Grey(92), Grey(255)}));
}

TEST(SmoothStretch, SameSizeIsACopyAndTinySizesAreLeftAlone) {
  auto source = Marked(5, 4);
  TBitmap copy(5, 4);
  // Equal sizes give an exact pixel copy.
  SmoothStretch(*source, copy);
  EXPECT_EQ(test::Pixels(copy), test::Pixels(*source));

  TBitmap narrow(1, 4);
  SmoothStretch(*source, narrow);
  // A destination one pixel wide is left as it was; a fresh bitmap reads white here, so white
  // means untouched.
  EXPECT_EQ(PixelOf(narrow, 0, 0), clWhite);
  auto line = Marked(1, 4);
  TBitmap wide(5, 5);
  SmoothStretch(*line, wide);
  // A source one pixel wide likewise leaves the destination untouched.
  EXPECT_EQ(PixelOf(wide, 2, 2), clWhite);

  // A wide filter over a 2-pixel source stays inside it.
  auto two = MakeBitmap(2, 2, [](int x, int) { return Grey(x ? 200 : 100); });
  TBitmap large(40, 40);
  SmoothStretch(*two, large);
  // The corners equal the nearest source column exactly, 100 at the left and 200 at the right,
  // with no weight lost past the two source pixels.
  EXPECT_EQ(PixelOf(large, 0, 0), Grey(100));
  EXPECT_EQ(PixelOf(large, 39, 39), Grey(200));
}

TEST(ResizeFilters, ResizeResamplesToTheNewSize) {
  auto ramp = MakeBitmap(2, 2, [](int x, int) { return Grey(x ? 255 : 0); });
  TResizeFilter resize(nullptr);
  resize.SetWidth(3);
  resize.SetHeight(3);
  resize.Apply(*ramp);
  ASSERT_EQ(ramp->Width(), 3);
  // The middle pixel is 91, the same value SmoothStretch gave at 399 for this ramp with its
  // default weights.
  EXPECT_EQ(PixelOf(*ramp, 1, 1), Grey(91));
  resize.SetWidth(0);
  resize.Apply(*ramp);
  // A zero width leaves the bitmap as it was, still 3 wide.
  EXPECT_EQ(ramp->Width(), 3);
}

TEST(ResizeFilters, CropStretchesItsPixelsOverTheWholeBitmap) {
  auto bitmap = Marked(4, 4);
  TCropFilter crop(nullptr);
  crop.SetLeft(1);
  crop.SetTop(1);
  crop.SetWidth(2);
  crop.SetHeight(2);
  // Crops columns and rows 1..2 and stretches them back over 4 x 4; without Smooth each source
  // pixel becomes a 2 x 2 block, so (3, 0) takes (2, 1).
  crop.Apply(*bitmap);
  ASSERT_EQ(bitmap->Width(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(*bitmap, x, y), Mark(1 + x / 2, 1 + y / 2)) << x << "," << y;

  auto smooth = Marked(4, 4);
  // With Smooth the inside is blended, but the corners still equal the corner pixels of the
  // cropped area.
  crop.SetSmooth(true);
  crop.Apply(*smooth);
  EXPECT_EQ(PixelOf(*smooth, 0, 0), Mark(1, 1));
  EXPECT_EQ(PixelOf(*smooth, 3, 3), Mark(2, 2));

  // One pixel still crops to that pixel.
  auto one = Marked(4, 4);
  crop.SetSmooth(false);
  crop.SetWidth(1);
  crop.SetHeight(1);
  crop.Apply(*one);
  // A 1 x 1 crop fills the whole bitmap with source pixel (1, 1).
  EXPECT_EQ(PixelOf(*one, 3, 3), Mark(1, 1));
}

TEST(ResizeFilters, ZoomCropsHalfThePercentFromEachSide) {
  auto whole = Marked(8, 8);
  TZoomFilter zoom(nullptr);
  zoom.SetPercent(50);  // 2 pixels from each side
  // Half of 8 is 4, 2 from each side, leaving columns and rows 2..5 stretched over all 8: (x, y)
  // takes (2 + x / 2, 2 + y / 2).
  zoom.Apply(*whole);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelOf(*whole, x, y), Mark(2 + x / 2, 2 + y / 2)) << x << "," << y;

  auto part = Marked(8, 8);
  // The cut is taken from the region's own 4 pixels, so columns and rows 3..4 stretch over 2..5.
  zoom.Region()->SetRectangle({2, 2, 5, 5});  // columns and rows 2..5: 1 pixel from each side
  zoom.Apply(*part);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
      // For example (5, 2) takes (3 + 3 / 2, 3) = (4, 3); pixels outside the region keep their own
      // colour.
      const TColor expected = inside ? Mark(3 + (x - 2) / 2, 3 + (y - 2) / 2) : Mark(x, y);
      EXPECT_EQ(PixelOf(*part, x, y), expected) << x << "," << y;
    }
}

}  // namespace
}  // namespace lt
