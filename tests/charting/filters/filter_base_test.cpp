// The filter base: the rectangle a filter works on, its row table, the filter list.

#include <gtest/gtest.h>

#include "charting/filters/pixel_filters.h"
#include "charting/filters/amount_filters.h"
#include "charting/filters/vod_filter.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::MakeBitmap;
using test::PixelOf;
using test::Uniform;

// Remembers what the base hands over.
class TProbeFilter : public TVodFilter {
public:
  using TVodFilter::TVodFilter;
  using TVodFilter::Apply;
  // Calls the base Apply first, which fills Lines with one pointer per bitmap row. It then records
  // the rectangle, the row count and the byte distance between the first two rows, or 0 for a
  // single row.
  void Apply(TBitmap& Bitmap, const TRect& R) override {
    TVodFilter::Apply(Bitmap, R);
    Seen = R;
    Rows = Lines.size();
    if (!Lines.empty()) FirstRowStep = Lines.size() > 1 ? Lines[1] - Lines[0] : 0;
  }
  TRect Seen{};
  std::size_t Rows = 0;
  std::ptrdiff_t FirstRowStep = 0;
};

// Rectangles are inclusive, so a 10 x 8 bitmap gives {0, 0, 9, 7}. A region ends at left + width
// and top + height. Negative left and top are raised to 0 while the end keeps -3 + 5 = 2. A region
// starting past the bitmap keeps its left of 12, which leaves an empty rectangle.
TEST(FilterBase, TargetRectangleIsTheWholeBitmapOrTheRegionCutToIt) {
  struct Case {
    const char* what;
    bool region;
    int left, top, width, height;
    TRect expected;
  };
  const Case cases[] = {
      {"no region", false, 0, 0, 0, 0, {0, 0, 9, 7}},
      {"inside", true, 2, 3, 4, 2, {2, 3, 6, 5}},
      {"zero size runs to the last column and row", true, 2, 3, 0, 0, {2, 3, 9, 7}},
      {"beyond the right and bottom", true, 3, 2, 20, 20, {3, 2, 9, 7}},
      {"left of and above the bitmap", true, -3, -2, 5, 5, {0, 0, 2, 3}},
      {"starting beyond the bitmap", true, 12, 1, 0, 0, {12, 1, 9, 7}},
  };
  for (const Case& c : cases) {
    auto bitmap = Uniform(10, 8, clWhite);
    TProbeFilter probe(nullptr);
    if (c.region) {
      probe.Region()->SetLeft(c.left);
      probe.Region()->SetTop(c.top);
      probe.Region()->SetWidth(c.width);
      probe.Region()->SetHeight(c.height);
    }
    probe.Apply(*bitmap);
    EXPECT_EQ(probe.Seen, c.expected) << c.what;
    // The row table always covers all 8 rows, whatever the region, and rows are one bytesPerLine
    // apart.
    EXPECT_EQ(probe.Rows, 8u) << c.what;
    EXPECT_EQ(probe.FirstRowStep, bitmap->Image().bytesPerLine()) << c.what;
  }
}

// A left of 7 on a 4-wide bitmap changes no pixel. Width reports 1 for {1, 1, 2, 2}, yet columns
// and rows 1 and 2 are both inverted: 255 - 10 = 245.
TEST(FilterBase, ARegionOutsideTheBitmapChangesNothing) {
  auto bitmap = Uniform(4, 4, Grey(10));
  TInvertFilter invert(nullptr);
  invert.Region()->SetLeft(7);
  invert.Apply(*bitmap);
  for (TColor c : test::Pixels(*bitmap)) EXPECT_EQ(c, Grey(10));
  invert.Region()->SetRectangle({1, 1, 2, 2});  // columns and rows 1..2 inclusive
  EXPECT_EQ(invert.Region()->Width(), 1);
  invert.Apply(*bitmap);
  EXPECT_EQ(PixelOf(*bitmap, 2, 2), Grey(245));
  EXPECT_EQ(PixelOf(*bitmap, 1, 1), Grey(245));
  EXPECT_EQ(PixelOf(*bitmap, 3, 3), Grey(10));
  EXPECT_EQ(invert.Region()->Rectangle(), (TRect{1, 1, 2, 2}));
}

// A bitmap with zero width or height gets no rows, and the invert filter leaves its size as it
// was.
TEST(FilterBase, AnEmptyBitmapHasNoRowsAndIsLeftAlone) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
    TBitmap empty(w, h);
    TProbeFilter probe(nullptr);
    probe.Apply(empty);
    EXPECT_EQ(probe.Rows, 0u);
    TInvertFilter invert(nullptr);
    invert.Apply(empty);
    EXPECT_EQ(empty.Width(), w);
  }
}

// Brightness adds 50 as a plain amount, since Percent is off, giving 150. Invert then turns the
// region (0, 0)-(1, 1) into 255 - 150 = 105. Assign rebuilds each filter by class with its
// settings, so the copy gives the same pixels.
TEST(FilterItems, AppliesEnabledFiltersInOrderAndCopiesWithTheirSettings) {
  TFilterItems items(nullptr);
  auto* brightness = static_cast<TBrightnessFilter*>(items.Add(FilterClassOf<TBrightnessFilter>()));
  brightness->SetPercent(false);
  brightness->SetAmount(50);
  auto* invert = items.Add(FilterClassOf<TInvertFilter>());
  invert->Region()->SetRectangle({0, 0, 1, 1});
  auto* disabled = items.Add(FilterClassOf<TBrightnessFilter>());
  disabled->SetEnabled(false);
  ASSERT_EQ(items.Count(), 3);

  auto bitmap = Uniform(3, 3, Grey(100));
  items.ApplyTo(*bitmap);
  // +50, then inverted in the region (0, 0)-(1, 1); the disabled filter did nothing.
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), Grey(105));
  EXPECT_EQ(PixelOf(*bitmap, 1, 1), Grey(105));
  EXPECT_EQ(PixelOf(*bitmap, 2, 2), Grey(150));

  TFilterItems copy(nullptr);
  copy.Assign(&items);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Items(0)->ClassName(), "TBrightnessFilter");
  EXPECT_EQ(copy.Items(1)->ClassName(), "TInvertFilter");
  auto* copied = static_cast<TBrightnessFilter*>(copy.Items(0));
  EXPECT_EQ(copied->Amount(), 50);
  EXPECT_FALSE(copied->Percent());
  ASSERT_NE(copy.Items(1)->RegionIfAny(), nullptr);
  EXPECT_FALSE(copy.Items(2)->Enabled());
  auto again = Uniform(3, 3, Grey(100));
  copy.ApplyTo(*again);
  EXPECT_EQ(test::Pixels(*again), test::Pixels(*bitmap));
}

// The static ApplyTo builds a filter of the given class for one call. Inverting (10, 20, 30) gives
// (245, 235, 225).
TEST(FilterItems, ApplyToMakesAndFreesAFilterOfTheClass) {
  auto bitmap = MakeBitmap(2, 1, [](int x, int) { return RGB(10 * x, 20, 30); });
  TVodFilter::ApplyTo(FilterClassOf<TInvertFilter>(), *bitmap);
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), RGB(255, 235, 225));
  EXPECT_EQ(PixelOf(*bitmap, 1, 0), RGB(245, 235, 225));
}

}  // namespace
}  // namespace lt
