/*
 * Checks the chart scale buttons. The ceiling a range may grow below depends on the chart's
 * position, and some positions scale type 202 about its centre. ApplyScaleButton rewrites the
 * header's display limits and reports whether it changed them.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/graphs/scale_buttons.h"
#include "graphs_fixture.h"
#include "recordings/channel_header.h"

namespace lt {
namespace {

TEST(GraphsScaleButtons, LimitsByVisiblePosition) {
  for (int position = 0; position < 20; ++position) {
    // Positions 5 to 9 have the lower ceiling of 100000; all the others allow 10000000.
    const bool narrow = position >= 5 && position < 10;
    EXPECT_EQ(ScaleUpLimit(position), narrow ? 100000.0f : 10000000.0f) << position;
  }
}

TEST(GraphsScaleButtons, CentredScalingOfType202ByPosition) {
  // Charts 1, 11, 16 both ways; 2, 3, 12, 13, 17, 18 halving only; the rest never.
  const std::set<int> up{0, 10, 15};
  // Halving about the centre covers three charts in each group of five; doubling about it covers
  // only the first.
  const std::set<int> down{0, 1, 2, 10, 11, 12, 15, 16, 17};
  for (int position = 0; position < 20; ++position) {
    EXPECT_EQ(ScalesAboutCentre(position, ScaleDirection::Up), up.contains(position)) << position;
    EXPECT_EQ(ScalesAboutCentre(position, ScaleDirection::Down), down.contains(position)) << position;
  }
}

TEST(GraphsScaleButtons, DoubleBelowTheLimitHalveAboveOne) {
  ChannelHeader h = test::HeaderOf(8, 600);
  EXPECT_TRUE(ApplyScaleButton(h, 0, ScaleDirection::Up));
  EXPECT_EQ(h.displayMax, 1200.0f);
  h.displayMax = 80000;
  // The limit is tested before doubling: 80000 is below 100000, so it becomes 160000. The next
  // press at 160000 is refused and changes nothing.
  EXPECT_TRUE(ApplyScaleButton(h, 6, ScaleDirection::Up));  // below the narrow limit: doubles past it
  EXPECT_EQ(h.displayMax, 160000.0f);
  EXPECT_FALSE(ApplyScaleButton(h, 6, ScaleDirection::Up));
  EXPECT_EQ(h.displayMax, 160000.0f);
  h.displayMax = 10000000;
  EXPECT_FALSE(ApplyScaleButton(h, 0, ScaleDirection::Up));

  h.displayMax = 3;
  // Halving works only while the maximum is above 1: 3 becomes 1.5, then 0.75, and a press at 0.75
  // is refused.
  EXPECT_TRUE(ApplyScaleButton(h, 0, ScaleDirection::Down));
  EXPECT_EQ(h.displayMax, 1.5f);
  EXPECT_TRUE(ApplyScaleButton(h, 0, ScaleDirection::Down));
  EXPECT_EQ(h.displayMax, 0.75f);
  EXPECT_FALSE(ApplyScaleButton(h, 0, ScaleDirection::Down));
}

TEST(GraphsScaleButtons, Type202ScalesAboutItsCentre) {
  ChannelHeader h = test::HeaderOf(202, 60, 20);
  // The range 20..60 has centre 40 and width 40; each side moves in by 10, giving 30..50.
  ApplyScaleButton(h, 0, ScaleDirection::Down);  // a quarter of the range inwards each side
  EXPECT_EQ(h.displayMax, 50.0f);
  EXPECT_EQ(h.displayMin, 30.0f);
  // From 30..50, the half-width becomes twice the range of 20, that is 40, about the centre 40:
  // 0..80.
  ApplyScaleButton(h, 0, ScaleDirection::Up);  // half-width twice the range, capped at the centre
  EXPECT_EQ(h.displayMax, 80.0f);
  EXPECT_EQ(h.displayMin, 0.0f);

  h = test::HeaderOf(202, 60, 20);
  // Position 3 is not a centred position, so the maximum halves from 60 to 30 and the minimum
  // stays at 20.
  ApplyScaleButton(h, 3, ScaleDirection::Down);  // chart 4 halves plainly
  EXPECT_EQ(h.displayMax, 30.0f);
  EXPECT_EQ(h.displayMin, 20.0f);
}

}  // namespace
}  // namespace lt
