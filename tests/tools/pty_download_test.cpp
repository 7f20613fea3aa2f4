// The whole road on a real pseudo-terminal: the program's port layer on the system's
// terminal device, the simulator answering from its own thread in real time.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_download.h"
#include "link/serial/sio.h"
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
    startLine(*session_);
    const int result = DownloadOverSerial();
    line_->stop();  // the session may be read from here on
    return result;
  }

  void startLine(recsim::FrontEnd& farEnd) {
    line_ = std::make_unique<recsim::PtyLine>(farEnd, 115200);
    EXPECT_TRUE(line_->ok());
    SetLocalSetting("Serial/COM4", line_->devicePath());
    line_->start();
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

// The recorder on the demo's road: started well before the program opened its port (the
// program built and started, the Configuration window chosen), it has sent its marker five
// times a second all that while. Ten minutes of them go down the line at once here.
class LongWaitingRecorder : public recsim::FrontEnd {
public:
  LongWaitingRecorder(recsim::FrontEnd& recorder, std::size_t markers) : recorder_(recorder), markers_(markers) {}
  void receive(std::uint8_t byte, std::uint64_t nowUs, recsim::LineOutput& out) override {
    recorder_.receive(byte, nowUs, out);
  }
  void tick(std::uint64_t nowUs, recsim::LineOutput& out) override {
    if (markers_) {
      const std::vector<std::uint8_t> waited(markers_, kMarkerByte);
      out.send(waited.data(), waited.size());
      markers_ = 0;
    }
    recorder_.tick(nowUs, out);
  }

private:
  recsim::FrontEnd& recorder_;
  std::size_t markers_;
};

TEST_F(PtyDownload, MarkersSentBeforeThePortWasOpenedDoNotHoldTheDownloadUp) {
  // A serial port that nobody has open keeps nothing of what comes down the line; each
  // marker kept would cost the flush before the marker search 10 ms: 3000 of them 30 s.
  ui_.expectMessage("Prepare Unit for Download").expectMessage("You May remove unit");
  session_ = std::make_unique<CradleSession>(recorder_);
  LongWaitingRecorder waiting(*session_, 3000);
  startLine(waiting);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // 3000 bytes take 260 ms on the line
  // The program's start-up and its Configuration window each open the port and close it.
  EXPECT_TRUE(SioProbe(ActiveCommPort));
  EXPECT_TRUE(SioProbe(ActiveCommPort));
  const auto start = std::chrono::steady_clock::now();
  const int result = DownloadOverSerial();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  line_->stop();
  ASSERT_EQ(result, 0);
  EXPECT_EQ(RecorderImage, pages(4));
  EXPECT_EQ(session_->sendings(0), 1);
  // Four blocks take about a second with the marker search; a machine under load adds some.
  EXPECT_LT(took.count(), 6.0);
}

}  // namespace
}  // namespace lt
