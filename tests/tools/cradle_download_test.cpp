// The serial download against the simulated recorder on an in-process line, with a fake
// clock: fast and the same every run.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/comm_ports.h"
#include "link/serial/cradle_protocol.h"
#include "link/serial/serial_download.h"
#include "link/windows/download_progress.h"
#include "platform/local_settings.h"
#include "recordings/decode/recorder_image.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "recordings/recorder_header.h"
#include "recordings/recorder_time.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/in_process_line.h"
#include "tools/recsim/recorder.h"

namespace lt {
namespace {

using recsim::CradleFaults;
using recsim::CradleSession;
using recsim::Recorder;
using recsim::RecorderSpec;

// Exact texts of the prompt and of the final error message; tests queue their expected messages by
// these strings.
constexpr const char* kPrepare = "Prepare Unit for Download";
constexpr const char* kError = "Zidiravez Download Error";

// The pages of the recorder's memory as it sends them.
std::vector<std::uint8_t> SentPages(const Recorder& recorder, std::size_t count) {
  // Concatenates pages 0 to count-1 as page() gives them, the image a download of count pages must
  // produce.
  std::vector<std::uint8_t> bytes;
  for (std::size_t n = 0; n < count; ++n) {
    const auto page = recorder.page(n);
    bytes.insert(bytes.end(), page.begin(), page.end());
  }
  return bytes;
}

// Each test runs in a fresh current directory that also holds the settings and the debug log, on a
// fake clock, with scripted answers to messages; downloads go over an in-process line to a
// simulated recorder.
class CradleDownload : public ::testing::Test {
protected:
  CradleDownload() {
    SetLocalSettingsFolder(dir_.path().string());
    Directory.ProgramDirectory = dir_.path().string();
    // The tests search this log for both Level 1 and Level 3 entries.
    DebugLog.Open("DebugLog", 3);
    clock_.setNow(LocalDateTime{2024, 5, 1, 12, 0, 0});
    // DirectCommMode starts at 1 so a successful download can be seen to set it back to 0.
    ActiveCommPort = 0;
    DirectCommMode = 1;
    // What a recording opened earlier left: a download that fails must not touch it.
    RecorderHeader = RecorderHeaderRecord{};
    RecorderHeader.SerialNumber = 7654321;
    RecorderHeader.ConfigurationExtension[0] = 0x5C;
    headerBefore_ = EncodeRecorderHeader(RecorderHeader);
    // Known header and image contents: untouched() compares against headerBefore_ and these 1000
    // bytes to show that a failed download wrote nothing.
    RecorderImage.assign(1000, 0xEE);
  }
  // The logger, directories and abort flag are globals, reset here so one test's state does not
  // carry into the next.
  ~CradleDownload() override {
    DebugLog = TLogger{};
    Directory = TDirectory{};
    DownloadAbort = 0;
  }

  static Recorder Generated(const RecorderSpec& spec = {}) { return recsim::GenerateRecorder(spec); }

  // Builds a fresh session and line on each call, so one test may download several times, and
  // records the fake milliseconds DownloadOverSerial took. Its result is 0 on success and 1 on
  // failure in these tests.
  int download(const Recorder& recorder, const CradleFaults& faults = {}, std::uint32_t baud = 115200) {
    line_.reset();  // gives back the device opener before the next line takes it
    session_ = std::make_unique<CradleSession>(recorder, faults);
    line_ = std::make_unique<recsim::InProcessLine>(*session_, baud);
    const std::uint64_t start = clock_.monotonicMs();
    const int result = DownloadOverSerial();
    tookMs_ = clock_.monotonicMs() - start;
    return result;
  }

  bool untouched() const {
    return EncodeRecorderHeader(RecorderHeader) == headerBefore_ && RecorderImage == std::vector<std::uint8_t>(1000, 0xEE);
  }
  // The last byte the program wrote to the line, e.g. CAN after a failed download.
  std::uint8_t lastByteSent() const { return line_->sentByProgram().back(); }
  // The log opened as "DebugLog" is read back as DebugLog.TXT from the temp folder.
  std::string log() const { return test::ReadFileBytes(dir_.file("DebugLog.TXT")); }

