// The simulator's own pieces: pacing, the recorder model and the cradle conversation.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/serial/cradle_protocol.h"
#include "platform/serial/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "tools/recsim/cradle_session.h"
#include "tools/recsim/device_opens.h"
#include "tools/recsim/paced_output.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {
namespace {

// Collects what a front end sends, without pacing.
struct Collector : LineOutput {
  // Keeps every byte at once, with no timing, so tests see whole frames immediately.
  void send(const std::uint8_t* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
  void hangUp() override { hungUp = true; }
  std::vector<std::uint8_t> bytes;
  bool hungUp = false;
};

TEST(PacedOutput, BytesLeaveTenBitTimesApartAndAHangUpFollowsThem) {
  // At ten bit times a byte, bytes sent at 1000 us leave at about 1086.8, 1173.6 and 1260.4 us.
  PacedOutput out(115200);  // 86.8 us a byte
  const std::uint8_t data[3] = {1, 2, 3};
  out.setNow(1000);
  out.send(data, 3);
  out.hangUp();
  std::vector<std::uint8_t> got;
  // At 1086 us the first byte is still 0.8 us short of leaving.
  EXPECT_FALSE(out.release(1086, got));
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(out.release(1174, got));
  EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2}));
  // The third byte leaves by 1261, and release returns true because the queued hang-up follows it.
  EXPECT_TRUE(out.release(1261, got));
  EXPECT_EQ(got.size(), 3u);

  // A rate of 0 releases everything at once. The result is false because no hang-up was queued.
  PacedOutput instant(0);
  instant.send(data, 3);
  got.clear();
  EXPECT_FALSE(instant.release(0, got));
  EXPECT_EQ(got.size(), 3u);
}

