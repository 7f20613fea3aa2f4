// Pens, brushes, fonts, view options: defaults, one notification per real change,
// sub-objects made on first use.

#include <gtest/gtest.h>

#include "charting/canvas/chart_brush.h"
#include "charting/canvas/chart_pen.h"
#include "charting/canvas/gradient.h"
#include "charting/canvas/shadow.h"
#include "charting/canvas/view3d_options.h"
#include "charting/canvas/vod_font.h"
#include "charting/canvas/vod_globals.h"
#include "charting/filters/vod_picture.h"

namespace lt {
namespace {

// Counts calls of the notify events it hands out; each lambda captures this, so the Counter must
// outlive every object given one of its events.
struct Counter {
  int Count = 0;
  TNotifyEvent Event() {
    return [this](TObject*) { ++Count; };
  }
};

// Constructing each pen kind with a change event must not fire it; the checks then pin the
// defaults that set each kind apart and whether Visible counts as stored.
TEST(ChartPen, DefaultsOfTheFamily) {
  Counter changes;
  TChartPen pen(changes.Event());
  TChartHiddenPen hidden(changes.Event());
  TDottedGrayPen dotted(changes.Event());
  TDarkGrayPen dark(changes.Event());
  TWhitePen white(changes.Event());
  EXPECT_EQ(changes.Count, 0);  // construction is no change
  EXPECT_TRUE(pen.Visible());
  EXPECT_EQ(pen.EndStyle(), esRound);
  EXPECT_FALSE(hidden.Visible());
  // The hidden pen is invisible by default, so its Visible value at that default is not stored.
  EXPECT_FALSE(hidden.IsVisibleStored());
  EXPECT_EQ(dotted.Color(), clGray);
  EXPECT_EQ(dotted.Style(), psDot);
  EXPECT_EQ(dark.Color(), clGray);
  EXPECT_EQ(white.Color(), clWhite);
  EXPECT_TRUE(white.IsVisibleStored());  // always written
}

// Each setter compares before it notifies: setting a value the pen already holds is silent, while
// each setter that changes something fires once.
TEST(ChartPen, SettersNotifyOncePerRealChange) {
  Counter changes;
  TChartHiddenPen pen(changes.Event());
  // A hidden pen is already invisible, so this is no change and fires no event; the four setters
  // after it make 4.
  pen.SetVisible(false);
  EXPECT_EQ(changes.Count, 0);
  pen.Show();
  pen.SetSmallDots(true);
  pen.SetSmallSpace(2);
  pen.SetEndStyle(esFlat);
  EXPECT_EQ(changes.Count, 4);
  // Once shown and given a flat end, both values differ from the hidden pen's defaults and so
  // count as stored.
  EXPECT_TRUE(pen.IsVisibleStored());
  EXPECT_TRUE(pen.IsEndStored());

  TChartPen copy(changes.Event());
  changes.Count = 0;
  pen.SetWidth(3);
  // The counter is reset after SetWidth so that only the Assign call is counted.
  changes.Count = 0;
  // Assign copies every property, including SmallDots, SmallSpace, EndStyle and Width, yet fires
  // the target's event once rather than once per property.
  copy.Assign(&pen);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_TRUE(copy.SmallDots());
  EXPECT_EQ(copy.SmallSpace(), 2);
  EXPECT_EQ(copy.EndStyle(), esFlat);
  EXPECT_EQ(copy.Width(), 3);
}

// The brush's picture is made lazily: ImageIfAny only reports it, Image creates an empty one, and
// Clear both sets bsClear and frees the picture again.
TEST(ChartBrush, ImageIsMadeOnFirstReadAndClearedAgain) {
  Counter changes;
  TChartBrush brush(changes.Event());
  EXPECT_EQ(brush.Color(), clDefault);
  EXPECT_EQ(brush.BackColor(), clNone);
  EXPECT_EQ(brush.ImageIfAny(), nullptr);
  TPicture* image = brush.Image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Graphic(), nullptr);  // empty picture
  brush.Clear();
  EXPECT_EQ(brush.Style(), bsClear);
  EXPECT_EQ(brush.ImageIfAny(), nullptr);