  test::ScopedTempDir dir_;
  test::FakeClock clock_;
  // Tests set pump_.onPump to act while the download runs, e.g. pressing the progress window's
  // button at a chosen moment.
  test::FakePump pump_{&clock_, 1};
  test::ScriptedUi ui_;
  std::unique_ptr<CradleSession> session_;
  std::unique_ptr<recsim::InProcessLine> line_;
  std::array<std::uint8_t, kRecorderHeaderSize> headerBefore_{};
  std::uint64_t tookMs_ = 0;
};

TEST_F(CradleDownload, HeaderAndImageArriveByteForByte) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  const Recorder recorder = Generated();  // 8 full pages and 100 bytes, firmware 1900
  ASSERT_EQ(download(recorder), 0);

  // Nine pages: the eight full ones and the partial last one.
  EXPECT_EQ(RecorderImage, SentPages(recorder, 9));
  auto expected = EncodeRecorderHeader(RecorderHeader);
  std::copy(recorder.header.begin(), recorder.header.end(), expected.begin());
  expected[59] = 8;  // the page the recorder counts in progress, taken off again
  expected[60] = 0;
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), expected);
  EXPECT_EQ(RecorderHeader.ConfigurationExtension[0], 0x5C);  // outside the header block

  // The simulated recorder finished its whole conversation and was never cancelled.
  EXPECT_EQ(session_->state(), CradleSession::State::Done);
  EXPECT_EQ(session_->cancels(), 0);
  EXPECT_EQ(session_->acks(), 11);  // header, 9 pages, EOT
  // On the wire: the download command, then nothing but acknowledgements.
  std::vector<std::uint8_t> answers(12, kAck);
  // The NAK is the download command, and the 11 ACKs after it match acks() above.
  answers[0] = kNak;
  EXPECT_EQ(line_->sentByProgram(), answers);
  EXPECT_EQ(line_->settings().baudRate, 115200u);
  // Afterwards the line is closed, DTR and RTS are low, and DirectCommMode is back at 0.
  EXPECT_FALSE(line_->isOpen());
  EXPECT_FALSE(line_->dtr() || line_->rts());
  EXPECT_EQ(DirectCommMode, 0);

  // The progress window outlives the download: hidden, yet still showing 9 pages as its total.
  ASSERT_TRUE(actdwnld);
  EXPECT_FALSE(actdwnld->isVisible());
  EXPECT_EQ(actdwnld->windowTitle(), "Downloading Unit");
  EXPECT_EQ(actdwnld->Label3->text(), "9");
  EXPECT_EQ(actdwnld->ProgressBar1->maximum(), 9);
  EXPECT_EQ(actdwnld->CurrOperation->text(), "Reading Data");

  const std::string text = log();
  std::size_t at = 0;
  // at carries over from one find to the next, so these lines must appear in this order, with
  // other lines allowed between them.
  for (const char* line : {" Level 1: Download\n", " Level 1: Starting Download\n", " Level 1: Send Xmodem command\n",
                           " Level 3:   Reading Header\n", " Level 3:   Reading Data\n", " Level 1:  Download Completed\n"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << text;
  }
}

TEST_F(CradleDownload, CancellingThePromptSendsNothing) {
  // Answering the prompt with Cancel returns 1 before a single byte is sent.
  ui_.expectMessage(kPrepare, mrCancel);
  EXPECT_EQ(download(Generated()), 1);
  EXPECT_TRUE(line_->sentByProgram().empty());
  EXPECT_NE(log().find(" Level 1:  Download Aborted\n"), std::string::npos);
  EXPECT_TRUE(untouched());
  // The prompt is a confirmation offering OK and Cancel.
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::OkCancel);
}

