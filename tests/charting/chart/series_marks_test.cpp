// The marks of a series: their data (positions, items, callout, symbol), the hit test,
// the shift off overlapping marks, the "Items" block, drawing one mark and the marks
// passes of a paint.

#include <gtest/gtest.h>

#include "charting/engine/series_marks.h"
#include "platform/classes/exceptions.h"
#include "platform/classes/properties.h"
#include "platform/classes/streaming.h"
#include "test_chart.h"

namespace lt {
namespace {

using test::EntityCanvas;
using test::LogSeries;
using test::TestChart;

// Builds a mark box at Left, Top with the arrow's start and end both at its bottom centre: Box(10,
// 20, 60, 30) puts the arrow at (40, 50), and an odd width rounds the centre down.
TSeriesMarkPosition Box(int Left, int Top, int Width, int Height) {
  TSeriesMarkPosition p;
  p.LeftTop = {Left, Top};
  p.ArrowEnd = {Left + Width / 2, Top + Height};
  p.ArrowStart = p.ArrowEnd;
  p.Width = Width;
  p.Height = Height;
  return p;
}

TEST(SeriesMarks, Defaults) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  EXPECT_FALSE(marks.Visible());
  EXPECT_EQ(marks.Style(), smsLabel);
  EXPECT_EQ(marks.DrawEvery(), 1);
  EXPECT_EQ(marks.TextAlign(), taCenter);
  EXPECT_EQ(marks.Color(), clInfoBk);
  EXPECT_EQ(marks.BackColor(), clInfoBk);
  EXPECT_EQ(marks.Shadow().Color(), clGray);
  EXPECT_EQ(marks.Shadow().Size(), 3);
  EXPECT_EQ(marks.Margins().Left(), 20);
  EXPECT_EQ(marks.Margins().Top(), 5);
  EXPECT_EQ(marks.Margins().Units(), maPercentFont);
  // Callout and symbol are made on first use.
  EXPECT_EQ(marks.CalloutIfAny(), nullptr);
  // ArrowLength gives 8 while no callout has been made yet. The callout that Callout() makes
  // starts hidden, with a white arrow and a length IsLengthStored reports as not stored.
  EXPECT_EQ(marks.ArrowLength(), 8);
  EXPECT_FALSE(marks.Callout().Visible());
  EXPECT_EQ(marks.Arrow().Color(), clWhite);
  EXPECT_FALSE(marks.Callout().IsLengthStored());
  EXPECT_EQ(marks.SymbolIfAny(), nullptr);
  EXPECT_FALSE(marks.Symbol().Visible());
  EXPECT_FALSE(marks.Symbol().ShouldDraw());
  // The gradient of mark boxes runs from silver to white, right to left.
  EXPECT_EQ(marks.Gradient().Direction(), gdRightLeft);
  EXPECT_EQ(marks.Gradient().StartColor(), clSilver);
  EXPECT_EQ(marks.Gradient().EndColor(), clWhite);
}

TEST(SeriesMarks, SettersRepaintOnlyOnChange) {
  TestChart chart;
  LogSeries series;
  chart.AddSeries(&series);
  TSeriesMarks& marks = series.Marks();
  const int before = chart.Invalidations;
  marks.SetAngle(0);
  marks.SetDrawEvery(1);
  marks.SetTextAlign(taCenter);
  // Setting a value a property already has invalidates nothing.
  EXPECT_EQ(chart.Invalidations, before);
  marks.SetAngle(30);
  marks.SetFontSeriesColor(true);
  marks.SetVisible(true);
  marks.Callout().SetLength(4);
  // Each of the four changes invalidates once, the callout's length included, since the callout's
  // parent is the chart the series is on.
  EXPECT_EQ(chart.Invalidations, before + 4);
  EXPECT_EQ(marks.Callout().Parent(), &chart);
  chart.RemoveSeries(&series);
  // Removing the series clears the parent of the marks and of their callout.
  EXPECT_EQ(marks.Parent(), nullptr);
  EXPECT_EQ(marks.Callout().Parent(), nullptr);
}

TEST(SeriesMarks, PositionsCustomAndAutomatic) {
  LogSeries series;
  TSeriesMarksPositions& positions = series.Marks().Positions();
  EXPECT_FALSE(positions.ExistCustom());
  positions.Put(2, Box(1, 2, 3, 4));
  // Put at index 2 grows the list to three entries, and indexes 0 and 1 stay empty.
  EXPECT_EQ(positions.Count(), 3);
  EXPECT_EQ(positions.Get(1), nullptr);
  ASSERT_NE(positions.Get(2), nullptr);
  EXPECT_TRUE(positions.Get(2)->Custom);
  EXPECT_TRUE(positions.ExistCustom());
  // Automatic takes the custom flag off that entry; ResetPositions below clears it as well.
  positions.Automatic(2);
  EXPECT_FALSE(positions.ExistCustom());
  positions.Put(0, Box(1, 2, 3, 4));
  series.Marks().ResetPositions();
  EXPECT_FALSE(positions.ExistCustom());

  // MoveTo puts the bottom centre of the box on the point; the symbol moves along.
  series.Marks().Symbol().ShapeBounds = {0, 0, 13, 13};
  TSeriesMarkPosition p = Box(0, 0, 41, 20);
  positions.MoveTo(p, 100, 50);
  // A 41 by 20 box at point (100, 50) gets left 100 - 20 = 80 (half the width rounded down) and
  // top 31, with both arrow ends on the point.
  EXPECT_EQ(p.LeftTop, (TPoint{80, 31}));
  EXPECT_EQ(p.ArrowStart, (TPoint{100, 50}));
  EXPECT_EQ(p.ArrowEnd, (TPoint{100, 50}));
  // The 13-pixel symbol is placed 2 pixels in from the new top-left corner, at (82, 33).
  EXPECT_EQ(series.Marks().Symbol().ShapeBounds, (TRect{82, 33, 95, 46}));
}

TEST(SeriesMarks, UsePositionKeepsWhatTheUserPlaced) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  // An automatic position is stored as computed.
  TSeriesMarkPosition computed = Box(10, 10, 20, 10);
  // Index 0 has no custom position, so the computed one is stored as given.
  marks.UsePosition(0, computed);
  ASSERT_NE(marks.Positions().Get(0), nullptr);
  EXPECT_EQ(marks.Positions().Get(0)->LeftTop, (TPoint{10, 10}));

