// The device-context pixel rules the chart drawing code counts on, checked on images.

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace lt {
namespace {

// Which pixels of a row or column differ from white, as a string ('#' drawn, '.' white);
// read from the image, whatever clip is in force.
bool White(TCanvas& C, int X, int Y) { return C.Image()->pixel(X, Y) == qRgb(255, 255, 255); }
// Reads x from 0 to Width-1 left to right; a fill of columns 2 to 6 in a 10-wide row gives
// "..#####...".
std::string Row(TCanvas& C, int Y, int Width) {
  std::string s;
  for (int x = 0; x < Width; ++x) s += White(C, x, Y) ? '.' : '#';
  return s;
}
std::string Column(TCanvas& C, int X, int Height) {
  std::string s;
  for (int y = 0; y < Height; ++y) s += White(C, X, y) ? '.' : '#';
  return s;
}

// One parametrized case: a drawing step run on a fresh 10x10 white bitmap with a red brush, plus
// the expected strings for one row and one column.
struct RuleCase {
  const char* name;
  void (*draw)(TCanvas&);
  int row;                 // row checked
  const char* rowPixels;   // expected row
  int column;              // column checked
  const char* columnPixels;
};

// Rectangle(2, 2, 7, 6) covers x 2..6 and y 2..5, so row 3 shows five drawn pixels and column 3
// shows four: right 7 and bottom 6 are left out.
const RuleCase kRules[] = {
    {"Rectangle leaves out right and bottom",
     [](TCanvas& c) { c.Rectangle(2, 2, 7, 6); }, 3, "..#####...", 3, "..####...."},
    {"Rectangle without a pen is one pixel smaller",
     [](TCanvas& c) {
       // With psClear no outline is drawn, and the fill alone covers x 2..5 and y 2..4.
       c.Pen().SetStyle(psClear);
       c.Rectangle(2, 2, 7, 6);
     },
     3, "..####....", 3, "..###....."},
    {"Rectangle whose outline has the fill's colour covers the same pixels",
     [](TCanvas& c) {
       c.Pen().SetColor(clRed);
       // Corners given in reverse order must cover the same pixels as Rectangle(2, 2, 7, 6).
       c.Rectangle(7, 6, 2, 2);
     },
     3, "..#####...", 3, "..####...."},
    {"Rectangle one pixel wide in one colour",
     [](TCanvas& c) {
       c.Pen().SetColor(clRed);
       // Left 4 and right 5 leave the single column x 4, rows 2..5.
       c.Rectangle(4, 2, 5, 6);
     },
     3, "....#.....", 4, "..####...."},
    {"FillRect leaves out right and bottom",
     [](TCanvas& c) { c.FillRect({2, 2, 7, 6}); }, 3, "..#####...", 3, "..####...."},
    {"Ellipse leaves out right and bottom",
     [](TCanvas& c) { c.Ellipse(0, 0, 9, 9); }, 4, "#########.", 4, "#########."},
    {"Ellipse without a pen is one pixel smaller",
     [](TCanvas& c) {
       // With a pen, row 4 is drawn over x 0..8; without one, it shrinks to x 0..7.
       c.Pen().SetStyle(psClear);
       c.Ellipse(0, 0, 9, 9);
     },
     4, "########..", 4, "########.."},
    {"LineTo leaves out its end pixel",
     [](TCanvas& c) {
       // The two lines cross at (4, 4) and each stops one pixel short, so row 4 covers x 1..6 and
       // column 4 covers y 1..6.
       c.MoveTo(1, 4);
       c.LineTo(7, 4);
       c.MoveTo(4, 1);
       c.LineTo(4, 7);
     },
     4, ".######...", 4, ".######..."},
    {"Polyline leaves out its last pixel only",
     [](TCanvas& c) {
       // The corner (5, 4) is still drawn, and only the end point (5, 8) is left out, so column 5
       // covers y 4..7.
       const TPoint points[] = {{1, 4}, {5, 4}, {5, 8}};
       c.Polyline(points);
     },
     4, ".#####....", 5, "....####.."},
};

class GdiRules : public ::testing::TestWithParam<RuleCase> {};

// Each case starts on a new bitmap, so no pen, brush or pen position carries over from an earlier
// case.
TEST_P(GdiRules, PixelsMatch) {
  const RuleCase& rule = GetParam();
  TBitmap bitmap(10, 10);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clRed);
  rule.draw(c);
  EXPECT_EQ(Row(c, rule.row, 10), rule.rowPixels) << rule.name;
  EXPECT_EQ(Column(c, rule.column, 10), rule.columnPixels) << rule.name;
}

INSTANTIATE_TEST_SUITE_P(Canvas, GdiRules, ::testing::ValuesIn(kRules));

// (2, 2) and (6, 5) are opposite corners of the outline, (3, 3) and (5, 4) lie inside it, and x 7
// is the left-out right edge.
TEST(CanvasPixels, RectangleOutlineInPenFillInBrush) {
  TBitmap bitmap(10, 10);
  TCanvas& c = bitmap.Canvas();
  c.Pen().SetColor(clBlue);
  c.Brush().SetColor(clRed);
  c.Rectangle(2, 2, 7, 6);
  EXPECT_EQ(c.GetPixel(2, 2), clBlue);
  EXPECT_EQ(c.GetPixel(6, 5), clBlue);
  EXPECT_EQ(c.GetPixel(3, 3), clRed);
  EXPECT_EQ(c.GetPixel(5, 4), clRed);
  EXPECT_EQ(c.GetPixel(7, 3), clWhite);
}

TEST(CanvasPixels, NewBitmapsAreWhiteAndKeepTheirCornerWhenResized) {
  TBitmap bitmap(4, 3);
  EXPECT_EQ(bitmap.Canvas().GetPixel(3, 2), clWhite);
  bitmap.Canvas().SetPixel(1, 1, clRed);
  bitmap.SetSize(6, 5);
  EXPECT_EQ(bitmap.Canvas().GetPixel(1, 1), clRed);
  EXPECT_EQ(bitmap.Canvas().GetPixel(5, 4), clWhite);
  // The expectations read offsets 3 to 5 as the red pixel at x 1, which means rows are laid out at
  // three bytes a pixel with blue first.
  const std::uint8_t* row = bitmap.ScanLine(1);
  EXPECT_EQ(row[3], 0x00);  // blue
  EXPECT_EQ(row[4], 0x00);  // green
  EXPECT_EQ(row[5], 0xFF);  // red
  // A negative width is taken as 0, which leaves the bitmap empty.
  bitmap.SetSize(-3, 2);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(CanvasPixels, EveryRasterModeCombinesPenAndDestinationBitwise) {
  const TColor dest = RGB(0x0F, 0x33, 0xF0);
  const TColor pen = RGB(0x55, 0xF0, 0x0F);
  // Complementing sets the top byte too, so m keeps only the 24 colour bits before comparing.
  const auto m = [](std::uint32_t v) { return static_cast<TColor>(v & 0xFFFFFF); };
  const std::uint32_t d = static_cast<std::uint32_t>(dest), p = static_cast<std::uint32_t>(pen);
  const struct {
    TPenMode mode;
    TColor expected;
  } cases[] = {
      {pmBlack, 0},           {pmWhite, m(~0u)},      {pmNop, dest},          {pmNot, m(~d)},
      {pmCopy, pen},          {pmNotCopy, m(~p)},     {pmMergePenNot, m(p | ~d)}, {pmMaskPenNot, m(p & ~d)},
      {pmMergeNotPen, m(~p | d)}, {pmMaskNotPen, m(~p & d)}, {pmMerge, m(p | d)},  {pmNotMerge, m(~(p | d))},
      {pmMask, m(p & d)},     {pmNotMask, m(~(p & d))}, {pmXor, m(p ^ d)},     {pmNotXor, m(~(p ^ d))},
  };
  for (const auto& tc : cases) {
    TBitmap bitmap(4, 1);
    TCanvas& c = bitmap.Canvas();
    c.Brush().SetColor(dest);
    c.FillRect({0, 0, 4, 1});
    c.Pen().SetColor(pen);
    c.Pen().SetMode(tc.mode);
    c.MoveTo(0, 0);
    c.LineTo(3, 0);
    EXPECT_EQ(c.GetPixel(1, 0), tc.expected) << "mode " << tc.mode;
    // The line's end pixel (3, 0) is never drawn, so it must keep the destination colour in every
    // mode.
    EXPECT_EQ(c.GetPixel(3, 0), dest) << "mode " << tc.mode;
  }
}

TEST(CanvasPixels, XorDrawnTwiceRestoresTheImage) {
  TBitmap bitmap(20, 20);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clTeal);
  c.FillRect({0, 0, 10, 20});
  // Both images are converted to one format, so the comparison at the end is of pixels alone.
  const QImage before = bitmap.Image().convertToFormat(QImage::Format_RGB32);
  c.Pen().SetMode(pmXor);
  c.Pen().SetColor(clYellow);
  c.Brush().SetColor(clFuchsia);
  // Two XOR passes of the same shapes cancel each other, even where shapes overlap each other or
  // cross the teal/white border.
  for (int pass = 0; pass < 2; ++pass) {
    c.Rectangle(2, 3, 15, 12);
    c.MoveTo(0, 19);
    c.LineTo(19, 0);
    c.Ellipse(5, 5, 9, 9);
  }
  EXPECT_EQ(bitmap.Image().convertToFormat(QImage::Format_RGB32), before);
}

// SaveClip pushes the clip in force and RestoreClip pops it. The inner clip intersects to x 4..5,
// the outer one is x 2..7, and after both restores no clip remains.
TEST(CanvasPixels, NestedClipsRestoreWhatWasInForce) {
  TBitmap bitmap(10, 1);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clBlack);
  c.SaveClip();
  c.ExtSelectClipRgn(TCanvas::RectRegion(2, 0, 8, 1), RGN_AND);
  c.SaveClip();
  c.ExtSelectClipRgn(TCanvas::RectRegion(4, 0, 6, 1), RGN_AND);
  c.FillRect({0, 0, 10, 1});
  EXPECT_EQ(Row(c, 0, 10), "....##....");
  c.RestoreClip();
  c.FillRect({0, 0, 10, 1});
  EXPECT_EQ(Row(c, 0, 10), "..######..");
  c.RestoreClip();
  EXPECT_FALSE(c.ClipRegion().has_value());
  c.FillRect({0, 0, 10, 1});
  EXPECT_EQ(Row(c, 0, 10), "##########");
}

