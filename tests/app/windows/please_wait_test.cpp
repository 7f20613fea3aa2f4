#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/windows/main_app_services.h"
#include "link/windows/notice_windows.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/recorder_header.h"

namespace lt {
namespace {

TEST(PleaseWait, TheDecodersReachTheProcessingWindow) {
  MainAppServices services;
  AppServices* before = setAppServices(&services);
  appServices().ShowPleaseWait();
  EXPECT_TRUE(processing().isVisible());
  EXPECT_FALSE(processing().isModal());
  appServices().HidePleaseWait();
  EXPECT_FALSE(processing().isVisible());
  setAppServices(before);
}

// The decoder holds the program from the moment the wait box is shown: by then its text
// must be on the screen, or the box stays blank until the work is done.
struct NotingThePaintedText : test::AppServicesSpy {
  void ShowPleaseWait() override {
    AppServicesSpy::ShowPleaseWait();
    paintedWhenTheWorkBegins.push_back(processing().PaintedText().toStdString());
  }
  std::vector<std::string> paintedWhenTheWorkBegins;
};

class PleaseWaitWhileDecoding : public test::AppTest {};

// The second decode shows the box again right after the first hid it, before the window
// system has heard of the hide.
TEST_F(PleaseWaitWhileDecoding, TheTextIsPaintedBeforeEachDecodeBegins) {
  NotingThePaintedText services;
  setAppServices(&services);
  // The window system's messages (the box mapped, exposed) come in while the program pumps.
  pump_.onPump = [] { QCoreApplication::processEvents(); };
  for (int decode = 0; decode < 2; ++decode) {
    RecorderHeader.Marker = 'A';
    RecorderHeader.FirmwareVersion = 1900;
    RecorderHeader.ModeFlags = kModeTaggedRecords | kModeZcm;
    RecorderHeader.EpochTicks = 1920;
    RecorderHeader.SampleCount = 4;
    RecorderHeader.LastPageBytes = 4;
    RecorderImage = {0xA5, 1, 0, 10};
    ASSERT_EQ(UnpackImage(), 0);
    EXPECT_FALSE(processing().isVisible());
    EXPECT_TRUE(processing().PaintedText().isEmpty());  // a box shown again paints again
  }
  setAppServices(&services_);
  EXPECT_EQ(services.paintedWhenTheWorkBegins, (std::vector<std::string>{"Processing Data...", "Processing Data..."}));
}

// With no word from the window system (no messages read) the box is waited for a second
// at most: the work goes on, the box is shown when the window system gets to it.
TEST_F(PleaseWaitWhileDecoding, AWindowSystemThatNeverAnswersHoldsTheWorkASecondAtMost) {
  const std::uint64_t before = clock_.monotonicMs();
  appServices().ShowPleaseWait();
  EXPECT_LT(clock_.monotonicMs() - before, 1100u);
  EXPECT_TRUE(processing().isVisible());
  appServices().HidePleaseWait();
}

}  // namespace
}  // namespace lt