  // A custom one replaces what the series computes.
  TSeriesMarkPosition placed = Box(200, 150, 30, 12);
  placed.ArrowStart = {5, 5};
  marks.Positions().Put(1, placed);
  TSeriesMarkPosition again = Box(10, 10, 20, 10);
  // The custom entry at index 1 overwrites the caller's position entirely, arrow start and Custom
  // flag included.
  marks.UsePosition(1, again);
  EXPECT_EQ(again.LeftTop, (TPoint{200, 150}));
  EXPECT_EQ(again.ArrowStart, (TPoint{5, 5}));
  EXPECT_TRUE(again.Custom);
  // With FixedStart the arrow still leaves the current data point.
  TSeriesMarkPosition fixed = Box(10, 10, 20, 10);
  fixed.ArrowStart = {77, 88};
  fixed.FixedStart = true;
  // FixedStart keeps the caller's arrow start (77, 88), while the box still comes from the stored
  // custom position.
  marks.UsePosition(1, fixed);
  EXPECT_EQ(fixed.LeftTop, (TPoint{200, 150}));
  EXPECT_EQ(fixed.ArrowStart, (TPoint{77, 88}));
}

TEST(SeriesMarks, ItemsOverrideTheBoxPointByPoint) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  // With no item at index 0, the marks themselves serve as its item.
  EXPECT_EQ(&marks.MarkItem(0), &marks);
  // Item(2) creates the item and grows the list to 3, leaving index 1 empty; the new item takes
  // the marks' colour and shadow.
  TMarksItem& item = marks.Items().Item(2);
  EXPECT_EQ(marks.Items().Count(), 3);
  EXPECT_EQ(marks.Items().Get(1), nullptr);
  EXPECT_EQ(item.Color(), clInfoBk);
  EXPECT_EQ(item.Shadow().Color(), clGray);
  EXPECT_EQ(item.Shadow().Size(), 3);
  EXPECT_FALSE(item.HasOwnText());
  // Below the items' count an empty entry gets a new item; beyond it the marks answer.
  EXPECT_NE(&marks.MarkItem(1), &marks);
  EXPECT_NE(marks.Items().Get(1), nullptr);
  EXPECT_EQ(&marks.MarkItem(3), &marks);

  // Clear drops the items, unless they were read from a stream.
  marks.Clear();
  EXPECT_EQ(marks.Items().Count(), 0);
  marks.Items().Item(0).SetText("kept");
  // ILoadingCustom makes Clear keep the items, while the positions are still dropped.
  marks.Items().ILoadingCustom = true;
  marks.Positions().Put(0, Box(1, 1, 1, 1));
  marks.Clear();
  EXPECT_EQ(marks.Items().Count(), 1);
  EXPECT_EQ(marks.Positions().Count(), 0);
}

