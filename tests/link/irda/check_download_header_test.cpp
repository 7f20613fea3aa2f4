/*
 * Checks that CheckDownloadHeader refuses a header with the wrong marker, no mode flags, or only
 * the page in progress. Each refusal returns 1 and shows a warning with the expected text. A good
 * header returns 0 and is accepted with its page count lowered by one.
 */
#include <gtest/gtest.h>

#include "link/irda/irda_download.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"

namespace lt {
namespace {

TEST(CheckDownloadHeader, RefusalsCarryTheInfraredTexts) {
  test::FakeClock clock;
  // The clock is fixed so the check always sees the same current date.
  clock.setNow(LocalDateTime{2024, 5, 1, 12, 0, 0});
  RecorderHeaderRecord good;
  good.Marker = 'A';
  good.ModeFlags = 0x201D;
  good.FirmwareVersion = 1900;
  good.PageCount = 6;
  struct Case {
    const char* what;
    void (*change)(RecorderHeaderRecord&);
    const char* message;
  };
  const Case cases[] = {
      {"marker", [](RecorderHeaderRecord& h) { h.Marker = 'B'; }, "Corrupted Header Detected"},
      {"no mode", [](RecorderHeaderRecord& h) { h.ModeFlags = 0; }, "No Zidiravez mode detected."},
      {"nothing stored yet",
       [](RecorderHeaderRecord& h) {
         h.PageCount = 1;  // the page in progress only
         h.StartTime = 0xFFFF0000;
       },
       "Zidiravez is empty"},
  };
  for (const Case& c : cases) {
    RecorderHeaderRecord h = good;
    c.change(h);
    test::ScriptedUi ui;
    ui.expectMessage(c.message);
    EXPECT_EQ(CheckDownloadHeader(h), 1) << c.what;
    EXPECT_EQ(ui.messages.at(0).kind, MessageKind::Warning);
  }
  test::ScriptedUi ui;
  RecorderHeaderRecord h = good;
  EXPECT_EQ(CheckDownloadHeader(h), 0);
  // The page still in progress is dropped from the count: 6 becomes 5.
  EXPECT_EQ(h.PageCount, 5);
}

}  // namespace
}  // namespace lt
