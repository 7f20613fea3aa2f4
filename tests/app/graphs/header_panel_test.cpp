/*
 * Checks how a recording becomes the chart header's texts and where LayoutHeaderPanel puts them in
 * three columns. MakeHeaderTexts is fed a fixture recording and a cursor time string. The layout
 * tests pass SevenPixelsEach as the width measure, so every expected x position is a plain sum of
 * text widths and fixed gaps of 5 and 10 pixels.
 */
#include <gtest/gtest.h>

#include "app/graphs/header_panel.h"
#include "graphs_fixture.h"
#include "recordings/byte_fields.h"

namespace lt {
namespace {

using test::MakeGraphsRecording;

// Every character measures 7 pixels, so "Epoch Length" is 84, "Cursor Time" 77 and "FW Version"
// 70, the widths the expected positions are built from.
int SevenPixelsEach(const std::string& text) { return 7 * static_cast<int>(text.size()); }

TEST(GraphsHeaderPanel, TextsOfTheRecording) {
  auto recording = MakeGraphsRecording({{8, test::Ramp(60)}}, 90);
  // Fifty characters go into the identification field, but the description expected below holds
  // only the first 40.
  CopyFixedText(recording->identification, std::string(50, 'd'));
  const HeaderTexts texts = MakeHeaderTexts(*recording, "03/07/24 09:06:30");
  EXPECT_EQ(texts.title, "Zidiravez Data File");
  EXPECT_EQ(texts.description, std::string(40, 'd'));
  // A 90-second epoch reads as minutes and seconds.
  EXPECT_EQ(texts.epochLength, "01:30");
  EXPECT_EQ(texts.startTime, "03/07/24 09:05:00");
  EXPECT_EQ(texts.endTime, "03/07/24 10:35:00");  // 60 epochs of 90 s
  EXPECT_EQ(texts.serial, "0001234");
  EXPECT_EQ(texts.firmware, "0708");
  EXPECT_EQ(texts.cursorTime, "03/07/24 09:06:30");
  EXPECT_EQ(texts.channelNotice, "");
}

TEST(GraphsHeaderPanel, SaysWhenNotEveryChannelIsCharted) {
  std::vector<test::ChannelSpec> channels(22, test::ChannelSpec{8, {1.0f}});
  const auto recording = MakeGraphsRecording(channels);
  // Twenty-two channels are made, and the notice reports that 20 of them are charted.
  EXPECT_EQ(MakeHeaderTexts(*recording, "").channelNotice, "First 20 of 22 channels charted");
}

// The pixel widths noted beside the texts assume 7 pixels a character.
HeaderTexts SampleTexts() {
  HeaderTexts texts;
  texts.title = "Zidiravez Data File";  // 133 px, the widest left value
  texts.description = "Test Recording";
  texts.epochLength = "01:00";
  texts.cursorTime = "03/07/24 09:05:00";  // 119 px
  texts.serial = "0001234";                 // 49 px
  texts.channelNotice = "First 20";         // 56 px
  return texts;
}

TEST(GraphsHeaderPanel, ThreeColumnsInAWideWindow) {
  const HeaderLayout layout = LayoutHeaderPanel(SampleTexts(), 1000, SevenPixelsEach);
  EXPECT_EQ(layout.leftCaptionX, 5);
  // Values start after the widest left caption, "Epoch Length" at 84 pixels, plus a gap of 10.
  EXPECT_EQ(layout.leftValueX, 84 + 10);             // "Epoch Length" + 10
  // The middle block is 119 for the cursor time, 70 for the caption and 5 between, 194 in all,
  // centred on 500 to start at 403.
  EXPECT_EQ(layout.middleCaptionX, 500 - 194 / 2);   // half of cursor time + "FW Version" + 5
  EXPECT_EQ(layout.middleValueX, 403 + 77 + 5);      // + "Cursor Time" + 5
  // The right block, caption 70, serial 49 and a gap of 5, ends 5 pixels inside the right edge, so
  // it starts at 871.
  EXPECT_EQ(layout.rightCaptionX, 1000 - 5 - (70 + 49 + 5));
  EXPECT_EQ(layout.rightValueX, 871 + 70 + 5);
  EXPECT_EQ(layout.noticeX, 1000 - 5 - 56);
  EXPECT_EQ(layout.clientWidth, 1000);
  EXPECT_FALSE(layout.widened);
}

TEST(GraphsHeaderPanel, NarrowWindowWidensSoTheMiddleColumnClearsTheLeftOne) {
  const HeaderLayout layout = LayoutHeaderPanel(SampleTexts(), 300, SevenPixelsEach);
  // The left column ends after caption 84, title 133, gap 5 and gap 10, at 232. In 300 pixels the
  // centred middle block would start at 53, over the left column. It starts at 232 instead, and
  // the width grows to 2 × (232 + 97) = 658 so that it is centred again.
  const int leftEnd = 84 + 133 + 5 + 10;
  EXPECT_EQ(layout.middleCaptionX, leftEnd);
  EXPECT_TRUE(layout.widened);
  EXPECT_EQ(layout.clientWidth, 2 * (leftEnd + 194 / 2));
  EXPECT_EQ(layout.rightCaptionX, layout.clientWidth - 5 - (70 + 49 + 5));
}

}  // namespace
}  // namespace lt