  // A nullptr event is accepted for objects whose changes nobody watches.
  TChartBrush source(nullptr);
  source.Image()->Bitmap().SetSize(2, 2);
  source.SetBackColor(clRed);
  // Assign brings over the source's 2 x 2 picture and its back colour; assigning later from a
  // brush with no picture frees the target's.
  brush.Assign(&source);
  ASSERT_NE(brush.ImageIfAny(), nullptr);
  EXPECT_EQ(brush.ImageIfAny()->Width(), 2);
  EXPECT_EQ(brush.BackColor(), clRed);
  TChartBrush plain(nullptr);
  brush.Assign(&plain);
  EXPECT_EQ(brush.ImageIfAny(), nullptr);
}

// The font starts from the global default name and size and creates its shadow, gradient and
// outline only on first access.
TEST(VodFont, DefaultsAndSubObjects) {
  Counter changes;
  TVodFont font(changes.Event());
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(font.Name(), GetDefaultFontName());
  EXPECT_EQ(font.Size(), GetDefaultFontSize());
  EXPECT_EQ(font.Color(), clBlack);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  // At their defaults, colour and height are not stored.
  EXPECT_FALSE(font.IsColorStored());
  EXPECT_FALSE(font.IsHeightStored());
  EXPECT_EQ(font.ShadowIfAny(), nullptr);

  font.Shadow()->SetVisible(false);  // made, then reports to the font's owner
  EXPECT_EQ(changes.Count, 1);
  // The gradient, made here on first access, is also wired to the font's change event, so the
  // count goes to 2.
  font.Gradient()->SetVisible(true);
  EXPECT_EQ(changes.Count, 2);
  // Setting the same inter-char size twice fires only once, taking the count from 2 to 3.
  font.SetInterCharSize(2);
  font.SetInterCharSize(2);
  EXPECT_EQ(changes.Count, 3);

  font.OutLine()->Show();
  TVodFont plain(nullptr);
  // Assign from a plain font frees the sub-objects the source lacks and copies its inter-char size
  // of 0.
  font.Assign(&plain);
  EXPECT_EQ(font.OutLineIfAny(), nullptr);  // a source without an outline frees the target's
  EXPECT_EQ(font.GradientIfAny(), nullptr);
  EXPECT_EQ(font.InterCharSize(), 0);
}

// Changes process-wide defaults, so the original name and size are saved first and put back at the
// end with the flag off.
TEST(VodFont, DefaultFontFollowsTheTextsAndTheJapaneseRule) {
  const std::string name = GetDefaultFontName();
  const int size = GetDefaultFontSize();
  // With the third argument true and these texts, the size comes out as 9 rather than the 8
  // passed, and the name as a fixed string in place of the one passed.
  VodSetDefaultFont("Arial", "8", true);
  EXPECT_EQ(GetDefaultFontSize(), 9);
  EXPECT_EQ(GetDefaultFontName(), "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF");
  // With these texts the same flag leaves the name and size as given.
  VodSetDefaultFont("Tahoma", "10", true);
  EXPECT_EQ(GetDefaultFontName(), "Tahoma");
  EXPECT_EQ(GetDefaultFontSize(), 10);
  VodSetDefaultFont(name, std::to_string(size), false);
}

// Perspective is capped at 100 but not raised from below, elevation is rounded half to even, and
// the zoom and offset setters fire their callbacks only on a real change.
TEST(View3DOptions, RangesRoundingAndNotifications) {
  int repaints = 0;
  // This constructor takes a repaint callback with no arguments, unlike the notify events of the
  // other objects.
  TView3DOptions options([&] { ++repaints; });
  EXPECT_EQ(options.Elevation(), 345);
  EXPECT_EQ(options.Perspective(), 15);
  EXPECT_TRUE(options.Orthogonal());
  // 150 is capped to 100, while -5 is kept as it is.
  options.SetPerspective(150);
  EXPECT_EQ(options.Perspective(), 100);
  options.SetPerspective(-5);
  EXPECT_EQ(options.Perspective(), -5);
  options.SetElevationInteger(300);
  EXPECT_EQ(options.Elevation(), 300);
  options.SetElevation(300.5);
  EXPECT_EQ(options.Elevation(), 300);  // halves to even

  std::vector<int> zooms;
  options.OnZoomed = [&](int z) { zooms.push_back(z); };
  repaints = 0;
  // 100 is already the zoom, so neither the repaint callback nor OnZoomed fires.
  options.SetZoom(100);
  EXPECT_EQ(repaints, 0);
  EXPECT_TRUE(zooms.empty());
  // 150.5 rounds half to even to 150, which OnZoomed receives, along with one repaint.
  options.SetZoom(150.5);
  EXPECT_EQ(zooms, std::vector<int>{150});
  EXPECT_EQ(repaints, 1);

  std::vector<bool> scrolls;
  options.OnScrolled = [&](bool horizontal) { scrolls.push_back(horizontal); };
  // Each offset setter reports its axis, true for horizontal; the repeated vertical 5 is no change
  // and reports nothing.
  options.SetHorizOffset(5);
  options.SetVertOffset(5);
  options.SetVertOffset(5);
  EXPECT_EQ(scrolls, (std::vector<bool>{true, false}));

  TView3DOptions copy(nullptr);
  // Assign copies zoom and offsets into an options object that has no repaint callback.
  copy.Assign(&options);
  EXPECT_EQ(copy.Zoom(), 150);
  EXPECT_EQ(copy.VertOffset(), 5);
}

// The ratio is the same on either side of 90 degrees: about 1.732 at both 60 and 120, and 1 at
// 135; with orthogonal off it is exactly 1 whatever the angle.
TEST(View3DOptions, OrthoRatio) {
  TView3DOptions options(nullptr);
  options.SetOrthoAngle(60);
  const double r60 = options.CalcOrthoRatio();
  options.SetOrthoAngle(120);
  EXPECT_DOUBLE_EQ(options.CalcOrthoRatio(), r60);
  EXPECT_NEAR(r60, 1.7320508, 1e-6);
  options.SetOrthoAngle(135);
  EXPECT_NEAR(options.CalcOrthoRatio(), 1.0, 1e-12);
  options.SetOrthogonal(false);
  EXPECT_EQ(options.CalcOrthoRatio(), 1.0);
}

// A mid colour of clNone means no middle colour: setting it while it is already clNone is silent,
// and red followed by clNone again counts 2.
TEST(Gradient, MiddleColourFlagAndSubGradient) {
  Counter changes;
  TVodGradient gradient(changes.Event());
  EXPECT_EQ(gradient.StartColor(), clWhite);
  EXPECT_EQ(gradient.EndColor(), clYellow);
  EXPECT_FALSE(gradient.Visible());
  gradient.SetMidColor(clNone);
  EXPECT_EQ(changes.Count, 0);
  gradient.SetMidColor(clRed);
  EXPECT_EQ(gradient.MidColor(), clRed);
  gradient.SetMidColor(clNone);
  EXPECT_EQ(gradient.MidColor(), clNone);
  EXPECT_EQ(changes.Count, 2);

  // The sub-gradient is made on first access and starts at transparency 50.
  EXPECT_EQ(gradient.SubGradientIfAny(), nullptr);
  EXPECT_EQ(gradient.SubGradient()->Transparency(), 50);
  gradient.SubGradient()->SetTransparency(20);

  // Copies of gradients with and without a sub-gradient end; the copy matches the source.
  TVodGradient copy(nullptr);
  // The copy gets its own sub-gradient with the source's transparency of 20, and no nested one
  // because the source had none.
  copy.Assign(&gradient);
  ASSERT_NE(copy.SubGradientIfAny(), nullptr);
  EXPECT_EQ(copy.SubGradientIfAny()->Transparency(), 20);
  EXPECT_EQ(copy.SubGradientIfAny()->SubGradientIfAny(), nullptr);
  TVodGradient plain(nullptr);
  copy.Assign(&plain);
  EXPECT_EQ(copy.SubGradientIfAny(), nullptr);
}

// GetSize gives 3 from a horizontal -3 and a vertical 2, and SetSize sets both sizes; the three
// setters fire three events.
TEST(Shadow, SizesAndAssign) {
  Counter changes;
  TVodShadow shadow(changes.Event());
  EXPECT_EQ(shadow.Color(), clSilver);
  EXPECT_TRUE(shadow.Smooth());
  shadow.SetHorizSize(-3);
  shadow.SetVertSize(2);
  EXPECT_EQ(shadow.GetSize(), 3);
  shadow.SetSize(5);
  EXPECT_EQ(shadow.HorizSize(), 5);
  EXPECT_EQ(shadow.VertSize(), 5);
  EXPECT_EQ(changes.Count, 3);
  shadow.SetClip(true);
  TVodShadow copy(nullptr);
  // InitValues makes clGray the copy's DefaultColor; the Assign that follows copies the sizes but
  // leaves Clip alone.
  copy.InitValues(clGray, 1);
  EXPECT_EQ(copy.DefaultColor(), clGray);
  copy.Assign(&shadow);
  EXPECT_EQ(copy.HorizSize(), 5);
  EXPECT_FALSE(copy.Clip());  // not copied
}

// For brush, shadow, gradient and font, Assign from an equal source fires nothing, and Assign from
// a source differing in several properties fires once.
TEST(OwnedObjects, AssignNotifiesOnceAndOnlyOnARealChange) {
  Counter changes;
  TChartBrush brush(changes.Event()), brushSource(nullptr);
  brush.Assign(&brushSource);
  EXPECT_EQ(changes.Count, 0);
  brushSource.SetBackColor(clRed);
  brushSource.SetColor(clBlue);
  brush.Assign(&brushSource);
  EXPECT_EQ(changes.Count, 1);

  changes.Count = 0;
  TVodShadow shadow(changes.Event()), shadowSource(nullptr);
  shadow.Assign(&shadowSource);
  EXPECT_EQ(changes.Count, 0);
  shadowSource.SetSize(3);
  shadowSource.SetColor(clRed);
  shadow.Assign(&shadowSource);
  EXPECT_EQ(changes.Count, 1);

  changes.Count = 0;
  TVodGradient gradient(changes.Event()), gradientSource(nullptr);
  // The source's sub-gradient is made visible so that Assign has to create one in the target.
  gradientSource.SubGradient()->SetVisible(true);
  gradientSource.SetStartColor(clRed);
  gradient.Assign(&gradientSource);
  EXPECT_EQ(changes.Count, 1);
  // Assigning the same source again changes nothing, so the count stays at 1.
  gradient.Assign(&gradientSource);
  EXPECT_EQ(changes.Count, 1);
  gradient.SubGradientIfAny()->SetEndColor(clRed);  // the copied sub-gradient reports to the owner
  EXPECT_EQ(changes.Count, 2);

  // A font equal to its source stays quiet, its sub-objects included.
  TVodFont font(nullptr), fontSource(nullptr);
  fontSource.Shadow()->SetSize(2);
  fontSource.Gradient()->SetVisible(true);
  font.Assign(&fontSource);
  // The font's and its shadow's events are attached only after the first Assign, so only the
  // second, equal Assign is measured.
  changes.Count = 0;
  font.OnChange = changes.Event();
  font.Shadow()->OnChange = changes.Event();
  font.Assign(&fontSource);
  EXPECT_EQ(changes.Count, 0);
}

}  // namespace
}  // namespace lt