// One failing download. name becomes the test's name, and messages lists what must follow the
// prompt, ending with the download error.
struct FailureCase {
  const char* name;
  RecorderSpec spec;
  CradleFaults faults;
  std::vector<std::string> messages;  // after the prompt
  std::uint64_t maxMs;                // fake time the download may take
  bool lineGone = false;              // the line went away, so no CAN reaches the recorder
  std::uint64_t minMs = 0;            // fake time the download must take
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CradleDownloadFailure : public CradleDownload, public ::testing::WithParamInterface<FailureCase> {};

// Each case must return 1, leave the earlier recording alone, stay within its fake-time bounds,
// close the line, hide the progress window and log the error.
TEST_P(CradleDownloadFailure, EndsWithCanAndTheErrorAndLeavesTheRecordingAlone) {
  const FailureCase& c = GetParam();
  ui_.expectMessage(kPrepare);
  for (const std::string& text : c.messages) ui_.expectMessage(text);
  EXPECT_EQ(download(Generated(c.spec), c.faults), 1);
  // After a hang-up the line is gone, so there is no CAN to check.
  if (!c.lineGone) {
    EXPECT_EQ(lastByteSent(), kCan);
  }
  EXPECT_TRUE(untouched());
  EXPECT_LE(tookMs_, c.maxMs);
  EXPECT_GE(tookMs_, c.minMs);
  EXPECT_FALSE(actdwnld->isVisible());
  EXPECT_FALSE(line_->isOpen());
  EXPECT_NE(log().find(" Level 1:  Download Error\n"), std::string::npos);
  // Every message after the prompt is a warning with only an OK button.
  for (const MessageRequest& m : ui_.messages) {
    if (m.text != kPrepare) {
      EXPECT_EQ(m.kind, MessageKind::Warning) << m.text;
      EXPECT_EQ(m.buttons, MessageButtons::Ok) << m.text;
    }
  }
  // A refused header is logged in the words of its message.
  for (std::size_t i = 0; i + 1 < c.messages.size(); ++i) {
    // i + 1 < size skips the last message, the download error itself; for NoRecordingMode only the
    // mode message is looked up.
    EXPECT_NE(log().find(" Level 1: " + c.messages[i] + "\n"), std::string::npos) << c.messages[i];
  }
}

// By default the spec has no full pages and no bytes in a last page.
RecorderSpec WithFirmware(std::uint16_t firmware, std::uint32_t fullPages = 0, std::uint16_t lastBytes = 0) {
  RecorderSpec spec;
  spec.firmwareVersion = firmware;
  spec.fullPages = fullPages;
  spec.lastPageBytes = lastBytes;
  return spec;
}

RecorderSpec WithMode(std::uint32_t mode) {
  RecorderSpec spec;
  spec.modeFlags = mode;
  return spec;
}

// Firmware 400 with no pages and a start later than the fake clock's now counts as empty, unlike a
// recorder whose start has already passed.
RecorderSpec StartingIn2030() {
  RecorderSpec spec = WithFirmware(400);
  spec.startTime = DateTimeToSeconds(0, 0, 0, 1, 1, 2030);
  return spec;
}

// A captureless lambda converts to this function pointer, so each case sets its faults inline on a
// default CradleFaults.
CradleFaults Fault(void (*set)(CradleFaults&)) {
  CradleFaults f;
  set(f);
  return f;
}

// Cases are named by their name field. For NoMarker a hundred 50 ms polls make 5000 ms, so the
// bounds of 5100 and 5600 leave 100 to 600 ms for the flush and the rest. Only the two hang-ups
// set lineGone, and HundredBadSums fails where 99 bad sums still succeed.
INSTANTIATE_TEST_SUITE_P(
    Faults, CradleDownloadFailure,
    ::testing::Values(
        // The flush before the search, then a hundred polls of 50 ms.
        FailureCase{"NoMarker", RecorderSpec(), Fault([](CradleFaults& f) { f.noMarker = true; }), {kError}, 5600, false, 5100},
        FailureCase{"NoRecordingMode", WithMode(0), {}, {"No Zidiravez mode detected.", kError}, 2000},
        FailureCase{"EmptyRecorder", StartingIn2030(), {}, {"Zidiravez is empty", kError}, 2000},
        FailureCase{"HundredBadSums", RecorderSpec(), Fault([](CradleFaults& f) { f.badSums = 100, f.badSumFrame = 2; }), {kError}, 30000},
        FailureCase{"BytesLostInABlock", RecorderSpec(), Fault([](CradleFaults& f) { f.dropFrame = 3, f.dropOffset = 40, f.dropCount = 3; }), {kError}, 3000},
        FailureCase{"StallMidBlock", RecorderSpec(), Fault([](CradleFaults& f) { f.stallFrame = 2, f.stallOffset = 200; }), {kError}, 3000},
        FailureCase{"HangUpMidBlock", RecorderSpec(), Fault([](CradleFaults& f) { f.hangUpFrame = 2, f.hangUpOffset = 300; }), {kError}, 3000, true},
        FailureCase{"HangUpInHeader", RecorderSpec(), Fault([](CradleFaults& f) { f.hangUpFrame = 0, f.hangUpOffset = 60; }), {kError}, 3000, true},
        FailureCase{"NoEot", RecorderSpec(), Fault([](CradleFaults& f) { f.noEot = true; }), {kError}, 3000},
        FailureCase{"NoiseAnswersEveryNak",
                    RecorderSpec(),
                    Fault([](CradleFaults& f) { f.badSums = 1, f.badSumFrame = 2, f.noiseOnNakFrame = 2; }),
                    {kError},
                    12000}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(CradleDownload, AHeaderWithoutTheMarkerIsCorrupt) {
  ui_.expectMessage(kPrepare).expectMessage("Corrupted Header").expectMessage(kError);
  Recorder recorder = Generated();
  // Changing the first header byte breaks the marker, so the header is refused, CAN is sent and
  // nothing is written.
  recorder.header[0] = 'B';
  EXPECT_EQ(download(recorder), 1);
  EXPECT_EQ(lastByteSent(), kCan);
  EXPECT_TRUE(untouched());
  EXPECT_NE(log().find(" Level 1: Corrupted Header\n"), std::string::npos);
}

TEST_F(CradleDownload, AnEmptyRecorderWhoseStartHasPassedIsReadWhole) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  // Firmware 400 counting one page in progress and none full: nothing stored, yet the
  // start is past, so the whole memory is read (here the recorder has 3 pages).
  Recorder recorder = Generated(WithFirmware(400));
  // 3 pages of 512 bytes, every byte 0x31.
  recorder.memory.assign(3 * 512, 0x31);
  ASSERT_EQ(download(recorder), 0);
  // PageCount becomes 4096 for a whole-memory read and the progress bar counts one more, 4097, yet
  // the image is just what the recorder held.
  EXPECT_EQ(RecorderHeader.PageCount, 4096);
  EXPECT_EQ(actdwnld->ProgressBar1->maximum(), 4097);
  EXPECT_EQ(RecorderImage, recorder.memory);
}

TEST_F(CradleDownload, FirmwareBelow312KeepsThePagesAndDropsTheTaggedBit) {
  struct Case {
    std::uint16_t firmware;
    std::uint16_t sentPages;
    std::uint16_t keptPages;
    std::uint32_t keptMode;
  };
  // At 311 the 5 sent pages are kept and bit 0x10 is cleared, turning 0x201D into 0x200D; at 312
  // one page is taken off, 5 to 4, and the mode stays.
  for (const Case& c : {Case{311, 5, 5, 0x201D & ~0x10u}, Case{312, 5, 4, 0x201D}}) {
    ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
    // Four full pages and 10 bytes make the 5 pages actually sent, whatever PageCount is then set
    // to.
    Recorder recorder = Generated(WithFirmware(c.firmware, 4, 10));
    RecorderHeaderRecord h = recorder.headerRecord();
    h.PageCount = c.sentPages;
    recorder.setHeaderRecord(h);
    // Each pass downloads afresh through the fixture; the streamed firmware names the failing
    // case.
    ASSERT_EQ(download(recorder), 0) << c.firmware;
    EXPECT_EQ(RecorderHeader.PageCount, c.keptPages) << c.firmware;
    EXPECT_EQ(RecorderHeader.ModeFlags, c.keptMode) << c.firmware;
    EXPECT_EQ(RecorderImage, SentPages(recorder, 5)) << c.firmware;
  }
}

// 99 bad checksums on frame 1 are answered by repeats and the 100th sending is accepted, whereas
// HundredBadSums fails.
TEST_F(CradleDownload, NinetyNineBadSumsAreRepeatedAndTheHundredthSendingAccepted) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  const Recorder recorder = Generated();
  CradleFaults faults;
  faults.badSums = 99;
  faults.badSumFrame = 1;
  ASSERT_EQ(download(recorder, faults), 0);
  EXPECT_EQ(session_->sendings(1), 100);
  EXPECT_EQ(RecorderImage, SentPages(recorder, 9));
}

TEST_F(CradleDownload, TheHeaderFrameIsRepeatedToo) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  CradleFaults faults;
  faults.badSums = 2;
  faults.badSumFrame = 0;
  ASSERT_EQ(download(Generated(), faults), 0);
  // Frame 0 is the header: two bad sums, then the third sending is accepted.
  EXPECT_EQ(session_->sendings(0), 3);
}