TEST(SeriesMarks, AssignCopiesSettingsAndItems) {
  LogSeries a, b;
  a.Marks().SetAngle(45);
  a.Marks().SetStyle(smsValue);
  a.Marks().SetDrawEvery(2);
  a.Marks().SetTextAlign(taRightJustify);
  a.Marks().SetOnTop(true);
  a.Marks().Callout().SetLength(20);
  a.Marks().Margins().SetLeft(3);
  a.Marks().Symbol().SetVisible(true);
  a.Marks().Items().Item(1).SetText("one");
  a.Marks().SetColor(clYellow);
  b.Marks().Assign(&a.Marks());
  EXPECT_EQ(b.Marks().Angle(), 45);
  EXPECT_EQ(b.Marks().Style(), smsValue);
  EXPECT_EQ(b.Marks().DrawEvery(), 2);
  EXPECT_EQ(b.Marks().TextAlign(), taRightJustify);
  EXPECT_TRUE(b.Marks().OnTop());
  EXPECT_EQ(b.Marks().ArrowLength(), 20);
  EXPECT_EQ(b.Marks().Margins().Left(), 3);
  EXPECT_TRUE(b.Marks().Symbol().Visible());
  EXPECT_EQ(b.Marks().Color(), clYellow);
  // Items are copied slot by slot, the empty index 0 included; the callout length shows through
  // ArrowLength.
  ASSERT_EQ(b.Marks().Items().Count(), 2);
  EXPECT_EQ(b.Marks().Items().Get(0), nullptr);
  EXPECT_EQ(b.Marks().Items().Get(1)->Text(), std::vector<std::string>{"one"});
}

TEST(SeriesMarks, ClickedConsidersOnlyEveryNthMark) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  // The boxes are 10 wide and side by side: box i covers x from 10 * i to 10 * i + 10.
  for (int i = 0; i < 7; ++i) marks.Positions().Ensure(i) = Box(i * 10, 0, 10, 10);
  marks.SetDrawEvery(3);
  // With DrawEvery 3 only indexes 0, 3 and 6 can be hit. x 15 falls in box 1 and x 55 in box 5, so
  // both miss.
  EXPECT_EQ(marks.Clicked(5, 5), 0);
  EXPECT_EQ(marks.Clicked(15, 5), -1);
  EXPECT_EQ(marks.Clicked(35, 5), 3);
  EXPECT_EQ(marks.Clicked(65, 5), 6);
  EXPECT_EQ(marks.Clicked(55, 5), -1);
  EXPECT_EQ(marks.Clicked(5, 50), -1);
  // The last mark drawn is hit first.
  marks.SetDrawEvery(1);
  marks.Positions().Ensure(7) = Box(0, 0, 10, 10);
  EXPECT_EQ(marks.Clicked(5, 5), 7);
  // Every point of the list once DrawEvery is 0: no division by zero.
  marks.SetDrawEvery(0);
  EXPECT_EQ(marks.Clicked(15, 5), 1);
}

