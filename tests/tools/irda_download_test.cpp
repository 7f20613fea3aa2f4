// The infrared download against the simulated recorder.
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cmath>

#include "link/download_for_decoding.h"
#include "link/irda/irda_download.h"
#include "recordings/byte_fields.h"
#include "recordings/recorder_time.h"
#include "support/resource_use.h"
#include "tests/tools/irda_road.h"

namespace lt {
namespace {

using Fault = recsim::IrdaReplyFault;

// Fixture for IrdaDownloadUnit. Each test puts a simulated recorder in range, runs a download and
// checks the commands sent, the image and header received, and the progress window and log.
class IrdaDownload : public IrdaRoad {
protected:
  // The user confirms the instruction; the download ends with message when one is given.
  int download(const std::string& message = {}) {
    // Prompt and message expectations are registered before the call, because the download raises
    // them while it runs.
    expectPrompt();
    if (!message.empty()) ui_.expectMessage(message);
    return IrdaDownloadUnit(IrdaLink);
  }
  // The page arguments of the 't' commands, in order.
  std::vector<int> pagesAsked() const {
    std::vector<int> pages;
    for (const auto& packet : session_->commands())
      if (packet[1] == 't') pages.push_back(GetU16BE(packet.data() + 2));
    return pages;
  }
  // The current-operation texts of the progress window, each once as it appears. The
  // window's threshold is as an earlier operation left it, so the connect loop's texts
  // show too.
  void recordStatuses() {
    ProgressWindow().CurrOperation->clear();
    ProgressWindow().StatusLevel = 1;
    pump_.onPump = [this] {
      const std::string text = ProgressWindow().CurrOperation->text().toStdString();
      if (!text.empty() && (statuses_.empty() || statuses_.back() != text)) statuses_.push_back(text);
    };
  }
  // What a download ended after its message leaves: the link closed, the window gone.
  void expectEndedCleanly() {
    EXPECT_FALSE(IrdaLink.Socket);
    EXPECT_FALSE(session_->connected());
    EXPECT_FALSE(ProgressWindow().isVisible());
    EXPECT_TRUE(untouched());
  }