TEST_F(CradleDownload, OddLeadsAndNoiseBeforeAFrameStillGiveTheExactImage) {
  struct Case {
    const char* name;
    CradleFaults faults;
    int frame, sendings;
  };
  const Recorder recorder = Generated();
  // Each case names the disturbed frame and how often it must be sent: noise before SOH and a lost
  // byte cost one repeat, the others none.
  for (const Case& c : {Case{"wrong leading byte", Fault([](CradleFaults& f) { f.wrongLeadFrame = 2; }), 2, 1},
                        Case{"noise before SOH", Fault([](CradleFaults& f) { f.strayFrame = 3, f.strayCount = 5; }), 3, 2},
                        Case{"noise before the header", Fault([](CradleFaults& f) { f.strayFrame = 0, f.strayCount = 4; }), 0, 1},
                        Case{"one byte lost, the sum taken from the block", Fault([](CradleFaults& f) { f.dropFrame = 5, f.dropOffset = 40; }), 5, 2},
                        Case{"missed download command", Fault([](CradleFaults& f) { f.missedCommands = 1; }), 0, 1}}) {
    ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
    ASSERT_EQ(download(recorder, c.faults), 0) << c.name;
    EXPECT_EQ(RecorderImage, SentPages(recorder, 9)) << c.name;
    EXPECT_EQ(session_->sendings(c.frame), c.sendings) << c.name;
  }
  // The missed-command case leaves the retry in the log, which keeps growing across the loop's
  // downloads.
  EXPECT_NE(log().find(" Level 3:   Retry Xmodem command\n"), std::string::npos);
}

