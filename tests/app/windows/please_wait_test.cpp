#include <QCoreApplication>
#include <QWindow>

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
    paintedWhenTheWorkBegins = processing().PaintedText();
    exposed = processing().windowHandle() && processing().windowHandle()->isExposed();
  }
  QString paintedWhenTheWorkBegins;
  bool exposed = false;
};

class PleaseWaitWhileDecoding : public test::AppTest {};

TEST_F(PleaseWaitWhileDecoding, TheTextIsPaintedBeforeTheDecodeBegins) {
  NotingThePaintedText services;
  setAppServices(&services);
  // The window system's messages (the box mapped, exposed) come in while the program pumps.
  pump_.onPump = [] { QCoreApplication::processEvents(); };
  RecorderHeader.Marker = 'A';
  RecorderHeader.FirmwareVersion = 1900;
  RecorderHeader.ModeFlags = kModeTaggedRecords | kModeZcm;
  RecorderHeader.EpochTicks = 1920;
  RecorderHeader.SampleCount = 4;
  RecorderHeader.LastPageBytes = 4;
  RecorderImage = {0xA5, 1, 0, 10};
  ASSERT_EQ(UnpackImage(), 0);
  setAppServices(&services_);
  EXPECT_TRUE(services.exposed);
  EXPECT_EQ(services.paintedWhenTheWorkBegins, "Processing Data...");
  EXPECT_FALSE(processing().isVisible());
  EXPECT_TRUE(processing().PaintedText().isEmpty());  // a box shown again paints again
}

}  // namespace
}  // namespace lt
