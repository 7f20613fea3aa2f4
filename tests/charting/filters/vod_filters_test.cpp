// The registry of filter classes, their descriptions and editors, and the gradient
// rotation the filters unit installs.

#include <gtest/gtest.h>

#include <QWidget>

#include "charting/canvas/gradient.h"
#include "charting/canvas/vod_globals.h"
#include "charting/filters/image_filtered.h"
#include "charting/filters/vod_filters.h"
#include "charting/filters/vod_picture.h"
#include "charting/support/recording_canvas.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streaming.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::MakeBitmap;
using test::PixelOf;
using test::Uniform;

TEST(VodFilters, StartUpRegistersTheTwentyOneClassesInOrder) {
  // The list exists once start-up has run; each class in it must also be known to the collection
  // item registry by its name.
  ASSERT_NE(FilterClasses(), nullptr);
  std::vector<std::string> names, descriptions;
  for (TFilterClass c : *FilterClasses()) {
    names.push_back(c->Name);
    descriptions.push_back(c->Description());
    EXPECT_TRUE(CollectionItemClasses().Contains(c->Name)) << c->Name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "TInvertFilter", "TGrayScaleFilter", "TMosaicFilter", "TFlipFilter", "TReverseFilter",
                       "TBrightnessFilter", "TContrastFilter", "TColorFilter", "THueLumSatFilter", "TBlurFilter",
                       "TSharpenFilter", "TGammaCorrectionFilter", "TEmbossFilter", "TSoftenFilter", "TCropFilter",
                       "TResizeFilter", "TRotateFilter", "TMirrorFilter", "TTileFilter", "TBevelFilter",
                       "TZoomFilter"}));
  EXPECT_EQ(descriptions, (std::vector<std::string>{
                              "Invert", "Gray scale", "Mosaic", "Flip", "Reverse", "Brightness", "Contrast", "Color",
                              "Hue,Lum,Sat", "Blur", "Sharpen", "Gamma correction", "Emboss", "Antialias", "Crop",
                              "Resize", "Rotate", "Mirror", "Tile", "Bevel", "Zoom"}));
  // Classes without a description of their own are described by their name.
  EXPECT_EQ(FilterClassOf<TAmountFilter>()->Description(), "TAmountFilter");
  EXPECT_EQ(FilterClassOf<TConvolveFilter>()->Description(), "TConvolveFilter");
}

TEST(VodFilters, RegisteringAgainAddsNothingAndUnregisteringKeepsTheStreamName) {
  // The global list is saved here and restored at the end, because unregistering changes it for
  // every later test in the process.
  const std::vector<TFilterClass> saved = *FilterClasses();
  const TFilterClass zoom[] = {FilterClassOf<TZoomFilter>()};
  // TZoomFilter is already registered, so adding it again leaves the count at 21.
  VodRegisterFilters(zoom);
  EXPECT_EQ(FilterClasses()->size(), 21u);
  VodUnRegisterFilters(zoom);
  EXPECT_EQ(FilterClasses()->size(), 20u);
  // Unregistering drops the class from the filter list only; its name stays in the collection item
  // registry, which keeps the streaming name.
  EXPECT_TRUE(CollectionItemClasses().Contains("TZoomFilter"));
  *FilterClasses() = saved;
}

TEST(VodFilters, GradientsAreRotatedThroughTheRotateFilter) {
  ASSERT_TRUE(VodGradientRotate);
  TCustomVodGradient gradient(nullptr);
  gradient.SetAngle(90);
  auto bitmap = MakeBitmap(3, 2, [](int x, int y) { return RGB(x, y, 0); });
  // At angle 90 the 3 x 2 bitmap turns as TRotateFilter turns it at 90: new (0, 0) is source (0,
  // 1) and new (1, 2) is source (2, 0).
  VodGradientRotate(gradient, *bitmap);
  ASSERT_EQ(bitmap->Width(), 2);
  ASSERT_EQ(bitmap->Height(), 3);
  EXPECT_EQ(PixelOf(*bitmap, 0, 0), RGB(0, 1, 0));
  EXPECT_EQ(PixelOf(*bitmap, 1, 2), RGB(2, 0, 0));
}

