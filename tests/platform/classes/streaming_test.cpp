/*
 * Checks the binary property stream: which values TWriter writes, the marker and layout of each
 * kind of value, and that TReader reads them back or raises EReadError. TSample declares one
 * property of each kind through GetProperties. Each has a getter and a setter, and the simple
 * kinds also have a default that keeps them out of the stream while unchanged. Its Box sub-object
 * is made only when asked for with Create true, and its properties are written under a dotted name
 * such as "Box.Left". DefineProperties adds an Extra block, written only when it is not empty, and
 * a Size entry that is read but never written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/classes/exceptions.h"
#include "platform/classes/persistent.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"
#include "support/stream_bytes.h"

namespace lt {
namespace {

using test::Bytes;
using test::ReadInto;
using test::Written;
using test::Cat;
using test::Str;

class TBox : public TPersistent {
public:
  int Left = 0;
  // With a default of 0, a Box whose Left is 0 writes nothing.
  void GetProperties(TPropList& List) override {
    List.Integer("Left", [this] { return Left; }, [this](int v) { Left = v; }, 0);
  }
};

enum TShape { shSquare, shCircle, shStar };

// One property of every kind, a sub-object made on first use and a defined block.
class TSample : public TPersistent {
public:
  int Width = 0;
  bool Visible = true;
  TColor Color = clWhite;
  TShape Shape = shSquare;
  double Angle = 0;
  std::string Caption;
  std::unique_ptr<TBox> Box;
  std::vector<int> Extra;    // the defined "Extra" block: a list of integers
  int OldSize = -1;          // read from the old name "Size", never written

  // Returns null when there is no box yet and Create is false. Reading asks with Create true, so
  // reading "Box.Left" builds the box.
  TBox* GetBox(bool Create) {
    if (!Box && Create) Box = std::make_unique<TBox>();
    return Box.get();
  }
  void GetProperties(TPropList& List) override {
    List.Integer("Width", [this] { return Width; }, [this](int v) { Width = v; }, 0);
    List.Boolean("Visible", [this] { return Visible; }, [this](bool v) { Visible = v; }, true);
    List.Color("Color", [this] { return Color; }, [this](TColor v) { Color = v; }, clWhite);
    List.Enumeration<TShape>("Shape", {"shSquare", "shCircle", "shStar"}, [this] { return Shape; },
                             [this](TShape v) { Shape = v; }, shSquare);
    List.Float("Angle", [this] { return Angle; }, [this](double v) { Angle = v; }, 0);
    List.String("Caption", [this] { return Caption; }, [this](const std::string& v) { Caption = v; }, "");
    // The accessor takes a Create flag in place of a default, and the sub-object's own properties
    // decide what is written.
    List.Object("Box", [this](bool Create) -> TPersistent* { return GetBox(Create); });
  }
  void DefineProperties(TFiler& Filer) override {
    Filer.DefineProperty(
        "Extra",
        [this](TReader& R) {
          // A list is written as a begin marker, its values and an end marker, which appear as the
          // bytes 0x01 and 0x00 around the Extra value in the first test.
          R.ReadListBegin();
          while (!R.EndOfList()) Extra.push_back(R.ReadInteger());
          R.ReadListEnd();
        },
        [this](TWriter& W) {
          W.WriteListBegin();
          for (int v : Extra) W.WriteInteger(v);
          W.WriteListEnd();
        },
        !Extra.empty());
    // With a null writer and a false flag, the old name can be read but is never written.
    Filer.DefineProperty("Size", [this](TReader& R) { OldSize = R.ReadInteger(); }, nullptr, false);
  }
};

TEST(Streaming, DefaultsAreNotWrittenAndEveryKindHasItsMarker) {
  TSample fresh;
  // Every property is at its default, Box is null and Extra is empty, so nothing is written.
  EXPECT_TRUE(Written(fresh).empty());

  TSample sample;
  sample.Width = 300;
  sample.Visible = false;
  sample.Color = clRed;
  sample.Shape = shStar;
  sample.Angle = 1.0;
  sample.Caption = "Ab";
  sample.GetBox(true)->Left = -2;
  sample.Extra = {5};
  // 300 does not fit a signed byte, so it is written as vaInt16 in little-endian order: 0x2C, 0x01
  // = 0x012C = 300. Colours and enumerations are written as identifiers (marker 0x07 followed by
  // the name). -2 fits one byte as 0xFE.
  const Bytes expected = Cat({
      Str("Width"), {0x03, 0x2C, 0x01},                                        // vaInt16 300
      Str("Visible"), {0x08},                                                  // vaFalse
      Str("Color"), {0x07}, Str("clRed"),                                      // vaIdent
      Str("Shape"), {0x07}, Str("shStar"),
      Str("Angle"), {0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},             // vaExtended 1.0
      Str("Caption"), {0x06}, Str("Ab"),                                       // vaString
      Str("Box.Left"), {0x02, 0xFE},                                           // vaInt8 -2
      Str("Extra"), {0x01, 0x02, 0x05, 0x00},                                  // list of one vaInt8
  });
  EXPECT_EQ(Written(sample), expected);

  TSample back;
  // Reading asks for Box with Create true, so back gets a box of its own.
  ReadInto(back, expected);
  EXPECT_EQ(back.Width, 300);
  EXPECT_FALSE(back.Visible);
  EXPECT_EQ(back.Color, clRed);
  EXPECT_EQ(back.Shape, shStar);
  EXPECT_EQ(back.Angle, 1.0);
  EXPECT_EQ(back.Caption, "Ab");
  ASSERT_TRUE(back.Box);
  EXPECT_EQ(back.Box->Left, -2);
  EXPECT_EQ(back.Extra, std::vector<int>{5});
}

TEST(Streaming, IntegersTakeTheFewestBytes) {
  struct Case {
    std::int64_t value;
    Bytes bytes;
  };
  // Each value takes the smallest width that holds it. 127 and -128 fit vaInt8. 128 needs vaInt16
  // (0x0080). -40000 is outside int16, so it is written as vaInt32 0xFFFF63C0, little-endian. 2^40
  // is outside int32, so it is written with marker 0x13 and eight bytes, where byte 5 is 1.
  const Case cases[] = {
      {127, {0x02, 0x7F}},
      {-128, {0x02, 0x80}},
      {128, {0x03, 0x80, 0x00}},
      {-40000, {0x04, 0xC0, 0x63, 0xFF, 0xFF}},
      {1LL << 40, {0x13, 0, 0, 0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    TWriter writer;
    writer.WriteInteger(c.value);
    EXPECT_EQ(writer.Data(), c.bytes) << c.value;
    TReader reader(writer.Data());
    // ReadInt64 reads back whichever width was written.
    EXPECT_EQ(reader.ReadInt64(), c.value);
  }
}

TEST(Streaming, ColoursWithoutANameAndLongTextsRoundTrip) {
  TSample sample;
  // This colour has no name to be written as an identifier, yet it must still come back unchanged.
  sample.Color = 0x123456;
  // 302 bytes is more than 255, so the caption cannot rest on a one-byte length; its last two
  // bytes are UTF-8 and must come back as they are.
  sample.Caption = std::string(300, 'x') + "\xC3\xA9";
  const Bytes data = Written(sample);
  TSample back;
  ReadInto(back, data);
  EXPECT_EQ(back.Color, 0x123456);
  EXPECT_EQ(back.Caption, sample.Caption);
}

TEST(Streaming, ExtendedFloatsKeepEveryDoubleExactly) {
  // The list includes the smallest subnormal double and -0.0. signbit is checked on its own
  // because -0.0 == 0.0 compares equal.
  const double values[] = {0.1, -2.5, 1e300, -1e-300, 5e-324, 123456.789, -0.0};
  for (double v : values) {
    const std::vector<std::uint8_t> bytes = DoubleToExtended(v);
    ASSERT_EQ(bytes.size(), 10u);
    const double back = ExtendedToDouble(std::span<const std::uint8_t, 10>(bytes.data(), 10));
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  const auto inf = DoubleToExtended(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isinf(ExtendedToDouble(std::span<const std::uint8_t, 10>(inf.data(), 10))));
  const auto nan = DoubleToExtended(std::nan(""));
  EXPECT_TRUE(std::isnan(ExtendedToDouble(std::span<const std::uint8_t, 10>(nan.data(), 10))));
}

TEST(Streaming, FloatsOfOtherWidthsAndIntegersReadAsFloats) {
  // ReadFloat takes double (0x15), single (0x0F) and integer markers alike. 1.5 is the double
  // 0x3FF8000000000000 and -2.5 is the single 0xC0200000, both little-endian.
  const Bytes data = {0x15, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,  // vaDouble 1.5
                      0x0F, 0, 0, 0x20, 0xC0,              // vaSingle -2.5
                      0x02, 0x07};                         // vaInt8 7
  TReader reader(data);
  EXPECT_EQ(reader.ReadFloat(), 1.5);
  EXPECT_EQ(reader.ReadFloat(), -2.5);
  EXPECT_EQ(reader.ReadFloat(), 7.0);
  // AtEnd shows that each read took exactly the bytes of its own value.
  EXPECT_TRUE(reader.AtEnd());
}

TEST(Streaming, OldNamesAreReadButNeverWritten) {
  TSample sample;
  // The Size entry goes through the defined property's reader into OldSize. Nothing is written
  // back, because that entry has no writer.
  ReadInto(sample, Cat({Str("Size"), {0x02, 0x09}}));
  EXPECT_EQ(sample.OldSize, 9);
  EXPECT_TRUE(Written(sample).empty());
}

TEST(Streaming, BadStreamsRaiseReadErrors) {
  struct Case {
    const char* what;
    Bytes data;
    const char* message;
  };
  // "value cut short" gives a vaInt32 only two of its four bytes. "name cut short" claims 5
  // letters but has 2. 0x40 is not a known marker. The long string claims a length of 0x7FFFFFFF
  // but carries one byte.
  const Case cases[] = {
      {"unknown property", Cat({Str("Height"), {0x02, 1}}), "Property Height does not exist"},
      {"unknown sub-object", Cat({Str("Frame.Left"), {0x02, 1}}), "Property Frame.Left does not exist"},
      {"text for an integer", Cat({Str("Width"), {0x06}, Str("x")}), "Invalid property value"},
      {"unknown identifier", Cat({Str("Shape"), {0x07}, Str("shOval")}), "Invalid property value"},
      {"unknown colour name", Cat({Str("Color"), {0x07}, Str("clPink")}), "Invalid property value"},
      {"value cut short", Cat({Str("Width"), {0x04, 1, 2}}), "Stream read error"},
      {"name cut short", {0x05, 'W', 'i'}, "Stream read error"},
      {"unknown marker", Cat({Str("Width"), {0x40}}), "Invalid property value"},
      {"string longer than the data", Cat({Str("Caption"), {0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}}),
       "Stream read error"},
  };
  for (const Case& c : cases) {
    TSample sample;
    try {
      ReadInto(sample, c.data);
      // A read that returns without throwing counts as a failure. Any exception other than
      // EReadError escapes and fails the test.
      ADD_FAILURE() << c.what;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

TEST(Streaming, SkipValuePassesOverNestedValuesAndRefusesEndlessNesting) {
  TWriter writer;
  writer.WriteListBegin();
  writer.WriteString("a");
  writer.WriteFloat(2);
  // WriteValue writes only the collection marker. One item list holding Left = 3 follows, and the
  // three list ends close the item, the collection and the outer list in that order.
  writer.WriteValue(TValueType::vaCollection);
  writer.WriteListBegin();
  writer.WriteStr("Left");
  writer.WriteInteger(3);
  writer.WriteListEnd();
  writer.WriteListEnd();
  writer.WriteListEnd();
  writer.WriteIdent("after");
  TReader reader(writer.Data());
  // A single SkipValue passes over the whole outer list, nested parts included, and so lands on
  // "after".
  reader.SkipValue();
  EXPECT_EQ(reader.ReadIdent(), "after");

  // Each 0x01 byte opens another list, so the nesting never closes. SkipValue must raise
  // EReadError rather than descend 10000 levels.
  const Bytes deep(10000, 0x01);
  TReader endless(deep);
  EXPECT_THROW(endless.SkipValue(), EReadError);
}

}  // namespace
}  // namespace lt