TEST(SeriesMarks, RotatedMarkIsHitOnlyInsideTheRotatedBox) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  marks.Positions().Ensure(0) = Box(0, 0, 100, 20);
  // The 100 by 20 box has its centre at (50, 10). Point (80, -20) is (30, -30) from that centre:
  // on the long axis of the box turned 45 degrees upward, 42 pixels out of a half-length of 50.
  marks.SetAngle(45);
  EXPECT_EQ(marks.Clicked(50, 10), 0);   // the centre
  EXPECT_EQ(marks.Clicked(2, 2), -1);    // a corner of the unrotated box
  EXPECT_EQ(marks.Clicked(80, -20), 0);  // outside the unrotated box, inside the turned one
  marks.SetAngle(405);                   // used modulo 360
  EXPECT_EQ(marks.Clicked(80, -20), 0);
}

TEST(SeriesMarks, AntiOverlapMovesUpOrDownByTheOverlap) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  // With no shadow and no frame, each box covers exactly its own width and height.
  marks.Shadow().SetSize(0);
  marks.Frame().Hide();
  marks.Positions().Ensure(0) = Box(0, 100, 40, 20);  // 100..120
  marks.Positions().Ensure(1) = Box(200, 0, 40, 20);  // far away

  // A box whose top lies above the other's: moved up by the overlap.
  TSeriesMarkPosition p = Box(10, 90, 40, 20);  // 90..110
  p.UseMiddle = true;
  p.MiddlePoint = {30, 80};
  // p overlaps box 0 by 10 pixels from above, so it moves up 10: top to 80, arrow end from 110 to
  // 100, and middle point from 80 to 70, since UseMiddle is set.
  marks.AntiOverlap(0, 2, p);
  EXPECT_EQ(p.LeftTop.Y, 80);
  EXPECT_EQ(p.ArrowEnd.Y, 100);
  EXPECT_EQ(p.MiddlePoint.Y, 70);

  // Below the other: moved down.
  TSeriesMarkPosition q = Box(10, 110, 40, 20);  // 110..130
  // q overlaps box 0 by 10 from below, so it moves down 10, to top 120.
  marks.AntiOverlap(0, 2, q);
  EXPECT_EQ(q.LeftTop.Y, 120);
  // Only indexes from First on count.
  TSeriesMarkPosition r = Box(10, 110, 40, 20);
  // Starting from index 1, only the far box 1 is checked, so r stays where it is.
  marks.AntiOverlap(1, 2, r);
  EXPECT_EQ(r.LeftTop.Y, 110);

  // Shadow and frame widen the boxes to the right and bottom.
  marks.Shadow().SetSize(3);
  TSeriesMarkPosition s = Box(42, 100, 40, 20);
  // x 42 lies two pixels right of box 0's edge at 40. A 3-pixel shadow reaches 43, so the boxes
  // now overlap and s is moved.
  marks.AntiOverlap(0, 1, s);
  EXPECT_NE(s.LeftTop.Y, 100);
}

TEST(SeriesMarks, ArrowLengthMovesBoxAndArrow) {
  LogSeries series;
  TSeriesMarkPosition p = Box(10, 50, 20, 10);
  series.Marks().ApplyArrowLength(p);  // no callout: nothing
  EXPECT_EQ(p.LeftTop.Y, 50);
  series.Marks().Callout().SetDistance(2);
  // With distance 2 and the default length 8, the box and the arrow end move up 8 + 2 = 10, from
  // 50 to 40 and from 60 to 50. The arrow start moves up only 2, from 60 to 58.
  series.Marks().ApplyArrowLength(p);
  EXPECT_EQ(p.LeftTop.Y, 40);
  EXPECT_EQ(p.ArrowEnd.Y, 50);
  EXPECT_EQ(p.ArrowStart.Y, 58);
}

