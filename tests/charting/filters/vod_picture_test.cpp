// Pictures with filters: the filtered copy they are drawn as and the "FilterItems"
// stream property.

#include <gtest/gtest.h>

#include "charting/filters/vod_filters.h"
#include "charting/filters/vod_picture.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"
#include "support/stream_bytes.h"
#include "pixels.h"

namespace lt {
namespace {

using test::Grey;
using test::PixelOf;
using test::Uniform;
using test::Bytes;
using test::Cat;
using test::Str;

TEST(VodPicture, WithoutFiltersTheGraphicItselfIsDrawn) {
  TVodPicture picture;
  // With no graphic there is nothing to filter or draw.
  EXPECT_EQ(picture.Filtered(), nullptr);
  auto bitmap = Uniform(2, 2, Grey(10));
  picture.SetGraphic(bitmap.get());
  // Without filters Filtered hands back the graphic object itself, not a copy.
  EXPECT_EQ(picture.Filtered(), picture.Graphic());
  picture.Filters();  // an empty list filters nothing either
  EXPECT_EQ(picture.Filtered(), picture.Graphic());
}

TEST(VodPicture, FilteredIsACopyMadeAgainOnEveryCall) {
  TVodPicture picture;
  auto bitmap = Uniform(2, 2, Grey(10));
  picture.SetGraphic(bitmap.get());
  auto* brightness = static_cast<TBrightnessFilter*>(picture.Filters()->Add(FilterClassOf<TBrightnessFilter>()));
  brightness->SetPercent(false);
  brightness->SetAmount(5);
  auto* skipped = picture.Filters()->Add(FilterClassOf<TInvertFilter>());
  // A disabled filter is skipped, so only brightness applies: 10 + 5 = 15.
  skipped->SetEnabled(false);

  // Filtered returns a graphic; the cast checks it is a bitmap distinct from the original.
  const auto* filtered = dynamic_cast<const TBitmap*>(picture.Filtered());
  ASSERT_NE(filtered, nullptr);
  EXPECT_NE(filtered, picture.Graphic());
  EXPECT_EQ(PixelOf(const_cast<TBitmap&>(*filtered), 0, 0), Grey(15));
  // Changing the amount after a call shows in the next call, 10 + 20 = 30, because the copy is
  // rebuilt each time.
  brightness->SetAmount(20);
  filtered = dynamic_cast<const TBitmap*>(picture.Filtered());
  EXPECT_EQ(PixelOf(const_cast<TBitmap&>(*filtered), 1, 1), Grey(30));
  EXPECT_EQ(PixelOf(picture.Bitmap(), 1, 1), Grey(10));  // the graphic is never changed
}

TEST(VodPicture, AssignCopiesFiltersAndGraphic) {
  TVodPicture source;
  auto bitmap = Uniform(1, 1, Grey(10));
  source.SetGraphic(bitmap.get());
  static_cast<TMosaicFilter*>(source.Filters()->Add(FilterClassOf<TMosaicFilter>()))->SetAmount(3);
  TVodPicture copy;
  copy.Filters()->Add(FilterClassOf<TInvertFilter>());
  copy.Filters()->Add(FilterClassOf<TInvertFilter>());
  // Assign replaces both inverts with the source's one mosaic filter, amount 3 included, and
  // copies the 1 x 1 graphic.
  copy.Assign(&source);
  ASSERT_EQ(copy.Filters()->Count(), 1);
  EXPECT_EQ(static_cast<TMosaicFilter*>(copy.Filters()->Items(0))->Amount(), 3);
  EXPECT_EQ(copy.Width(), 1);

  TVodPicture plain;
  // Assigning a picture with no filters and no graphic clears both; the filter list itself goes,
  // so FiltersIfAny is null.
  copy.Assign(&plain);
  EXPECT_EQ(copy.FiltersIfAny(), nullptr);
  EXPECT_EQ(copy.Graphic(), nullptr);
}

TEST(VodPicture, FilterItemsStreamFormat) {
  TVodPicture picture;
  TWriter none;
  none.WriteProperties(picture);
  EXPECT_TRUE(none.Data().empty());  // no filters: no "FilterItems"

  picture.Filters()->Add(FilterClassOf<TInvertFilter>());
  auto* zoom = static_cast<TZoomFilter*>(picture.Filters()->Add(FilterClassOf<TZoomFilter>()));
  zoom->SetEnabled(false);
  zoom->Region()->SetLeft(3);
  zoom->SetSmooth(true);
  TWriter writer;
  writer.WriteProperties(picture);
  // Built with the stream helpers; the Invert item writes only its class name, while the Zoom item
  // also writes Enabled, Region.Left and Smooth, the properties changed from their defaults.
  const Bytes expected = Cat({
      Str("FilterItems"), {0x0E},                                                  // collection
      {0x01}, Str("ItemClass"), {0x06}, Str("TInvertFilter"), {0x00},             // defaults only
      {0x01}, Str("ItemClass"), {0x06}, Str("TZoomFilter"),
      Str("Enabled"), {0x08}, Str("Region.Left"), {0x02, 0x03}, Str("Smooth"), {0x09}, {0x00},
      {0x00},
  });
  EXPECT_EQ(writer.Data(), expected);

  TVodPicture back;
  back.Filters()->Add(FilterClassOf<TFlipFilter>());  // replaced by what is read
  TReader reader(expected);
  reader.ReadProperty(back);
  EXPECT_TRUE(reader.AtEnd());
  ASSERT_EQ(back.Filters()->Count(), 2);
  EXPECT_EQ(back.Filters()->Items(0)->ClassName(), "TInvertFilter");
  auto* zoomBack = dynamic_cast<TZoomFilter*>(back.Filters()->Items(1));
  ASSERT_NE(zoomBack, nullptr);
  EXPECT_FALSE(zoomBack->Enabled());
  EXPECT_EQ(zoomBack->Region()->Left(), 3);
  EXPECT_TRUE(zoomBack->Smooth());
  // Percent was never written, so 10 is the value a new TZoomFilter starts with.
  EXPECT_EQ(zoomBack->Percent(), 10);
}

TEST(VodPicture, FilterItemsNestedInAnObjectAreNamedWithoutItsPath) {
  // A picture held as a published sub-object: the items' names stand on their own.
  class THolder : public TPersistent {
  public:
    TVodPicture Picture;
    void GetProperties(TPropList& List) override {
      List.Object("Picture", [this](bool) -> TPersistent* { return &Picture; });
    }
  };
  THolder holder;
  // Angle 30 must survive the round trip through the holder's Picture property.
  static_cast<TRotateFilter*>(holder.Picture.Filters()->Add(FilterClassOf<TRotateFilter>()))->SetAngle(30);
  TWriter writer;
  writer.WriteProperties(holder);
  THolder back;
  TReader reader(writer.Data());
  reader.ReadProperty(back);
  ASSERT_EQ(back.Picture.Filters()->Count(), 1);
  EXPECT_EQ(static_cast<TRotateFilter*>(back.Picture.Filters()->Items(0))->Angle(), 30);
  const std::string text(writer.Data().begin(), writer.Data().end());
  // The collection is named under the holder's path, but the properties of the items inside it are
  // written without that prefix.
  EXPECT_NE(text.find("Picture.FilterItems"), std::string::npos);
  EXPECT_EQ(text.find("Picture.Angle"), std::string::npos);
}

TEST(VodPicture, ItemIndexesAreSkippedAndUnknownClassesRefused) {
  // An item index stands before the item here; reading skips it and still creates the flip filter.
  const Bytes indexed = Cat({Str("FilterItems"), {0x0E}, {0x02, 0x00},
                             {0x01}, Str("ItemClass"), {0x06}, Str("TFlipFilter"), {0x00}, {0x00}});
  TVodPicture picture;
  TReader reader(indexed);
  reader.ReadProperty(picture);
  ASSERT_EQ(picture.Filters()->Count(), 1);
  EXPECT_EQ(picture.Filters()->Items(0)->ClassName(), "TFlipFilter");

  const Bytes unknown = Cat({Str("FilterItems"), {0x0E}, {0x01}, Str("ItemClass"), {0x06}, Str("TNoFilter"),
                             {0x00}, {0x00}});
  TVodPicture other;
  TReader bad(unknown);
  // An unknown class name raises EClassNotFound, whose message names the class.
  try {
    bad.ReadProperty(other);
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoFilter not found");
  }
  // After the failure the list is still empty and its update count is back to 0, so no update is
  // left open.
  EXPECT_EQ(other.Filters()->Count(), 0);
  EXPECT_EQ(other.Filters()->UpdateCount(), 0);

  // An item without an ItemClass entry cannot be created and raises EReadError instead.
  const Bytes noClass = Cat({Str("FilterItems"), {0x0E}, {0x01}, Str("Enabled"), {0x08}, {0x00}, {0x00}});
  TReader missing(noClass);
  EXPECT_THROW(missing.ReadProperty(other), EReadError);
}

}  // namespace
}  // namespace lt
