// The whole road on a real pseudo-terminal: the program's port layer on the system's
// terminal device, the simulator answering from its own thread in real time.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_download.h"
#include "platform/local_settings.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/recorder_header.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/pty_line.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

using recsim::CradleFaults;
using recsim::CradleSession;

class PtyDownload : public ::testing::Test {
protected:
  PtyDownload() {
    recsim::RecorderSpec spec;
    spec.fullPages = 3;
    spec.lastPageBytes = 300;
    recorder_ = recsim::GenerateRecorder(spec);
    SetLocalSettingsFolder(dir_.path().string());
    ActiveCommPort = 3;
  }

  int download(const CradleFaults& faults = {}) {
    session_ = std::make_unique<CradleSession>(recorder_, faults);
    line_ = std::make_unique<recsim::PtyLine>(*session_, 115200);
    EXPECT_TRUE(line_->ok());
    SetLocalSetting("Serial/COM4", line_->devicePath());
    line_->start();
    const int result = DownloadOverSerial();
    line_->stop();  // the session may be read from here on
    return result;
  }

  std::vector<std::uint8_t> pages(std::size_t count) const {
    std::vector<std::uint8_t> bytes;
    for (std::size_t n = 0; n < count; ++n) {
      const auto page = recorder_.page(n);
      bytes.insert(bytes.end(), page.begin(), page.end());
    }
    return bytes;
  }

  test::ScopedTempDir dir_;
  test::ScriptedUi ui_;
  recsim::Recorder recorder_;
  std::unique_ptr<CradleSession> session_;
  std::unique_ptr<recsim::PtyLine> line_;
};

TEST_F(PtyDownload, TheHeaderAndImageArriveExactly) {
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  ASSERT_EQ(download(), 0);
  EXPECT_EQ(RecorderImage, pages(4));
  const auto header = EncodeRecorderHeader(RecorderHeader);
  std::vector<std::uint8_t> expected(recorder_.header.begin(), recorder_.header.end());
  expected[59] -= 1;  // the page in progress, taken off by the program
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.begin() + 128), expected);
  EXPECT_EQ(session_->state(), CradleSession::State::Done);
}

TEST_F(PtyDownload, NoiseBeforeABlockIsRecoveredByRepeatingIt) {
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  CradleFaults faults;
  faults.strayFrame = 2;
  faults.strayCount = 3;
  ASSERT_EQ(download(faults), 0);
  EXPECT_EQ(RecorderImage, pages(4));
  EXPECT_EQ(session_->sendings(2), 2);
}

TEST_F(PtyDownload, AHangUpInTheMiddleOfABlockFailsTheDownload) {
  ui_.expectMessage("Prepare Unit for Download").expectMessage("Zidiravez Download Error");
  RecorderImage.assign(10, 0x11);
  CradleFaults faults;
  faults.hangUpFrame = 2;
  faults.hangUpOffset = 200;
  EXPECT_EQ(download(faults), 1);
  EXPECT_TRUE(line_->hungUp());
  EXPECT_EQ(RecorderImage, std::vector<std::uint8_t>(10, 0x11));
}

}  // namespace
}  // namespace lt