// ---- the "Items" block ----

TEST(SeriesMarks, ItemsBlockListsEveryIndexUpToTheLastItem) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  TWriter none;
  // With no items, DefineProperties writes nothing at all.
  marks.DefineProperties(none);
  EXPECT_TRUE(none.Data().empty());

  marks.Items().Item(0).SetText("A");
  marks.Items().Item(2).SetColor(clRed);
  // Items at 0 and 2 give a count of 3, the last index plus one, written as four little-endian
  // bytes. One list of property names and values follows per index, with index 1 an empty list.
  const std::vector<std::uint8_t> block = marks.WriteItems();
  ASSERT_GE(block.size(), 4u);
  EXPECT_EQ((std::vector<std::uint8_t>(block.begin(), block.begin() + 4)), (std::vector<std::uint8_t>{3, 0, 0, 0}));
  TReader reader(std::span<const std::uint8_t>(block).subspan(4));
  reader.ReadListBegin();
  EXPECT_EQ(reader.ReadStr(), "Text.Strings");
  reader.SkipValue();
  reader.ReadListEnd();
  reader.ReadListBegin();  // the missing item: an empty list
  reader.ReadListEnd();
  reader.ReadListBegin();
  EXPECT_EQ(reader.ReadStr(), "Color");
  EXPECT_EQ(reader.ReadIdent(), "clRed");
  reader.ReadListEnd();
  EXPECT_TRUE(reader.AtEnd());

  // The whole property: its name, then the block as binary data.
  TWriter writer;
  marks.DefineProperties(writer);
  TReader property(writer.Data());
  EXPECT_EQ(property.ReadStr(), "Items");
  EXPECT_EQ(property.ReadBinary(), block);

  LogSeries copy;
  copy.Marks().ReadItems(block);
  ASSERT_EQ(copy.Marks().Items().Count(), 3);
  // Reading flags the items as loaded from a stream, the state in which Clear keeps them.
  EXPECT_TRUE(copy.Marks().Items().ILoadingCustom);
  EXPECT_EQ(copy.Marks().Items().Get(0)->Text(), std::vector<std::string>{"A"});
  EXPECT_TRUE(copy.Marks().Items().Get(0)->HasOwnText());
  EXPECT_EQ(copy.Marks().Items().Get(1), nullptr);
  EXPECT_EQ(copy.Marks().Items().Get(2)->Color(), clRed);
  // An item that sets only a colour has no text of its own.
  EXPECT_FALSE(copy.Marks().Items().Get(2)->HasOwnText());
  // A cut block is a read error.
  EXPECT_THROW(copy.Marks().ReadItems(std::span<const std::uint8_t>(block).first(block.size() - 1)), EReadError);
  // A block one byte short, and one cut inside the four-byte count, both throw EReadError.
  EXPECT_THROW(copy.Marks().ReadItems(std::span<const std::uint8_t>(block).first(2)), EReadError);
}