TEST(PacedOutput, ALineLeftIdleStartsAfreshAtTheTimeOfSending) {
  // The first byte leaves at 1000 us. The line is then idle until the second send at 50000 us.
  PacedOutput out(10'000);  // 1 ms a byte
  const std::uint8_t byte = 7;
  out.setNow(0);
  out.send(&byte, 1);
  out.setNow(50'000);
  out.send(&byte, 1);
  std::vector<std::uint8_t> got;
  // got is not cleared between calls, so the counts are cumulative. The second byte leaves at
  // 51000, timed from its send, not 1000 us after the first byte.
  out.release(50'999, got);
  EXPECT_EQ(got.size(), 1u);
  out.release(51'000, got);
  EXPECT_EQ(got.size(), 2u);
}

TEST(DeviceOpens, TellsWhenNobodyHadTheDeviceOpenBefore) {
  PseudoTerminal pty;  // holds the device side open itself, before the count begins
  ASSERT_TRUE(pty.ok());
  // Counts opens of the pty device from here on.
  DeviceOpens opens(pty.devicePath());
  ASSERT_TRUE(opens.ok());
  auto openDevice = [&pty] { return ::open(pty.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); };
  EXPECT_FALSE(opens.openedAfresh());
  const int first = openDevice();
  EXPECT_TRUE(opens.openedAfresh());
  // openedAfresh reports a fresh open only once.
  EXPECT_FALSE(opens.openedAfresh());  // told once
  const int second = openDevice();     // a probe while the port is held
  ::close(second);
  // An extra open while the port is already held is not a fresh open.
  EXPECT_FALSE(opens.openedAfresh());
  ::close(first);
  const int third = openDevice();  // closed by all, then opened again: both seen at once
  // A full close followed by a reopen between two checks is still reported as one fresh open.
  EXPECT_TRUE(opens.openedAfresh());
  ::close(third);
}

TEST(Recorder, AGeneratedHeaderCountsThePageInProgressFromFirmware312On) {
  RecorderSpec spec;
  spec.fullPages = 6;
  spec.lastPageBytes = 20;
  for (std::uint16_t firmware : {311, 312}) {
    spec.firmwareVersion = firmware;
    const Recorder recorder = GenerateRecorder(spec);
    const RecorderHeaderRecord h = recorder.headerRecord();
    EXPECT_EQ(h.Marker, 'A');
    EXPECT_EQ(h.SerialNumber, spec.serialNumber);
    EXPECT_EQ(h.FirmwareVersion, firmware);
    // Firmware 311 counts only the 6 full pages. Firmware 312 also counts the 20-byte page in
    // progress, giving 7.
    EXPECT_EQ(h.PageCount, firmware == 311 ? 6 : 7);
    EXPECT_EQ(h.LastPageBytes, 20);
    // Memory holds 6*512 + 20 = 3092 bytes, while pageFrames always counts 7 frames.
    EXPECT_EQ(recorder.memory.size(), 6u * 512 + 20);
    EXPECT_EQ(recorder.pageFrames(), 7u);
  }
  // The last page is padded as erased memory.
  const Recorder recorder = GenerateRecorder(spec);
  const auto last = recorder.page(6);
  EXPECT_EQ(last[19], recorder.memory.back());
  // Bytes past the last stored one in the final page read 0xFF.
  EXPECT_EQ(last[20], 0xFF);
  // Generating twice from one spec gives identical memory.
  EXPECT_EQ(GenerateRecorder(spec).memory, recorder.memory);
}

TEST(Recorder, AnImageFileServesItsHeaderAndImage) {
  test::ScopedTempDir dir;
  RecorderHeaderRecord h;
  h.Marker = 'A';
  h.FirmwareVersion = 1900;
  h.ModeFlags = 0x11;
  // The stored count leaves out the page in progress, which the loader adds back, giving 3.
  h.PageCount = 2;  // as the program keeps it
  h.LastPageBytes = 3;
  const auto header = EncodeRecorderHeader(h);
  std::string file(header.begin(), header.begin() + 128);
  // The image is 2*512 + 3 = 1027 bytes, with byte i = i*7 mod 256. Trailing text after it is
  // ignored.
  for (int i = 0; i < 2 * 512 + 3; ++i) file += static_cast<char>(i * 7);
  test::WriteFileBytes(dir.file("unit.ltb"), file + "trailing");

  Recorder recorder;
  std::string error;
  ASSERT_TRUE(LoadRecorderImageFile(dir.file("unit.ltb"), recorder, error)) << error;
  EXPECT_EQ(recorder.memory.size(), 1027u);
  // For example, 1026*7 = 7182 keeps its low byte, 14.
  EXPECT_EQ(recorder.memory[1026], static_cast<std::uint8_t>(1026 * 7));
  EXPECT_EQ(recorder.headerRecord().PageCount, 3);  // the page in progress counted again
  EXPECT_EQ(recorder.headerRecord().ModeFlags, 0x11u);

  test::WriteFileBytes(dir.file("short.ltb"), file.substr(0, 600));
  // 600 bytes cannot hold the 128-byte header plus 1027 image bytes.
  EXPECT_FALSE(LoadRecorderImageFile(dir.file("short.ltb"), recorder, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LoadRecorderImageFile(dir.file("missing.ltb"), recorder, error));
  // Failed loads leave the recorder as the last successful load left it.
  EXPECT_EQ(recorder.memory.size(), 1027u);
}

class CradleConversation : public ::testing::Test {
protected:
  CradleConversation() : recorder_(Generated()), session_(recorder_) {}
  static Recorder Generated() {
    RecorderSpec spec;
    // One full page and no page in progress, so a download is a header frame, one page frame and
    // EOT.
    spec.fullPages = 1;
    spec.lastPageBytes = 0;
    return GenerateRecorder(spec);
  }
  // Feeds one byte to the session at time atUs and collects the replies in out_.
  void say(std::uint8_t byte, std::uint64_t atUs = 0) { session_.receive(byte, atUs, out_); }

  Recorder recorder_;
  CradleSession session_;
  Collector out_;
};

TEST_F(CradleConversation, MarkersEveryTwoHundredMillisecondsUntilTheCommand) {
  // Ticks every 10 ms from 0 to 1 s give markers at 0, 200, 400, 600, 800 and 1000 ms: six 'I's.
  for (std::uint64_t t = 0; t <= 1'000'000; t += 10'000) session_.tick(t, out_);
  EXPECT_EQ(out_.bytes, std::vector<std::uint8_t>(6, 'I'));
  // An ACK before the NAK command leaves the session in Ready.
  say(kAck);  // means nothing before the command
  EXPECT_EQ(session_.state(), CradleSession::State::Ready);
  say(kNak);
  EXPECT_EQ(session_.state(), CradleSession::State::Sending);
  out_.bytes.clear();
  session_.tick(2'000'000, out_);
  // While Sending, the session stops sending markers.
  EXPECT_TRUE(out_.bytes.empty());
}

TEST_F(CradleConversation, FramesRepeatOnNakFollowOnAckAndEndWithEot) {
  say(kNak);
  // The header frame is SOH, block 0, its complement 0xFF, the 128 header bytes, and a checksum:
  // 132 bytes.
  ASSERT_EQ(out_.bytes.size(), 132u);
  EXPECT_EQ(out_.bytes[0], kSoh);
  EXPECT_EQ(out_.bytes[1], 0x00);
  EXPECT_EQ(out_.bytes[2], 0xFF);
  EXPECT_TRUE(std::equal(recorder_.header.begin(), recorder_.header.end(), out_.bytes.begin() + 3));
  unsigned sum = 0;
  for (std::size_t i = 0; i < 131; ++i) sum += out_.bytes[i];
  // The checksum is the low byte of the sum of the first 131 bytes.
  EXPECT_EQ(out_.bytes[131], static_cast<std::uint8_t>(sum));
  const std::vector<std::uint8_t> header = out_.bytes;

  out_.bytes.clear();
  say(kNak);
  // A NAK repeats the same frame unchanged.
  EXPECT_EQ(out_.bytes, header);

  out_.bytes.clear();
  say(kAck);
  // An ACK moves on to the page frame: 3 + 512 + 1 = 516 bytes, block 1 with complement 0xFE.
  ASSERT_EQ(out_.bytes.size(), 516u);
  EXPECT_EQ(out_.bytes[1], 0x01);
  EXPECT_EQ(out_.bytes[2], 0xFE);
  EXPECT_EQ(session_.frame(), 1);

  out_.bytes.clear();
  say(kAck);
  // After the last page only EOT is sent, and the ACK of EOT ends in Done.
  EXPECT_EQ(out_.bytes, std::vector<std::uint8_t>{kEot});
  say(kAck);
  EXPECT_EQ(session_.state(), CradleSession::State::Done);
}

TEST_F(CradleConversation, CanEndsTheDownloadAndTheRecorderIsReadyAgain) {
  say(kNak);
  say(kAck);
  say(kCan, 500'000);
  // CAN returns the session to Ready and counts one cancel.
  EXPECT_EQ(session_.state(), CradleSession::State::Ready);
  EXPECT_EQ(session_.cancels(), 1);
  out_.bytes.clear();
  session_.tick(600'000, out_);
  EXPECT_TRUE(out_.bytes.empty());
  session_.tick(700'000, out_);
  // Marker timing restarts at the cancel: none at 600 ms, the next at 700 ms, 200 ms after it.
  EXPECT_EQ(out_.bytes, std::vector<std::uint8_t>{'I'});
}

TEST_F(CradleConversation, EachDownloadCountsItsOwnSendings) {
  // Two downloads in a row, as recsim serves them; a repeated header is told as such only
  // within its own download.
  session_.readyAgainAfterDownload = true;
  // onEvent records each event text the session reports.
  std::vector<std::string> events;
  session_.onEvent = [&events](const std::string& text) { events.push_back(text); };
  auto downloadAll = [&] {
    say(kNak);
    say(kAck);  // header
    say(kAck);  // the one page
    say(kAck);  // EOT
  };
  downloadAll();
  ASSERT_EQ(session_.state(), CradleSession::State::Ready);
  say(kNak);
  // The counts restart with the second download, so its first header sending counts as 1.
  EXPECT_EQ(session_.sendings(0), 1);
  say(kNak);
  EXPECT_EQ(session_.sendings(0), 2);
  say(kAck);
  say(kAck);
  say(kAck);
  // Each download reports its first header as "header sent". Only the NAKed repeat in the second
  // download is "header sent again".
  EXPECT_EQ(std::count(events.begin(), events.end(), "header sent"), 2);
  EXPECT_EQ(std::count(events.begin(), events.end(), "header sent again"), 1);
  EXPECT_EQ(session_.sendings(1), 1);
}

TEST(CradleFaultInjection, FramesAreCutOrSpoiledWhereAsked) {
  RecorderSpec spec;
  spec.fullPages = 3;
  const Recorder recorder = GenerateRecorder(spec);
  struct Case {
    const char* name;
    CradleFaults faults;
    std::size_t frameBytes;
    bool hungUp;
    CradleSession::State state;
  };
  // The captureless lambdas in the cases convert to this function pointer.
  auto fault = [](void (*set)(CradleFaults&)) {
    CradleFaults f;
    set(f);
    return f;
  };
  for (const Case& c : {
           // Faults on frame 1, the first page: a stall sends 10 bytes then falls Silent, and a
           // hang-up sends 20 bytes. A drop of 2 leaves 514 bytes and 4 strays make 520, with
           // sending continuing.
           Case{"stall", fault([](CradleFaults& f) { f.stallFrame = 1, f.stallOffset = 10; }), 10, false, CradleSession::State::Silent},
           Case{"hang-up", fault([](CradleFaults& f) { f.hangUpFrame = 1, f.hangUpOffset = 20; }), 20, true, CradleSession::State::HungUp},
           Case{"drop", fault([](CradleFaults& f) { f.dropFrame = 1, f.dropOffset = 5, f.dropCount = 2; }), 514, false, CradleSession::State::Sending},
           Case{"stray", fault([](CradleFaults& f) { f.strayFrame = 1, f.strayCount = 4; }), 520, false, CradleSession::State::Sending},
       }) {
    CradleSession session(recorder, c.faults);
    Collector out;
    // The NAK sends the unspoiled header frame, which is then cleared. The ACK requests frame 1,
    // where each fault strikes.
    session.receive(kNak, 0, out);
    out.bytes.clear();
    session.receive(kAck, 0, out);
    EXPECT_EQ(out.bytes.size(), c.frameBytes) << c.name;
    EXPECT_EQ(out.hungUp, c.hungUp) << c.name;
    EXPECT_EQ(session.state(), c.state) << c.name;
    if (c.state == CradleSession::State::Sending) {
      out.bytes.clear();
      // For the faults that keep Sending, a NAK resends the full 516-byte page frame.
      session.receive(kNak, 0, out);
      EXPECT_EQ(out.bytes.size(), 516u) << c.name << ": only the first sending is spoiled";
    }
  }
}

}  // namespace
}  // namespace lt::recsim