TEST(CanvasPixels, RegionCombinationsWithoutAClipStartFromTheWholeSurface) {
  TBitmap bitmap(10, 1);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clBlack);
  // With no clip in force, RGN_DIFF subtracts x 3..6 from the whole surface, leaving x 0..2 and x
  // 7..9.
  c.ExtSelectClipRgn(TCanvas::RectRegion(3, 0, 7, 1), RGN_DIFF);
  c.FillRect({0, 0, 10, 1});
  EXPECT_EQ(Row(c, 0, 10), "###....###");
  // Row reads the image directly and sees white there, while GetPixel refuses any point outside
  // the clip.
  EXPECT_EQ(c.GetPixel(4, 0), CLR_INVALID);  // outside the clip
}

TEST(CanvasPixels, PathFillsItsInside) {
  TBitmap bitmap(10, 10);
  TCanvas& c = bitmap.Canvas();
  c.Brush().SetColor(clBlack);
  c.Pen().SetStyle(psClear);
  // The path never draws its edge back to (1, 1), yet the fill still covers the inside; psClear
  // keeps any outline off the result.
  c.BeginPath();
  c.MoveTo(1, 1);
  c.LineTo(8, 1);
  c.LineTo(8, 8);
  c.LineTo(1, 8);
  c.EndPath();
  c.FillPath();
  EXPECT_EQ(c.GetPixel(4, 4), clBlack);
  EXPECT_EQ(c.GetPixel(0, 4), clWhite);
  EXPECT_EQ(c.GetPixel(9, 9), clWhite);
}

}  // namespace
}  // namespace lt
