// Marks beyond the ends of bars, the room they take, and which bar a click hits.

#include <gtest/gtest.h>

#include "series_fixture.h"
#include "charting/engine/axis.h"

namespace lt::test {
namespace {

TEST(BarMarks, UprightBarsHaveTheirMarkBeyondTheValueEnd) {
  BarChart f;
  f.LeftAxis()->SetMinMax(-10, 10);
  TBarSeries* s = f.Add("S", {4, -3});
  s->SetMultiBar(mbNone);
  s->Marks().SetVisible(true);
  f.Paint();
  const int h = s->BarSize() / 2;
  for (int i : {0, 1}) {
    const TSeriesMarkPosition* p = s->Marks().Positions().Get(i);
    ASSERT_NE(p, nullptr);
    const int x = s->CalcXPos(i) + h;
    const int y = s->CalcYPos(i);
    EXPECT_EQ(p->ArrowStart, (TPoint{x, y})) << i;
    EXPECT_EQ(p->LeftTop.X, x - p->Width / 2) << i;
    if (i == 0) {
      // Above a rising bar, the callout's 20 pixels up.
      EXPECT_EQ(p->ArrowEnd, (TPoint{x, y - 20}));
      EXPECT_EQ(p->LeftTop.Y, y - p->Height + 1 - 20);
    } else {
      // Below a falling one.
      EXPECT_EQ(p->LeftTop.Y, y + 21);
      EXPECT_EQ(p->ArrowEnd, (TPoint{x, y + 20 + p->Height}));
    }
  }
}

TEST(BarMarks, LyingBarsHaveTheirMarkRightOfTheValueEnd) {
  BarChart f;
  f.LyingAxes();
  THorizBarSeries* s = f.Add<THorizBarSeries>("S", {4});
  s->SetMultiBar(mbNone);
  s->Marks().SetVisible(true);
  f.Paint();
  const TSeriesMarkPosition* p = s->Marks().Positions().Get(0);
  ASSERT_NE(p, nullptr);
  const int h = s->BarSize() / 2;
  const int x = s->CalcXPos(0);
  const int y = s->CalcYPos(0);
  EXPECT_EQ(p->ArrowStart, (TPoint{x, y + h}));
  EXPECT_EQ(p->ArrowEnd, (TPoint{x + 20, y + h}));
  EXPECT_EQ(p->LeftTop.X, x + 20);
  EXPECT_EQ(p->LeftTop.Y, y - p->Height + 1 + p->Height / 2 + h);
}

TEST(BarMarks, MarksTakeRoomAtTheEndsTheBarsGrowTo) {
  BarChart f;
  TBarSeries* s = f.Add("S", {4, 3});
  int top = 0, bottom = 0;
  s->CalcVerticalMargins(top, bottom);
  EXPECT_EQ(top, 0);  // marks hidden
  s->Marks().SetVisible(true);
  s->CalcVerticalMargins(top, bottom);
  // The font's line, the callout, the frame on both sides and one pixel.
  const int line = f.Canvas().GetFontHeight();
  EXPECT_EQ(top, line + 20 + 2 + 1);
  EXPECT_EQ(bottom, 0);
  s->Add(-2);
  s->CalcVerticalMargins(top, bottom);
  EXPECT_EQ(bottom, top);
  f.LeftAxis()->SetInverted(true);
  top = bottom = 0;
  s->Delete(2);
  s->CalcVerticalMargins(top, bottom);
  EXPECT_EQ(top, 0);
  EXPECT_GT(bottom, 0);
  // Lying bars need the width of their widest mark.
  THorizBarSeries* lying = f.Add<THorizBarSeries>("H", {4, 1234});
  lying->Marks().SetVisible(true);
  int left = 0, right = 0;
  lying->CalcHorizMargins(left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, lying->MaxMarkWidth() + 20 + 2 + 1);
}

TEST(BarClicks, TheBarUnderThePoint) {
  struct Case {
    TBarStyle Style;
    bool NearCorner;  // a point inside the bounds, next to the value end's corner
  };
  for (const Case& c : {Case{bsRectangle, true}, Case{bsEllipse, false}, Case{bsPyramid, false},
                        Case{bsInvPyramid, true}, Case{bsCone, false}, Case{bsDiamond, true}}) {
    BarChart f;
    TBarSeries* s = f.Add("S", {4, 6, 2});
    s->SetMultiBar(mbNone);
    s->SetBarStyle(c.Style);
    f.Paint();
    const TRect r = s->CalcBarBounds(1);
    const int mid = (r.Left + r.Right) / 2;
    EXPECT_EQ(s->Clicked(mid, (r.Top + r.Bottom) / 2), 1) << c.Style;
    EXPECT_EQ(s->Clicked(mid, r.Top - 3), -1) << c.Style;
    EXPECT_EQ(s->Clicked(r.Right + 3, r.Bottom - 2), -1) << c.Style;
    EXPECT_EQ(s->Clicked(r.Left + 1, r.Top + 1), c.NearCorner ? 1 : -1) << c.Style;
    EXPECT_EQ(s->Clicked(TPoint{mid, r.Bottom - 1}), 1) << c.Style;
  }
}

TEST(BarClicks, LyingAnd3DBars) {
  BarChart f;
  f.LyingAxes();
  THorizBarSeries* s = f.Add<THorizBarSeries>("S", {4, 6, 2});
  s->SetMultiBar(mbNone);
  f.Paint();
  TRect r = s->CalcBarBounds(1);
  EXPECT_EQ(s->Clicked(r.Right - 2, (r.Top + r.Bottom) / 2), 1);
  EXPECT_EQ(s->Clicked(r.Right + 3, (r.Top + r.Bottom) / 2), -1);
  // Pyramids lying point right: the corner there is empty.
  s->SetBarStyle(bsPyramid);
  EXPECT_EQ(s->Clicked(r.Right - 1, r.Top + 1), -1);
  EXPECT_EQ(s->Clicked(r.Left + 1, r.Top + 1), 1);
  // In 3D a click on the front face is taken back to the bar's plane.
  f.SetView3D(true);
  s->SetBarStyle(bsRectangle);
  f.Paint();
  r = s->CalcBarBounds(1);
  const TPoint front = f.Canvas().Calculate3DPosition((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, s->StartZ);
  EXPECT_EQ(s->Clicked(front.X, front.Y), 1);
  // Null points are not there to click.
  s->SetNull(1);
  EXPECT_EQ(s->Clicked(front.X, front.Y), -1);
  // Nothing visible, nothing hit.
  s->FirstValueIndex = s->LastValueIndex = -1;
  EXPECT_EQ(s->Clicked(front.X, front.Y), -1);
}

}  // namespace
}  // namespace lt::test