TEST_F(CradleDownload, MoreThanTwoMegabytesStopAfterBlock4097AndCountAsSuccess) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  const Recorder recorder = Generated(WithFirmware(1900, 4200, 0));
  ASSERT_EQ(download(recorder, {}, 0), 0);
  // 4097 pages of 512 bytes make 2,097,664 bytes, all matching the recorder's memory from its
  // start.
  EXPECT_EQ(RecorderImage.size(), 4097u * 512);
  EXPECT_TRUE(std::equal(RecorderImage.begin(), RecorderImage.end(), recorder.memory.begin()));
  EXPECT_EQ(session_->acks(), 4098);  // the header and 4097 pages; no EOT was reached
  // The early stop ends without a CAN.
  EXPECT_NE(lastByteSent(), kCan);
}

TEST_F(CradleDownload, PagesBeyondWhatTheHeaderAnnouncesAreAnsweredButNotWritten) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  Recorder recorder = Generated(WithFirmware(1900, 3, 0));  // announces 3 pages (+1 in progress)
  recorder.memory.resize(10 * 512, 0x44);                  // but has 10
  ASSERT_EQ(download(recorder), 0);
  // Only the 4 announced pages reach the image; the other 6 are acknowledged and dropped.
  EXPECT_EQ(RecorderImage, SentPages(recorder, 4));
  // The conversation itself runs to the recorder's end as with any other unit.
  EXPECT_EQ(session_->state(), CradleSession::State::Done);
  EXPECT_EQ(session_->acks(), 12);  // header, 10 pages, EOT
  // The progress label shows the 10 pages that arrived, not the 4 kept.
  EXPECT_EQ(actdwnld->Label3->text(), "10");
  EXPECT_NE(log().find(" Level 1: Unit sent more blocks than its header announced\n"), std::string::npos);
}