TEST(SeriesMarks, PublishedPropertiesRoundTrip) {
  LogSeries series;
  TSeriesMarks& marks = series.Marks();
  marks.SetVisible(true);
  marks.SetStyle(smsValue);
  marks.SetAngle(30);
  marks.SetTextAlign(taLeftJustify);
  marks.Callout().SetLength(20);
  marks.Callout().SetArrowHead(ahSolid);
  marks.Margins().SetLeft(3);
  marks.Margins().SetUnits(maPixels);
  marks.Symbol().SetVisible(true);
  marks.Items().Item(1).SetText("B");
  TWriter writer;
  writer.WriteProperties(marks);

  LogSeries copy;
  TReader reader(writer.Data());
  while (!reader.AtEnd()) reader.ReadProperty(copy.Marks());
  TSeriesMarks& read = copy.Marks();
  EXPECT_TRUE(read.Visible());
  EXPECT_EQ(read.Style(), smsValue);
  EXPECT_EQ(read.Angle(), 30);
  EXPECT_EQ(read.TextAlign(), taLeftJustify);
  // The callout length comes back as ArrowLength.
  EXPECT_EQ(read.ArrowLength(), 20);
  EXPECT_EQ(read.Callout().ArrowHead(), ahSolid);
  EXPECT_EQ(read.Margins().Left(), 3);
  EXPECT_EQ(read.Margins().Units(), maPixels);
  EXPECT_TRUE(read.Symbol().Visible());
  ASSERT_EQ(read.Items().Count(), 2);
  EXPECT_EQ(read.Items().Get(1)->Text(), std::vector<std::string>{"B"});

  // Defaults write nothing of their own; ArrowLength and BackColor are never written.
  LogSeries plain;
  TWriter empty;
  empty.WriteProperties(plain.Marks());
  EXPECT_TRUE(empty.Data().empty());
  TPropInfo info;
  ASSERT_TRUE(GetPropInfo(plain.Marks(), "BackColor", info));
  // BackColor is reachable through the published property info, and setting it changes Color.
  info.SetOrd(clRed);
  EXPECT_EQ(plain.Marks().Color(), clRed);
}

// ---- drawing ----

class MarksDrawing : public ::testing::Test {
protected:
  // canvas is bound from chart.Record(), so chart must stay declared before canvas. The marks are
  // visible in 2D with no shadow, so a drawn mark is just its box and its text.
  MarksDrawing() : canvas(chart.Record()) {
    chart.SetView3D(false);
    chart.AddSeries(&series);
    series.Marks().SetVisible(true);
    series.Marks().Shadow().SetVisible(false);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const test::CanvasCall& call : canvas.Log)
      if (call.Op == "RotateLabel" && call.Depth == 0) texts.push_back(call.ToString());
    return texts;
  }
  TestChart chart;
  EntityCanvas& canvas;
  LogSeries series;
};

TEST_F(MarksDrawing, BoxAndCentredLines) {
  TSeriesMarkPosition p = Box(10, 20, 60, 30);
  canvas.Clear();
  series.Marks().DrawItem(series.Marks(), clRed, "ab\rcd", p);
  ASSERT_FALSE(canvas.Calls("Rectangle").empty());
  const test::CanvasCall box = canvas.Calls("Rectangle")[0];
  // The box spans Left, Top to Left + Width, Top + Height and is filled with the marks' colour,
  // not with the point colour clRed passed in.
  EXPECT_EQ(box.ToString(), "Rectangle(10,20,70,50)");
  EXPECT_EQ(box.BrushColor, clInfoBk);
  // No margins computed yet: the text centres between left + 2 and right; lines of 13.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"RotateLabel(41,20,0,\"ab\")", "RotateLabel(41,33,0,\"cd\")"}));
  EXPECT_EQ(canvas.GetTextAlign(), TA_CENTER);
}

TEST_F(MarksDrawing, AlignmentAndAngle) {
  struct Case {
    TAlignment Align;
    int Angle;
    std::vector<std::string> Texts;
  };
  // Left alignment starts the text at left + 2 = 12; right alignment puts it at the right edge,
  // 70.
  const Case cases[] = {
      {taLeftJustify, 0, {"RotateLabel(12,20,0,\"ab\")"}},
      {taRightJustify, 0, {"RotateLabel(70,20,0,\"ab\")"}},
      // d = -(bottom - centre y) = -15: straight up from the centre at 90 degrees, one
      // pixel further right.
      {taCenter, 90, {"RotateLabel(27,35,9000,\"ab\")"}},
  };
  for (const Case& c : cases) {
    series.Marks().SetTextAlign(c.Align);
    series.Marks().SetAngle(c.Angle);
    TSeriesMarkPosition p = Box(10, 20, 60, 30);
    canvas.Clear();
    series.Marks().DrawItem(series.Marks(), clRed, "ab", p);
    EXPECT_EQ(Texts(), c.Texts) << c.Align << " " << c.Angle;
  }
}

