/*
 * Tests the page, zoom, cursor, marker and event-search functions one at a time on a GraphsState
 * built by Page, with no model or view involved. Each function changes the state in place and
 * returns the Refresh level the window would need, and most tests check that level along with the
 * new page start, page length, cursor or markers. Event search is handed the event channel's
 * values directly, and its not-found message goes through ScriptedUi.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/graphs/graphs_navigation.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

// Bins are computed from the page length, as the model does, so the cursor jumps and bin clicks
// below see real bin edges.
GraphsState Page(std::int32_t epochs, std::int32_t pageStart, std::int32_t pageLength, std::int32_t cursor = 0) {
  GraphsState s;
  s.epochs = epochs;
  s.pageStart = pageStart;
  s.pageLength = pageLength;
  s.bins = ComputeBinEdges(pageLength);
  s.cursorOffset = cursor;
  return s;
}

struct PagingCase {
  const char* name;
  Refresh (*command)(GraphsState&);
  std::int32_t pageStart;
  std::int32_t cursor;
  std::int32_t expectedStart;
};

// Each case is a paging function, a start page and cursor, and the page start it must yield; all
// keep the length and return Pages.
TEST(GraphsPaging, StaysWithinTheRecording) {
  // 1000 epochs, pages of 128.
  for (const PagingCase c : {PagingCase{"forward", PageForward, 0, 0, 128},
                             PagingCase{"forward near the end overlaps", PageForward, 800, 0, 872},
                             PagingCase{"back", PageBack, 300, 0, 172},
                             PagingCase{"back at the start", PageBack, 50, 0, 0},
                             PagingCase{"end", GoToEnd, 0, 0, 872},
                             PagingCase{"beginning", GoToBeginning, 500, 0, 0},
                             PagingCase{"start at cursor", StartAtCursor, 0, 100, 100},
                             PagingCase{"start at cursor near the end", StartAtCursor, 800, 100, 872}}) {
    GraphsState s = Page(1000, c.pageStart, 128, c.cursor);
    EXPECT_EQ(c.command(s), Refresh::Pages) << c.name;
    EXPECT_EQ(s.pageStart, c.expectedStart) << c.name;
    EXPECT_EQ(s.pageLength, 128) << c.name;
  }
}

// With 30-second epochs a day is 86400 / 30 = 2880 epochs. A recording shorter than that gives a
// page of its full length, and an epoch of 100000 seconds gives 0 epochs per day, raised to 1.
TEST(GraphsPaging, ShowDayAndShowAll) {
  GraphsState s = Page(10000, 500, 128);
  ShowDay(s, 30);
  EXPECT_EQ(s.pageLength, 2880);
  EXPECT_EQ(s.pageStart, 0);
  s = Page(500, 100, 128);
  ShowDay(s, 30);
  EXPECT_EQ(s.pageLength, 500);  // a recording shorter than a day
  s = Page(500, 0, 128);
  ShowDay(s, 100000);  // epochs longer than a day still make a page
  EXPECT_EQ(s.pageLength, 1);
  s = Page(500, 100, 128);
  ShowAll(s);
  EXPECT_EQ(s.pageStart, 0);
  EXPECT_EQ(s.pageLength, 500);
}

TEST(GraphsZoom, InHalvesThePageAboutTheCursor) {
  GraphsState s = Page(1000, 256, 128, 100);
  // The new start is 256 + 100 - 32 = 324, which keeps the cursor's absolute epoch 356 in the
  // middle of the 64-epoch page.
  EXPECT_EQ(ZoomIn(s), Refresh::PagesAtCursor);
  EXPECT_EQ(s.pageLength, 64);
  EXPECT_EQ(s.pageStart, 256 + 100 - 32);
  EXPECT_EQ(s.cursorEpoch, 356);

  s = Page(1000, 0, 128, 10);
  ZoomIn(s);
  EXPECT_EQ(s.pageStart, 0);  // not before the recording
}

// Pages of 1 or 2 epochs are left unchanged.
TEST(GraphsZoom, InKeepsPagesOfTwoEpochsOrLess) {
  for (std::int32_t length : {1, 2}) {
    GraphsState s = Page(1000, 10, length);
    ZoomIn(s);
    EXPECT_EQ(s.pageLength, length);
  }
}

// Doubling 128 to 256 puts the start at 256 + 64 - 128 = 192. On the last page only the bounds are
// checked, not exact numbers.
TEST(GraphsZoom, OutDoublesThePageWithinWhatRemains) {
  GraphsState s = Page(1000, 256, 128, 64);
  EXPECT_EQ(ZoomOut(s), Refresh::PagesAtCursor);
  EXPECT_EQ(s.pageLength, 256);
  EXPECT_EQ(s.pageStart, 256 + 64 - 128);

  s = Page(1000, 872, 128);  // the last page
  ZoomOut(s);
  EXPECT_LE(s.pageLength, 1000 - 872);
  EXPECT_LE(s.pageStart + s.pageLength, 1000);
}

TEST(GraphsCursor, MovesStayOnThePage) {
  struct Case {
    const char* name;
    Refresh (*command)(GraphsState&);
    std::int32_t pageLength;
    std::int32_t cursor;
    std::int32_t expected;
  };
  // Fast steps 12 from 10 to 22, and from 90 on a page of 100 it stops on the last offset, 99.
  // From 116 on a page of 128 it does not move. On a 3000-epoch page JumpRight goes to the first
  // epoch of the next bin, 3, and within the last bin it goes to the page's last epoch, 2999.
  for (const Case c : {Case{"left", CursorLeft, 128, 5, 4}, Case{"left at the start", CursorLeft, 128, 0, 0},
                       Case{"right", CursorRight, 128, 5, 6}, Case{"right at the end", CursorRight, 128, 127, 127},
                       Case{"fast", CursorRightFast, 128, 10, 22},
                       Case{"fast near the end", CursorRightFast, 100, 90, 99},
                       Case{"fast past nine tenths", CursorRightFast, 128, 116, 116},
                       Case{"jump to the next bin", JumpRight, 3000, 0, 3},
                       Case{"jump in the last bin", JumpRight, 3000, 2998, 2999}}) {
    GraphsState s = Page(5000, 0, c.pageLength, c.cursor);
    EXPECT_EQ(c.command(s), Refresh::Cursor) << c.name;
    EXPECT_EQ(s.cursorOffset, c.expected) << c.name;
  }
}

// The page holds epochs 100 to 227, so 150 and 227 map to offsets 50 and 127. Epochs 228 and 99
// lie off the page, and the cursor goes to offset 0.
TEST(GraphsCursor, BackOnItsEpochOnlyWhenThatIsOnThePage) {
  GraphsState s = Page(1000, 100, 128);
  for (const auto& [epoch, offset] : {std::pair{150, 50}, {227, 127}, {228, 0}, {99, 0}}) {
    s.cursorEpoch = epoch;
    CursorFromAbsolute(s);
    EXPECT_EQ(s.cursorOffset, offset) << epoch;
  }
}

// On a 3000-epoch page bin 2 starts at offset 6. Bin 1024, one past the last, and -1 return None
// and leave the cursor.
TEST(GraphsCursor, ToTheFirstEpochOfAClickedBin) {
  GraphsState s = Page(5000, 0, 3000);
  EXPECT_EQ(CursorToBin(s, 2), Refresh::Cursor);
  EXPECT_EQ(s.cursorOffset, 6);
  EXPECT_EQ(CursorToBin(s, 1024), Refresh::None);
  EXPECT_EQ(CursorToBin(s, -1), Refresh::None);
  EXPECT_EQ(s.cursorOffset, 6);
}

// Inserting takes the first free place, and only when the cursor's epoch is not already marked; a
// third marker is refused. Deleting frees the place whose marker is at the cursor.
TEST(GraphsMarkers, TwoAtMostAtDifferentEpochs) {
  GraphsState s = Page(1000, 0, 128, 10);
  EXPECT_EQ(InsertMarker(s), Refresh::Markers);
  InsertMarker(s);  // the same epoch again: no second marker there
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{10, -1}));
  s.cursorOffset = 20;
  InsertMarker(s);
  s.cursorOffset = 30;
  InsertMarker(s);  // a third press changes nothing
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{10, 20}));

  s.cursorOffset = 10;
  EXPECT_EQ(DeleteMarker(s), Refresh::Markers);
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{-1, 20}));
  s.cursorOffset = 40;
  InsertMarker(s);  // fills the free first place
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{40, 20}));
  ClearMarkers(s);
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{-1, -1}));
}

// The order of the markers does not matter; the span runs from the lower one up to, but not
// including, the higher one. With one marker only, the page is not changed.
TEST(GraphsMarkers, ZoomOnMarkersShowsTheSpanBetweenThemAndClearsThem) {
  GraphsState s = Page(1000, 0, 128);
  s.markerEpochs = {300, 100};
  EXPECT_EQ(ZoomOnMarkers(s), Refresh::Pages);
  EXPECT_EQ(s.pageStart, 100);
  EXPECT_EQ(s.pageLength, 200);  // epochs 100 .. 299
  EXPECT_EQ(s.markerEpochs, (std::array<std::int32_t, 2>{-1, -1}));

  s = Page(1000, 0, 128);
  s.markerEpochs = {300, -1};
  ZoomOnMarkers(s);
  EXPECT_EQ(s.pageStart, 0);
  EXPECT_EQ(s.pageLength, 128);
}

class GraphsEventSearch : public ::testing::Test {
protected:
  // Events lie at epochs 0, 5 and 990, and the 0.99 at epoch 7 shows that a value below 1.0 is not
  // taken as one.
  GraphsEventSearch() : events(1000, 0.0f) {
    events[0] = events[5] = events[990] = 1.0f;
    events[7] = 0.99f;  // not an event
  }
  std::vector<float> events;
  test::ScriptedUi ui;
};

// The search starts after the cursor's epoch 0, so it finds epoch 5 and puts both the page start
// and the cursor there.
TEST_F(GraphsEventSearch, ForwardStartsThePageOnTheNextEventWithTheCursorOnIt) {
  GraphsState s = Page(1000, 0, 128, 0);
  EXPECT_EQ(SearchForEvent(s, events, SearchDirection::Forward), Refresh::PagesAtCursor);
  EXPECT_EQ(s.pageStart, 5);
  EXPECT_EQ(s.cursorEpoch, 5);
}

// Epoch 5 is under the cursor, so the next event is 990, and the page start is pulled back to 872
// while the cursor stays on 990.
TEST_F(GraphsEventSearch, AnEventOnTheLastPageKeepsThePageEndAndTheCursorOnTheEvent) {
  GraphsState s = Page(1000, 5, 128, 0);
  SearchForEvent(s, events, SearchDirection::Forward);
  EXPECT_EQ(s.pageStart, 872);
  EXPECT_EQ(s.cursorEpoch, 990);
}

// The cursor is on 990, the last event, so nothing comes after it. The message has the caption
// "Warning", the page stays, and the result is Pages, not PagesAtCursor.
TEST_F(GraphsEventSearch, NothingFoundSaysSo) {
  ui.expectMessage("Event not found");
  GraphsState s = Page(1000, 872, 128, 118);
  EXPECT_EQ(SearchForEvent(s, events, SearchDirection::Forward), Refresh::Pages);
  EXPECT_EQ(s.pageStart, 872);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Warning");
}

// Back from epoch 0 still looks at epoch 0 itself and finds it. From epoch 5 it starts at 4, so it
// also lands on 0.
TEST_F(GraphsEventSearch, BackFromEpochZeroExaminesEpochZero) {
  GraphsState s = Page(1000, 0, 128, 0);
  EXPECT_EQ(SearchForEvent(s, events, SearchDirection::Back), Refresh::PagesAtCursor);
  EXPECT_EQ(s.cursorEpoch, 0);

  s = Page(1000, 0, 128, 5);  // from epoch 5 back: epoch 4 down
  SearchForEvent(s, events, SearchDirection::Back);
  EXPECT_EQ(s.pageStart, 0);
  EXPECT_EQ(s.cursorEpoch, 0);
}

// The channel has only three values, so forward from epoch 500 finds nothing and shows the
// message. Back from 500 reads only indices 2 down and finds the event at 2.
TEST_F(GraphsEventSearch, ReadsOnlyTheEventChannelsOwnEpochs) {
  ui.expectMessage("Event not found");
  const std::vector<float> shortEvents{0.0f, 0.0f, 1.0f};
  GraphsState s = Page(1000, 500, 128, 0);
  SearchForEvent(s, shortEvents, SearchDirection::Forward);
  s = Page(1000, 500, 128, 0);
  SearchForEvent(s, shortEvents, SearchDirection::Back);
  EXPECT_EQ(s.cursorEpoch, 2);
}

}  // namespace
}  // namespace lt