TEST_F(CradleDownload, TheCurrentOperationFollowsTheSteps) {
  struct Case {
    const char* name;
    CradleFaults faults;
    std::vector<std::string> steps;
  };
  for (const Case& c :
       {Case{"plain", {}, {"Searching for Marker", "Sending Download Command", "Reading Header", "Reading Data"}},
        Case{"command repeated",
             Fault([](CradleFaults& f) { f.missedCommands = 1; }),
             {"Searching for Marker", "Sending Download Command", "Reading Header", "Retrying download command",
              "Reading Data"}}}) {
    ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
    std::vector<std::string> steps;
    // Records each new text of the current-operation label while the progress window is visible,
    // skipping repeats, which gives the order of the steps.
    pump_.onPump = [&] {
      const std::string text = actdwnld ? actdwnld->CurrOperation->text().toStdString() : "";
      if (actdwnld && actdwnld->isVisible() && (steps.empty() || steps.back() != text)) steps.push_back(text);
    };
    ASSERT_EQ(download(Generated(), c.faults), 0) << c.name;
    EXPECT_EQ(steps, c.steps) << c.name;
    // Cleared before steps goes out of scope, because the lambda holds a reference to it.
    pump_.onPump = nullptr;
    // Clears the label so the next case does not start from this case's last step.
    actdwnld->CurrOperation->setText(QString());
  }
}

TEST_F(CradleDownload, AbortAfterTheLastBlockStillTakesTheUnitsEnd) {
  ui_.expectMessage(kPrepare).expectMessage("You May remove unit");
  const Recorder recorder = Generated();
  // Presses the progress window's button only once the recorder has sent EOT; the download still
  // returns 0 with the full image, and the abort flag stays set.
  pump_.onPump = [&] {
    if (session_ && session_->state() == CradleSession::State::EotSent && !DownloadAbort)
      ProgressWindow().Button1->click();
  };
  ASSERT_EQ(download(recorder), 0);
  EXPECT_EQ(DownloadAbort, 1);
  EXPECT_EQ(session_->state(), CradleSession::State::Done);
  EXPECT_EQ(RecorderImage, SentPages(recorder, 9));
}

TEST_F(CradleDownload, AbortDuringTheMarkerSearchEndsAsAnError) {
  // Abort is acted on while blocks arrive; the search for the marker just runs out.
  ui_.expectMessage(kPrepare).expectMessage(kError);
  pump_.onPump = [&] {
    // Presses once, as soon as the window is visible, while the marker search is still running.
    if (actdwnld && actdwnld->isVisible() && !DownloadAbort) ProgressWindow().Button1->click();
  };
  EXPECT_EQ(download(Generated(), Fault([](CradleFaults& f) { f.noMarker = true; })), 1);
  EXPECT_EQ(lastByteSent(), kCan);
  // The run ends through the error path, so no abort is logged.
  EXPECT_EQ(log().find("Download Aborted"), std::string::npos);
}

TEST_F(CradleDownload, AbortInTheMiddleOfABlockEndsThroughTheAbortPath) {
  ui_.expectMessage(kPrepare).expectMessage("Download Aborted").expectMessage(kError);
  CradleFaults faults;
  faults.stallFrame = 3;  // the block stops coming half-way, so the program waits inside it
  faults.stallOffset = 250;
  std::uint64_t pressedAt = 0;
  pump_.onPump = [&] {
    // Presses once, when the stalled session has fallen silent mid-block, and notes the fake time.
    if (!pressedAt && session_ && session_->state() == CradleSession::State::Silent) {
      pressedAt = clock_.monotonicMs();
      ProgressWindow().Button1->click();
    }
  };
  EXPECT_EQ(download(Generated(), faults), 1);
  ASSERT_NE(pressedAt, 0u);
  EXPECT_LT(clock_.monotonicMs() - pressedAt, 200u);  // no time-out was waited for
  EXPECT_EQ(lastByteSent(), kCan);
  EXPECT_TRUE(untouched());
  EXPECT_NE(log().find(" Level 1: Download Aborted\n"), std::string::npos);
}

TEST_F(CradleDownload, AbortBetweenBlocks) {
  ui_.expectMessage(kPrepare).expectMessage("Download Aborted").expectMessage(kError);
  bool pressed = false;
  pump_.onPump = [&] {
    // Presses once, as the session reaches frame 4.
    if (!pressed && session_ && session_->frame() == 4) {
      pressed = true;
      ProgressWindow().Button1->click();
    }
  };
  EXPECT_EQ(download(Generated()), 1);
  // The download stops within one frame of the press.
  EXPECT_LE(session_->frame(), 5);
  EXPECT_EQ(lastByteSent(), kCan);
  EXPECT_TRUE(untouched());
}

}  // namespace
}  // namespace lt
