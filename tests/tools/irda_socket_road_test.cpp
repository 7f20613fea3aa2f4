// The infrared road over real Unix-domain sockets: the simulated recorder served in the
// device folder on a thread, the program's socket-folder stack finding it there.
#include <thread>

#include "link/irda/irda_download.h"
#include "platform/irda/socket_folder_irda.h"
#include "tests/tools/irda_road.h"
#include "tools/recsim/irda_serve.h"
#include "tools/recsim/irda_socket_server.h"

namespace lt {
namespace {

// Runs the infrared road through a SocketFolderIrda over dir_/irda in place of the in-process
// stack, and puts the previous stack back when done.
class IrdaSocketRoad : public IrdaRoad {
protected:
  // folder_ is declared before previous_, so it is already constructed when its address is
  // installed. The base class has built dir_ before either.
  IrdaSocketRoad() : previous_(setIrdaStack(&folder_)) {}
  ~IrdaSocketRoad() override {
    // Closes the link through the folder stack that opened it, before the stack is swapped back
    // and before the base destructor closes it again.
    IrdaClose(IrdaLink);
    setIrdaStack(previous_);
  }
  std::string devices() const { return dir_.file("irda"); }

  // Watches the same irda subfolder that devices() names for the servers.
  SocketFolderIrda folder_{dir_.file("irda")};
  IrdaStack* previous_;
};

TEST_F(IrdaSocketRoad, DownloadsFromTheRecorderInTheFolder) {
  recsim::RecorderSpec spec;
  spec.fullPages = 12;
  recorder_ = recsim::GenerateRecorder(spec);
  recsim::IrdaFaults faults;
  // A Split fault on the replies to 't' requests, so those replies arrive in pieces while the
  // download must still succeed.
  faults.replies.push_back({recsim::IrdaReplyFault::Kind::Split, 't', 0, 100, 5, 300});
  recsim::IrdaSession session(recorder_, recsim::GenerateIrdaState(recorder_), faults);
  // Serves the session as a socket named recsim-1234567 inside the watched folder; ok() is checked
  // before start() so a bind failure shows its error.
  recsim::IrdaSocketServer server(session, devices(), "recsim-1234567");
  ASSERT_TRUE(server.ok()) << server.error();
  server.start();
  expectPrompt();
  const int result = IrdaDownloadUnit(IrdaLink);
  // Stopped before the session is read, so its letters are no longer changing on the server
  // thread.
  server.stop();
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session.letters(), "hRhttttttttttttr");
  // The image must begin with the recorder's memory. Its size is a whole 13 pages for 12 full
  // pages plus the page in progress.
  EXPECT_TRUE(std::equal(recorder_.memory.begin(), recorder_.memory.end(), RecorderImage.begin()));
  EXPECT_EQ(RecorderImage.size(), 13u * kMemoryPageSize);
}

TEST_F(IrdaSocketRoad, TheRecorderWithout9WireIsNotConnected) {
  recorder_ = recsim::GenerateRecorder({});
  recsim::IrdaFaults faults;
  // The recorder lacks the nine-wire feature, so the program's open must fail with 1 before the
  // server accepts any connection.
  faults.noNineWire = true;
  // An empty IrDA state is enough because no conversation is expected.
  recsim::IrdaSession session(recorder_, {}, faults);
  recsim::IrdaSocketServer server(session, devices(), "recsim");
  server.start();
  EXPECT_EQ(IrdaOpen(IrdaLink), 1);
  server.stop();
  EXPECT_EQ(session.connectionsAccepted(), 0);
}

TEST_F(IrdaSocketRoad, TheProgramServesUntilOneDownloadHasEnded) {
  recsim::Recorder served = recsim::GenerateRecorder({});
  recsim::IrdaOptions options;
  options.folder = devices();
  int exitCode = -1;
  // exitCode is captured by reference and read only after join().
  std::thread program([&] { exitCode = recsim::ServeIrda(served, options, true, [] { return true; }); });
  // The socket appears once the program serves.
  std::vector<IrdaDeviceInfo> found;
  // Polls with a fresh socket on each look until the served device shows up or the looks run out.
  for (int look = 0; look < 1'000'000 && found.empty(); ++look) folder_.createSocket()->enumerateDevices(5, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "recsim-1234567");
  expectPrompt();
  // The program side of the single download that lets ServeIrda return.
  EXPECT_EQ(IrdaDownloadUnit(IrdaLink), 0);
  // Joined before exitCode and served are read.
  program.join();
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(std::equal(served.memory.begin(), served.memory.end(), RecorderImage.begin()));
}

// Each reply fault text (hangup, late, split) appends one entry to replies. no9wire and refuse:N
// set their own fields.
TEST(RecsimIrdaFaults, OptionTexts) {
  recsim::IrdaFaults faults;
  std::string error;
  ASSERT_TRUE(recsim::ParseIrdaFault("no9wire", faults, error));
  ASSERT_TRUE(recsim::ParseIrdaFault("refuse:3", faults, error));
  ASSERT_TRUE(recsim::ParseIrdaFault("hangup:t:2", faults, error));
  ASSERT_TRUE(recsim::ParseIrdaFault("late:*:0:2:4500", faults, error));
  ASSERT_TRUE(recsim::ParseIrdaFault("split:h:0:1:200:64", faults, error));
  EXPECT_TRUE(faults.noNineWire);
  EXPECT_EQ(faults.refusedConnections, 3);
  ASSERT_EQ(faults.replies.size(), 3u);
  EXPECT_EQ(faults.replies[0].kind, recsim::IrdaReplyFault::Kind::HangUp);
  EXPECT_EQ(faults.replies[0].letter, 't');
  EXPECT_EQ(faults.replies[0].skip, 2);
  // A '*' letter is stored as 0.
  EXPECT_EQ(faults.replies[1].letter, 0);
  EXPECT_EQ(faults.replies[1].count, 2);
  EXPECT_EQ(faults.replies[1].delayMs, 4500u);
  EXPECT_EQ(faults.replies[2].bytes, 64u);
  // Each malformed text must fail and fill error.
  for (const char* bad : {"", "late", "late:tt", "slow:t", "late:t:x", "refuse:", "short:t:1:2:3:4:5"}) {
    EXPECT_FALSE(recsim::ParseIrdaFault(bad, faults, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // Rejected texts must append nothing, so the three earlier entries remain.
  EXPECT_EQ(faults.replies.size(), 3u);
}

}  // namespace
}  // namespace lt