TEST_F(MarksDrawing, CalloutSymbolAndSeriesColouredText) {
  TSeriesMarks& marks = series.Marks();
  marks.Callout().Arrow().SetColor(clBlue);
  marks.Symbol().SetVisible(true);
  marks.SetFontSeriesColor(true);
  TSeriesMarkPosition p = Box(10, 20, 60, 30);
  p.ArrowStart = {40, 80};
  canvas.Clear();
  marks.DrawItem(marks, clRed, "ab", p);
  // The arrow from the point to the box, drawn first.
  ASSERT_FALSE(canvas.Ops(0).empty());
  // The arrow runs from the point (40, 80) to the box bottom (40, 50) and is the first call at
  // depth 0.
  EXPECT_EQ(canvas.Ops(0)[0], "Line(40,80,40,50)");
  // The symbol in the point's colour inside the box, the text moved right of it.
  const auto boxes = canvas.Calls("Rectangle");
  ASSERT_EQ(boxes.size(), 2u);
  // The symbol is an 8 by 8 square at (14, 23), filled with the point colour clRed.
  EXPECT_EQ(boxes[1].ToString(), "Rectangle(14,23,22,31)");
  EXPECT_EQ(boxes[1].BrushColor, clRed);
  const auto texts = canvas.Calls("RotateLabel");
  ASSERT_EQ(texts.size(), 1u);
  // The text centres six pixels further right than without the symbol, 47 against 41, and the font
  // takes the point colour.
  EXPECT_EQ(texts[0].ToString(), "RotateLabel(47,20,0,\"ab\")");
  EXPECT_EQ(canvas.CanvasFont->Color(), clRed);
}

TEST_F(MarksDrawing, ATransparentBoxDrawsOnlyItsText) {
  series.Marks().SetTransparent(true);
  TSeriesMarkPosition p = Box(10, 20, 60, 30);
  canvas.Clear();
  series.Marks().DrawItem(series.Marks(), clRed, "ab", p);
  EXPECT_TRUE(canvas.Calls("Rectangle").empty());
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(MarksDrawing, MarkPositionFromTextMarginsAndFrame) {
  // "abc" in the default font: 18 x 13 pixels; margins 20 % and 5 % of 13 pixels: 5 and
  // 1 pixel a side; a visible frame of width 1 adds nothing.
  TSeriesMarkPosition p;
  series.CalculateMarkPosition(series.Marks(), "abc", 100, 80, p);
  // Width is 18 + 2 * 5 = 28 and height 13 + 2 * 1 = 15, and the box around the point (100, 80)
  // starts at (86, 66).
  EXPECT_EQ(p.Width, 28);
  EXPECT_EQ(p.Height, 15);
  EXPECT_EQ(p.LeftTop, (TPoint{86, 66}));
  EXPECT_EQ(p.ArrowStart, (TPoint{100, 80}));
  // Two lines, a hidden frame (+1) and a drawn symbol (+ font height - 4).
  series.Marks().Frame().Hide();
  series.Marks().Symbol().SetVisible(true);
  series.CalculateMarkPosition(series.Marks(), "abc\rde", 100, 80, p);
  // The width is the wider line's 18 plus 10 of margins, plus 1 for the hidden frame and 9 = 13 -
  // 4 for the symbol. The height is two lines of 13 plus 2 of margins plus 1 for the frame.
  EXPECT_EQ(p.Width, 18 + 10 + 1 + 9);
  EXPECT_EQ(p.Height, 26 + 2 + 1);
  // The symbol is a square one font height, 13, across, two pixels in from the box corner.
  EXPECT_EQ(series.Marks().Symbol().ShapeBounds, (TRect{p.LeftTop.X + 2, p.LeftTop.Y + 2, p.LeftTop.X + 15,
                                                        p.LeftTop.Y + 15}));
}

TEST_F(MarksDrawing, MarksPassSkipsNullsEmptyTextsHiddenItemsAndAllButEveryNth) {
  for (int i = 0; i < 6; ++i) series.AddXY(i, 10 * i, "p" + std::to_string(i));
  series.SetNull(1);
  series.OnGetMarkText = [](TChartSeries*, int ValueIndex, std::string& Text) {
    if (ValueIndex == 2) Text.clear();
  };
  series.Marks().Items().Item(3).Hide();
  series.FirstValueIndex = 0;
  series.LastValueIndex = 5;
  canvas.Clear();
  // Point 1 is null, point 2's text is emptied by OnGetMarkText and item 3 is hidden, leaving p0,
  // p4 and p5.
  series.DrawMarks();
  const auto texts = canvas.Calls("RotateLabel");
  std::vector<std::string> drawn;
  for (const auto& t : texts) drawn.push_back(t.Text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"p0", "p4", "p5"}));
  series.Marks().SetDrawEvery(2);
  canvas.Clear();
  // With DrawEvery 2 only indexes 0, 2 and 4 are tried; index 2 has no text, so p0 and p4 remain.
  series.DrawMarks();
  drawn.clear();
  for (const auto& t : canvas.Calls("RotateLabel")) drawn.push_back(t.Text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"p0", "p4"}));
}