  std::vector<std::string> statuses_;
};

TEST_F(IrdaDownload, FivePagesArriveByteForByte) {
  recsim::RecorderSpec spec;  // firmware 1900: the recorder counts the page in progress too
  spec.fullPages = 5;
  spec.lastPageBytes = 100;
  inRange(spec);
  recordStatuses();
  // Letters: the connect loop's 'h', then 'R', the download's 'h', one 't' for each of the five
  // full pages, and 'r' for the partly filled last page.
  ASSERT_EQ(download(), 0);
  EXPECT_TRUE(ui_.messages.empty());

  EXPECT_EQ(letters(), "hRhtttttr");
  EXPECT_EQ(pagesAsked(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The connect loop's header read has no arguments, the download's carries 8s.
  const auto& commands = session_->commands();
  EXPECT_TRUE(std::all_of(commands[0].begin() + 2, commands[0].end(), [](std::uint8_t b) { return b == 0; }));
  // commands[1] is the 'R' serial-number request, which also goes out with zero arguments.
  EXPECT_TRUE(std::all_of(commands[1].begin() + 2, commands[1].end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(commands[2].begin() + 2, commands[2].end(), [](std::uint8_t b) { return b == 8; }));
  EXPECT_EQ(statuses_, (std::vector<std::string>{"Download Header", "Opening Channel", "Send Read Serial Command",
                                                 "Download Header", "Reading Data"}));
  std::vector<std::uint8_t> sent;
  // Six pages: the five full ones and the partial sixth fetched by 'r'. The progress bar's maximum
  // of 6 matches this count.
  for (std::size_t n = 0; n < 6; ++n) {
    const auto page = recorder_.page(n);
    sent.insert(sent.end(), page.begin(), page.end());
  }
  EXPECT_EQ(RecorderImage, sent);
  EXPECT_TRUE(std::equal(recorder_.memory.begin(), recorder_.memory.end(), RecorderImage.begin()));

  // The expected header is a default encoded record with the recorder's own header bytes copied
  // over its front.
  auto expected = EncodeRecorderHeader(RecorderHeaderRecord{});
  std::copy(recorder_.header.begin(), recorder_.header.end(), expected.begin());
  expected[59] = 5;  // the page in progress, taken off again
  EXPECT_EQ(EncodeRecorderHeader(RecorderHeader), expected);
  EXPECT_TRUE(std::equal(RecorderSerialText.begin(), RecorderSerialText.end(), session_->state().serialBlock.begin()));
  EXPECT_EQ(SleepGoalHours, 8.5f);  // not a sleep-goal recording

  EXPECT_FALSE(IrdaLink.Socket);
  Tactdwnld& window = ProgressWindow();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Downloading Unit");
  EXPECT_EQ(window.Label3->text(), "4");
  EXPECT_EQ(window.ProgressBar1->maximum(), 6);
  EXPECT_EQ(window.CurrOperation->text(), "Reading Data");

  const std::string text = log();
  // Each search starts where the previous line was found, so the lines must appear in this order.
  std::size_t at = 0;
  for (const char* line : {" Level 2:  IrDA DownloadUnit Entry\n", " Level 3:   Opening Channel\n",
                           " Level 2:  Reading Header\n", " Level 1: IrDA DownloadUnit Start\n",
                           " Level 1: Data Bytes Read 3072\n", " Level 1: IrDA DownloadUnit Successful\n",
                           " Level 2:  IrDA DownloadUnit: Exit\n"}) {
    at = text.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << text;
  }
}

TEST_F(IrdaDownload, ASleepGoalRecorderGivesItsGoal) {
  recsim::RecorderSpec spec;
  // This is 0x201D with the top bit set. The extra bit turns the recorder into a sleep-goal one,
  // and the download then sends 's' after the header and before the pages.
  spec.modeFlags = 0x8000201D;
  spec.fullPages = 2;
  inRange(spec).state().sleepGoalHours = 7.5f;
  ASSERT_EQ(download(), 0);
  EXPECT_EQ(letters(), "hRhsttr");
  EXPECT_EQ(SleepGoalHours, 7.5f);
}

TEST_F(IrdaDownload, AnUnusableSleepGoalKeepsTheGoalAndFailsTheDownload) {
  // A goal of 0, 24, -1, 100 or NaN is each rejected, and the download stops right after 's'.
  for (const float goal : {0.0f, 24.0f, -1.0f, 100.0f, NAN}) {
    recsim::RecorderSpec spec;
    spec.modeFlags = 0x8000201D;
    // The previous round's recorder is removed first, so only one device is in range.
    irda_.removeDevice(kRecorderDeviceId);
    inRange(spec).state().sleepGoalHours = goal;
    EXPECT_NE(download("Sleep Goal Read Failure"), 0) << goal;
    EXPECT_EQ(letters(), "hRhs");
    expectEndedCleanly();
  }
}

TEST_F(IrdaDownload, ASleepGoalThatCannotBeReadKeepsTheGoalAndFailsTheDownload) {
  recsim::RecorderSpec spec;
  spec.modeFlags = 0x8000201D;
  inRange(spec, {false, 0, {{Fault::Kind::Missing, 's', 0, 12}}});
  EXPECT_NE(download("Sleep Goal Read Failure"), 0);
  // Twelve 's' sends, against four for a single exchange in the link tests, so the sleep-goal read
  // repeats whole exchanges before it gives up.
  EXPECT_EQ(letters(), "hRh" + std::string(12, 's'));
  EXPECT_NE(log().find(" Level 1: retrying Send Read Serial Command\n"), std::string::npos);
  EXPECT_NE(log().find(" Level 1: Retries exausted\n"), std::string::npos);
  expectEndedCleanly();
}

TEST_F(IrdaDownload, CommandFailuresEndWithTheirMessage) {
  struct Case {
    const char* what;
    Fault fault;
    const char* message;
    std::string letters;
  };
  // The fault's third field is the occurrence of the letter where it begins and the fourth is how
  // many replies it hits. {Missing, 'h', 1, 4} leaves the first 'h' alone and drops the next four,
  // which gives "hRhhhh". The hang-up on the third 't' stops the run after three pages.
  const Case cases[] = {
      {"serial number", {Fault::Kind::Missing, 'R', 0, 12}, "GetSerialNumber  Failure", "h" + std::string(12, 'R')},
      {"header", {Fault::Kind::Missing, 'h', 1, 4}, "Read Header Failure", "hRhhhh"},
      {"hang-up after two pages", {Fault::Kind::HangUp, 't', 2, 1, 0, 100}, "Read Data Failure", "hRhttt"},
      {"last buffer", {Fault::Kind::Short, 'r', 0, 4, 0, 1}, "Read Data Failure", "hRhttttttttrrrr"},
  };
  for (const Case& c : cases) {
    irda_.removeDevice(kRecorderDeviceId);
    inRange({}, {false, 0, {c.fault}});
    EXPECT_NE(download(c.message), 0) << c.what;
    EXPECT_EQ(letters(), c.letters) << c.what;
    EXPECT_EQ(ui_.messages.back().kind, MessageKind::Confirmation);
    expectEndedCleanly();
  }
}

TEST_F(IrdaDownload, RepliesThatComeSplitOrLateStillDownload) {
  // Each fault is recoverable. The split reply is gathered whole. The late reply (3500 ms, beyond
  // the 3 s wait) costs one retry. The two short replies to the fourth page take two of the four
  // tries.
  const Fault faults[] = {{Fault::Kind::Split, 't', 0, 100, 1000, 200}, {Fault::Kind::Late, 't', 1, 1, 3500},
                          {Fault::Kind::Short, 't', 3, 2, 0, 10}};
  for (const Fault& fault : faults) {
    irda_.removeDevice(kRecorderDeviceId);
    inRange({}, {false, 0, {fault}});
    ASSERT_EQ(download(), 0) << static_cast<int>(fault.kind);
    EXPECT_TRUE(std::equal(recorder_.memory.begin(), recorder_.memory.end(), RecorderImage.begin()));
  }
}

TEST_F(IrdaDownload, CheckFailuresReadNoMemory) {
  recsim::RecorderSpec spec;
  spec.modeFlags = 0;
  inRange(spec);
  // Mode flags of 0 fail the check after the header, so no page is asked for.
  EXPECT_NE(download("No Zidiravez mode detected."), 0);
  EXPECT_EQ(letters(), "hRh");
  expectEndedCleanly();
}

TEST_F(IrdaDownload, AHeaderWithoutPagesIsEmptyOrTheWholeMemory) {
  // The recorder counts only the page in progress, which the program takes off again.
  recsim::RecorderSpec spec;
  spec.fullPages = 0;
  spec.lastPageBytes = 0;
  // The fake clock stands at 10:20:30, so a start at 10:21:30 lies ahead and the recorder counts
  // as empty.
  spec.startTime = DateTimeToSeconds(10, 21, 30, 12, 3, 2026);  // a minute from now
  inRange(spec);
  EXPECT_NE(download("Zidiravez is empty"), 0);
  EXPECT_EQ(letters(), "hRh");
  expectEndedCleanly();

  spec.startTime = DateTimeToSeconds(10, 19, 30, 12, 3, 2026);  // a minute ago
  irda_.removeDevice(kRecorderDeviceId);
  inRange(spec);
  DebugLog.SetLevel(1);
  // With the start a minute in the past, an empty page count is read as the whole memory: 4096
  // pages by 't', then the last buffer by 'r', so 4097 pages in the image.
  ASSERT_EQ(download(), 0);
  const std::vector<int> pages = pagesAsked();
  ASSERT_EQ(pages.size(), 4096u);
  EXPECT_EQ(pages.front(), 1);
  EXPECT_EQ(pages.back(), 4096);
  EXPECT_EQ(letters().back(), 'r');
  EXPECT_EQ(RecorderHeader.PageCount, 4096);
  EXPECT_EQ(RecorderImage.size(), 4097u * kMemoryPageSize);
  EXPECT_EQ(ProgressWindow().ProgressBar1->maximum(), 4097);
}

TEST_F(IrdaDownload, PagesBeyondTheImageBufferAreRefused) {
  // After the page in progress is taken off: 6143 pages and the last buffer fill 3 MB.
  for (const std::uint16_t reported : {6145, 6144}) {
    irda_.removeDevice(kRecorderDeviceId);
    inRange();
    RecorderHeaderRecord h = recorder_.headerRecord();
    h.PageCount = reported;
    recorder_.setHeaderRecord(h);
    if (reported == 6145) {
      EXPECT_NE(download("The unit reports 6144 memory pages; at most 6143 fit in the download buffer."), 0);
      EXPECT_EQ(letters(), "hRh");
      expectEndedCleanly();
    } else {
      DebugLog.SetLevel(1);
      ASSERT_EQ(download(), 0);
      EXPECT_EQ(RecorderImage.size(), kIrdaImageBufferBytes);
    }
  }
}

TEST_F(IrdaDownload, AbortBetweenPagesEndsTheDownload) {
  inRange();
  pump_.onPump = [this] {
    // The abort button is clicked once the third page has been asked for, so the download stops
    // before a fourth 't' and ends with a warning.
    if (pagesAsked().size() == 3) ProgressWindow().Button1->click();
  };
  EXPECT_NE(download("Download Aborted"), 0);
  EXPECT_EQ(ui_.messages.back().kind, MessageKind::Warning);
  EXPECT_EQ(letters(), "hRhttt");
  expectEndedCleanly();
}

// A download for decoding keeps the image of the recording in use while it runs, to put it
// back: once, not once more inside the infrared download.
TEST_F(IrdaDownload, ADownloadForDecodingKeepsThePreviousImageOnce) {
  // 32 MiB of old image, large enough for a second copy to stand out in the heap peak.
  constexpr std::size_t kPrevious = 32u << 20;
  const auto downloadForDecoding = [] { return DownloadForDecoding([] { return IrdaDownloadUnit(IrdaLink); }); };
  for (const bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "aborted" : "completed");
    irda_.removeDevice(kRecorderDeviceId);
    inRange();
    RecorderImage.assign(kPrevious, 0xEE);
    const std::uint64_t before = test::HeapInUse();
    std::uint64_t most = before;
    // Tracks the peak heap use on every pump and, in the aborted round, clicks abort after the
    // third page.
    pump_.onPump = [&] {
      most = std::max(most, test::HeapInUse());
      if (abort && pagesAsked().size() == 3) ProgressWindow().Button1->click();
    };
    expectPrompt();
    if (abort) ui_.expectMessage("Download Aborted");
    EXPECT_EQ(downloadForDecoding() != 0, abort);
    // The callback captures locals of this iteration by reference, so it is dropped before they go
    // out of scope.
    pump_.onPump = nullptr;
    // Room for one copy, and half of one for the rest of the download; a second copy has none.
    EXPECT_LT(most - before, kPrevious + kPrevious / 2);
    // An aborted download leaves the earlier image in place, byte for byte.
    if (abort) EXPECT_EQ(RecorderImage, std::vector<std::uint8_t>(kPrevious, 0xEE));
    else EXPECT_TRUE(std::equal(recorder_.memory.begin(), recorder_.memory.end(), RecorderImage.begin()));
    // The abort flag is cleared so that it does not stop the next round.
    DownloadAbort = 0;
  }
}

TEST_F(IrdaDownload, NoRecorderEndsWithDownloadAborted) {
  // Cancelling the instruction means no recorder is ever reached. The download still reports
  // "Download Aborted" and touches nothing.
  expectPrompt(false);
  ui_.expectMessage("Download Aborted");
  EXPECT_NE(IrdaDownloadUnit(IrdaLink), 0);
  EXPECT_EQ(ui_.messages.back().kind, MessageKind::Confirmation);
  EXPECT_TRUE(untouched());
}

}  // namespace
}  // namespace lt
