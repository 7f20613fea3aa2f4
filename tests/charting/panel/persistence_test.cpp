// Streaming of panels, zoom settings, back images and shapes: what differs from the
// defaults is written and read back, old property names are still read.

#include <gtest/gtest.h>

#include "charting/panel/vod_custom_shape.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/streaming.h"
#include "support/stream_bytes.h"
#include "test_panel.h"

namespace lt {
namespace {

using test::Bytes;
using test::ReadInto;
using test::TestPanel;
using test::Written;

// The property names in a stream written by TWriter (values skipped).
std::vector<std::string> Names(const Bytes& Data) {
  // Each entry is a name followed by its value, so the value must be skipped before the next
  // ReadStr; reading stops only at the stream end, so an empty stream gives an empty list.
  std::vector<std::string> names;
  TReader reader(Data);
  while (!reader.AtEnd()) {
    names.push_back(reader.ReadStr());
    reader.SkipValue();
  }
  return names;
}

// Only properties that differ from their defaults are written, so an untouched panel and a shape
// without an owner both give an empty stream.
TEST(PanelStreaming, AFreshPanelWritesNothing) {
  TestPanel panel;
  EXPECT_TRUE(Written(panel).empty());
  TVodShape shape(nullptr);
  EXPECT_TRUE(Written(shape).empty());
}

TEST(PanelStreaming, ChangedPropertiesRoundTrip) {
  TestPanel panel;
  panel.SetBevelOuter(bvLowered);
  panel.SetBorderRound(5);
  panel.Border().SetVisible(true);
  panel.SetColor(clTeal);
  panel.SetMarginTop(9);
  panel.SetMarginUnits(muPixels);
  panel.SetMonochrome(true);
  // PrintProportional and AllowPanning are plain fields set without a setter, yet the name check
  // below expects both in the stream.
  panel.PrintProportional = false;
  panel.SetView3D(false);
  panel.AllowPanning = pmVertical;
  panel.Zoom().AnimatedSteps = 3;
  panel.Zoom().Direction = tzdHorizontal;
  panel.Zoom().Pen().SetColor(clRed);
  panel.SetBackImageMode(pbmTile);
  panel.Gradient().SetVisible(true);
  panel.PrintMargins = {10, 20, 30, 40};
  const Bytes data = Written(panel);
  const std::vector<std::string> names = Names(data);
  // The back image mode is expected under both BackImage.Mode and BackImageMode, and zoom settings
  // under dotted names; the check only requires each listed name to be present, so other names may
  // appear as well.
  for (const char* name : {"BevelOuter", "BorderRound", "Color", "MarginTop", "MarginUnits", "Monochrome",
                           "PrintProportional", "View3D", "AllowPanning", "BackImage.Mode", "BackImageMode",
                           "Zoom.AnimatedSteps", "Zoom.Direction", "PrintMargins"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

  // A fresh panel read from the same bytes takes back each checked value; the border, gradient and
  // zoom pen are set above but not checked here.
  TestPanel back;
  ReadInto(back, data);
  EXPECT_EQ(back.BevelOuter(), bvLowered);
  EXPECT_EQ(back.BorderRound(), 5);
  EXPECT_EQ(back.Color(), clTeal);
  EXPECT_EQ(back.MarginTop(), 9);
  EXPECT_EQ(back.MarginUnits(), muPixels);
  EXPECT_TRUE(back.GetMonochrome());
  EXPECT_FALSE(back.PrintProportional);
  EXPECT_FALSE(back.View3D());
  EXPECT_EQ(back.AllowPanning, pmVertical);
  EXPECT_EQ(back.Zoom().AnimatedSteps, 3);
  EXPECT_EQ(back.Zoom().Direction, tzdHorizontal);
  EXPECT_EQ(back.BackImageMode(), pbmTile);
  EXPECT_EQ(back.PrintMargins, (TRect{10, 20, 30, 40}));
}

TEST(PanelStreaming, OldNamesAreRead) {
  TWriter writer;
  // BorderStyle bsSingle is read as a visible border, and the three old zoom names land in
  // Zoom().Allow, Zoom().Animated and Zoom().AnimatedSteps.
  writer.WritePropName("BorderStyle");
  writer.WriteIdent("bsSingle");
  writer.WritePropName("AllowZoom");
  writer.WriteBoolean(false);
  writer.WritePropName("AnimatedZoom");
  writer.WriteBoolean(true);
  writer.WritePropName("AnimatedZoomSteps");
  writer.WriteInteger(4);
  TestPanel panel;
  ReadInto(panel, writer.Data());
  EXPECT_TRUE(panel.Border().Visible());
  EXPECT_FALSE(panel.Zoom().Allow);
  EXPECT_TRUE(panel.Zoom().Animated);
  EXPECT_EQ(panel.Zoom().AnimatedSteps, 4);
  // Never written under the old names.
  const std::vector<std::string> names = Names(Written(panel));
  for (const char* old : {"BorderStyle", "AllowZoom", "AnimatedZoom", "AnimatedZoomSteps"})
    EXPECT_EQ(std::find(names.begin(), names.end(), old), names.end()) << old;

  // Read into the same panel, bsNone turns the border off again, so the old name sets the
  // visibility both ways rather than only switching it on.
  TWriter none;
  none.WritePropName("BorderStyle");
  none.WriteIdent("bsNone");
  ReadInto(panel, none.Data());
  EXPECT_FALSE(panel.Border().Visible());
}

// Moving one side by a single unit is enough to make the margins stored, and then they are the
// only property written.
TEST(PanelStreaming, PrintMarginsAreWrittenOnlyWhenChanged) {
  TestPanel panel;
  EXPECT_FALSE(panel.IsPrintMarginsStored());
  panel.PrintMargins = {15, 15, 15, 16};
  EXPECT_TRUE(panel.IsPrintMarginsStored());
  EXPECT_EQ(Names(Written(panel)), (std::vector<std::string>{"PrintMargins"}));
}

TEST(ShapeStreaming, PublishedPropertiesAndOldShadowNames) {
  TVodShape shape(nullptr);
  shape.SetBevel(bvRaised);
  shape.SetColor(clRed);
  shape.SetRoundSize(4);
  shape.SetShapeStyle(fosEllipse);
  shape.SetTransparency(20);
  shape.SetTransparent(true);
  shape.SetVisible(false);
  shape.SetTextFormat(ttfHtml);
  const Bytes data = Written(shape);
  // TextFormat, set last, is expected before Transparency, so the written order does not follow
  // the order of the setter calls.
  EXPECT_EQ(Names(data), (std::vector<std::string>{"Bevel", "Color", "RoundSize", "ShapeStyle", "TextFormat",
                                                   "Transparency", "Transparent", "Visible"}));
  TVodShape back(nullptr);
  ReadInto(back, data);
  EXPECT_EQ(back.Bevel(), bvRaised);
  EXPECT_EQ(back.Color(), clRed);
  EXPECT_EQ(back.RoundSize(), 4);
  EXPECT_EQ(back.ShapeStyle(), fosEllipse);
  EXPECT_EQ(back.Transparency(), 20);
  EXPECT_TRUE(back.Transparent());
  EXPECT_FALSE(back.Visible());
  EXPECT_EQ(back.TextFormat(), ttfHtml);

  // ShadowColor and ShadowSize are read as flat properties, and ShadowSize fills both the
  // horizontal and the vertical size, 5 and 5.
  TWriter old;
  old.WritePropName("ShadowColor");
  old.WriteIdent("clGray");
  old.WritePropName("ShadowSize");
  old.WriteInteger(5);
  ReadInto(back, old.Data());
  EXPECT_EQ(back.Shadow().Color(), clGray);
  EXPECT_EQ(back.Shadow().HorizSize(), 5);
  EXPECT_EQ(back.Shadow().VertSize(), 5);
  // An integer ShadowColor is taken as the colour value itself, while an identifier that names no
  // colour makes the read throw EReadError.
  TWriter number;
  number.WritePropName("ShadowColor");
  number.WriteInteger(0x123456);
  ReadInto(back, number.Data());
  EXPECT_EQ(back.Shadow().Color(), 0x123456);
  TWriter bad;
  bad.WritePropName("ShadowColor");
  bad.WriteIdent("clNoSuchColour");
  EXPECT_THROW(ReadInto(back, bad.Data()), EReadError);
}

// Transparent is written when it differs from FDefaultTransparent, not from false: a subclass that
// starts transparent writes nothing, and only turning it off writes the one name.
TEST(ShapeStreaming, TransparentIsStoredAgainstTheClassDefault) {
  struct SeeThrough : TVodShape {
    SeeThrough() : TVodShape(nullptr) { FDefaultTransparent = FTransparent = true; }
  };
  SeeThrough shape;
  EXPECT_TRUE(Written(shape).empty());
  shape.SetTransparent(false);
  EXPECT_EQ(Names(Written(shape)), (std::vector<std::string>{"Transparent"}));
}

}  // namespace
}  // namespace lt