TEST(VodFilters, ARotatedGradientIsDrawnTurned) {
  test::RecordingCanvas canvas;
  TVodGradient gradient(nullptr);
  gradient.SetStartColor(clBlack);
  gradient.SetEndColor(clWhite);
  gradient.SetAngle(90);
  // The rectangle is 100 wide and 50 high; at 90 degrees the gradient is drawn through one turned
  // bitmap.
  gradient.Draw(canvas, {100, 100, 200, 150});
  const auto draws = canvas.Calls("Draw");
  ASSERT_EQ(draws.size(), 1u);
  // The 52 x 102 bounding bitmap turned to 102 x 52, centred on the rectangle.
  EXPECT_EQ(draws[0].ToString(), "Draw(99,99,102,52)");
  // Between black and white every channel carries the same level, so the red channel alone
  // measures the fill.
  auto at = [&](int X, int Y) { return GetRValue(PixelOf(canvas.Surface(), X, Y)); };
  // The top-to-bottom fill now runs across: columns differ, rows do not.
  EXPECT_EQ(at(110, 105), at(110, 145));
  // More than 200 apart between columns 105 and 195 shows the fill spans nearly the whole
  // black-to-white range across the width.
  EXPECT_GT(std::abs(at(105, 125) - at(195, 125)), 200);
}

// Records what a filter asks its editor for.
class TRecordingCreator : public IFormCreator {
public:
  // One entry per control asked for, in call order, holding the kind, the property name and any
  // range, for example "scroll Amount -100..100"; captions are dropped.
  std::vector<std::string> Controls;
  void AddCheckBox(const std::string& Prop, const std::string&) override { Controls.push_back("check " + Prop); }
  void AddColor(const std::string& Prop, const std::string&) override { Controls.push_back("color " + Prop); }
  void AddCombo(const std::string& Prop, const std::string&) override { Controls.push_back("combo " + Prop); }
  void AddInteger(const std::string& Prop, const std::string&, int Min, int Max) override {
    Controls.push_back("integer " + Prop + " " + std::to_string(Min) + ".." + std::to_string(Max));
  }
  void AddScroll(const std::string& Prop, const std::string&, int Min, int Max) override {
    Controls.push_back("scroll " + Prop + " " + std::to_string(Min) + ".." + std::to_string(Max));
  }
};