TEST_F(MarksDrawing, ACustomMarkDoesNotMakeTheNextOneCustom) {
  for (int i = 0; i < 2; ++i) series.AddXY(i, i, "p");
  series.FirstValueIndex = 0;
  series.LastValueIndex = 1;
  series.Marks().Positions().Put(0, Box(5, 5, 30, 15));
  // The custom box at index 0 is kept as placed, and index 1 gets a computed position whose Custom
  // flag is false.
  series.DrawMarks();
  ASSERT_NE(series.Marks().Positions().Get(1), nullptr);
  EXPECT_FALSE(series.Marks().Positions().Get(1)->Custom);
  EXPECT_EQ(series.Marks().Positions().Get(0)->LeftTop, (TPoint{5, 5}));
}

TEST_F(MarksDrawing, PaintDrawsMarksAfterEachSeriesAndOnTopOnesLast) {
  LogSeries second;
  second.SetName("Second");
  series.SetName("First");
  chart.AddSeries(&second);
  for (LogSeries* s : {&series, &second}) {
    s->AddXY(0, 1, s->Name());
    s->AddXY(1, 2, s->Name());
    s->Marks().SetVisible(true);
    s->Marks().Shadow().SetVisible(false);
  }
  series.Marks().SetOnTop(true);
  second.Marks().SetClip(true);
  // First's marks are OnTop and Second's marks are clipped.
  chart.Paint();
  std::vector<std::string> order;
  for (const test::CanvasCall& call : canvas.Log) {
    if (call.Depth == -1 && call.Op.find("DrawValue(1)") != std::string::npos) order.push_back(call.Op);
    if (call.Depth == -1 && call.Op.find("DoAfterDrawValues") != std::string::npos) order.push_back(call.Op);
    if (call.Op == "RotateLabel") order.push_back("mark " + call.Text);
    if (call.Op == "ClipCube" || call.Op == "UnClipRectangle") order.push_back(call.Op);
  }
  // Each series' values draw inside a clip. Second's clipped marks get a clip of their own before
  // its DoAfterDrawValues, while First's OnTop marks wait until after every series and draw
  // unclipped.
  const std::vector<std::string> expected{
      "ClipCube", "First.DrawValue(1)", "UnClipRectangle", "First.DoAfterDrawValues",
      "ClipCube", "Second.DrawValue(1)", "UnClipRectangle",
      "ClipCube", "mark Second", "mark Second", "UnClipRectangle", "Second.DoAfterDrawValues",
      "mark First", "mark First"};
  EXPECT_EQ(order, expected);

  // Hidden marks, or a series without points, draw no marks.
  second.Marks().Hide();
  // Hiding Second's marks and emptying First leaves no series with marks to draw.
  series.Clear();
  canvas.Clear();
  chart.Paint();
  EXPECT_TRUE(canvas.Calls("RotateLabel").empty());
}

}  // namespace
}  // namespace lt