TEST(VodFilters, EditorsAskForTheControlsOfTheirProperties) {
  struct Case {
    TFilterClass filterClass;
    std::function<void(TVodFilter&)> setUp;
    std::vector<std::string> controls;
  };
  // Each filter is made through its class and keeps its defaults unless setUp changes them;
  // Contrast and Gamma are checked with Percent off. An empty list means the filter asks for no
  // controls.
  const Case cases[] = {
      {FilterClassOf<TInvertFilter>(), nullptr, {}},
      {FilterClassOf<TBlurFilter>(), nullptr, {}},
      {FilterClassOf<TResizeFilter>(), nullptr, {"integer Width 0..10000", "integer Height 0..10000"}},
      {FilterClassOf<TCropFilter>(), nullptr, {"integer Left 0..10000", "integer Top 0..10000", "check Smooth"}},
      {FilterClassOf<TGrayScaleFilter>(), nullptr, {"combo Method"}},
      {FilterClassOf<TBrightnessFilter>(), nullptr, {"scroll Amount -100..100", "check Percent"}},
      {FilterClassOf<TContrastFilter>(),
       [](TVodFilter& f) { static_cast<TAmountFilter&>(f).SetPercent(false); },
       {"scroll Amount -255..255", "check Percent"}},
      {FilterClassOf<TMosaicFilter>(), nullptr, {"scroll Amount 0..100", "check Percent"}},
      {FilterClassOf<TGammaCorrectionFilter>(),
       [](TVodFilter& f) { static_cast<TAmountFilter&>(f).SetPercent(false); },
       {"scroll Amount 0..255", "check Percent"}},
      {FilterClassOf<TColorFilter>(), nullptr, {"scroll Red -255..255", "scroll Green -255..255", "scroll Blue -255..255"}},
      {FilterClassOf<THueLumSatFilter>(),
       nullptr,
       {"scroll Hue -255..255", "scroll Luminance -255..255", "scroll Saturation -255..255"}},
      {FilterClassOf<TRotateFilter>(), nullptr, {"scroll Angle 0..360", "color BackColor", "check AutoSize"}},
      {FilterClassOf<TMirrorFilter>(), nullptr, {"combo Direction"}},
      {FilterClassOf<TTileFilter>(), nullptr, {"integer NumCols 1..1000", "integer NumRows 1..1000"}},
      {FilterClassOf<TBevelFilter>(), nullptr, {"scroll Bright 1..255", "scroll Size 1..1000"}},
      {FilterClassOf<TZoomFilter>(), nullptr, {"scroll Percent 0..100", "check Smooth"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TVodFilter> filter(c.filterClass->Create(nullptr));
    if (c.setUp) c.setUp(*filter);
    TRecordingCreator creator;
    // The creator only collects the requests, so no widgets are built.
    filter->CreateEditor(creator, nullptr);
    EXPECT_EQ(creator.Controls, c.controls) << c.filterClass->Name;
  }
}

TEST(ImageFiltered, ShowsItsPictureResampledAndFiltered) {
  TImageFiltered image(nullptr);
  // The control is 4 x 4 while the picture is 2 x 2, which is what Stretch changes below.
  image.resize(4, 4);
  auto picture = Uniform(2, 2, Grey(10));
  image.Picture().SetGraphic(picture.get());
  image.Filters().Add(FilterClassOf<TInvertFilter>());

  // The picture's own size: filtered as it is.
  std::unique_ptr<TBitmap> filtered = image.Filtered();
  ASSERT_EQ(filtered->Width(), 2);
  // Invert maps 10 to 255 - 10 = 245.
  EXPECT_EQ(PixelOf(*filtered, 1, 1), Grey(245));

  // Stretched over the control: resampled to 4 x 4 first.
  image.SetStretch(true);
  filtered = image.Filtered();
  ASSERT_EQ(filtered->Width(), 4);
  // The resampled uniform grey stays 10 before inverting, so the far corner is 245 too.
  EXPECT_EQ(PixelOf(*filtered, 3, 3), Grey(245));

  // Grabbing the widget checks that it paints the filtered bitmap rather than the raw grey 10.
  const QImage shown = image.grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(245, 245, 245));
}

TEST(ImageFiltered, StreamsItsFiltersOnlyWhenItHasAny) {
  TImageFiltered image(nullptr);
  TWriter empty;
  empty.WriteProperties(image);
  // An image without filters writes no properties at all.
  EXPECT_TRUE(empty.Data().empty());

  // Add returns the new item as the base filter type, hence the cast; amount 20 is what must come
  // back from the stream.
  static_cast<TBrightnessFilter*>(image.Filters().Add(FilterClassOf<TBrightnessFilter>()))->SetAmount(20);
  TWriter writer;
  writer.WriteProperties(image);
  TImageFiltered back(nullptr);
  TReader reader(writer.Data());
  reader.ReadProperty(back);
  // AtEnd confirms the reader used every byte the writer produced.
  EXPECT_TRUE(reader.AtEnd());
  ASSERT_EQ(back.Filters().Count(), 1);
  EXPECT_EQ(static_cast<TBrightnessFilter*>(back.Filters().Items(0))->Amount(), 20);
}

}  // namespace
}  // namespace lt
