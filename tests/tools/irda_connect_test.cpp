// Reaching a recorder with the prompts: the instruction, the attempts 2 s apart, Cancel,
// and Retry or Abort after 31 failures.
#include <QProgressBar>

#include <algorithm>

#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect.h"
#include "tests/tools/irda_road.h"

namespace lt {
namespace {

class IrdaConnect : public IrdaRoad {
protected:
  IrdaConnect() {
    // The bar as the loop leaves it for each attempt.
    pump_.onPump = [this] {
      if (AutoConnect().isVisible()) lastBar_ = AutoConnect().ProgressBar1->value();
      if (onPump_) onPump_();
    };
  }
  // Sockets made: one per attempt, one more for the fresh link after a successful one.
  int attempts() const { return irda_.socketsCreated(); }

  int lastBar_ = -1;
  std::function<void()> onPump_;
};

TEST_F(IrdaConnect, TheFirstAttemptLeavesAFreshLinkOpen) {
  recsim::RecorderSpec spec;
  spec.serialNumber = 4242;
  inRange(spec);
  expectPrompt();
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  EXPECT_GE(clock_.monotonicMs() - start, kIrdaConnectPauseMs);
  EXPECT_LT(clock_.monotonicMs() - start, kIrdaConnectPauseMs + 100);
  EXPECT_TRUE(IrdaLink.Socket);
  EXPECT_EQ(session_->connectionsAccepted(), 2);  // the header read, then the fresh link
  EXPECT_TRUE(session_->connected());
  EXPECT_EQ(letters(), "h");
  EXPECT_EQ(CheckHeader.SerialNumber, 4242u);
  EXPECT_FALSE(AutoConnect().isVisible());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(IrdaConnect, RetriesTwoSecondsApartUntilTheRecorderAnswers) {
  inRange({}, {false, 3, {}});  // the first three connections are refused
  expectPrompt();
  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  EXPECT_EQ(session_->connectionsRefused(), 3);
  EXPECT_EQ(lastBar_, 3);
  EXPECT_GE(clock_.monotonicMs() - start, 4 * kIrdaConnectPauseMs);
  EXPECT_LT(clock_.monotonicMs() - start, 4 * kIrdaConnectPauseMs + 100);
}

TEST_F(IrdaConnect, TheMicroModelHasItsOwnInstruction) {
  RecorderModel = 1;
  inRange();
  expectPrompt();
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  EXPECT_EQ(ui_.modals, std::vector<std::string>{"TAutoMicro"});
}

TEST_F(IrdaConnect, CancellingTheInstructionTriesNothing) {
  inRange();
  expectPrompt(false);
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 1);
  EXPECT_EQ(attempts(), 0);
  EXPECT_NE(log().find(" Level 1: Download Aborted\n"), std::string::npos);
}

TEST_F(IrdaConnect, CancelDuringTheThirdAttemptEndsBeforeTheNext) {
  expectPrompt();  // nobody in range
  onPump_ = [this] {
    if (attempts() == 3) AutoConnect().CancelBtn->click();
  };
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 1);
  EXPECT_EQ(attempts(), 3);
  EXPECT_FALSE(AutoConnect().isVisible());
  EXPECT_FALSE(IrdaLink.Socket);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(IrdaConnect, After31FailuresRetryBringsTheInstructionBack) {
  expectPrompt();
  const std::uint64_t start = clock_.monotonicMs();
  std::uint64_t failedAt = 0;
  ui_.expectModal("TRetryAbort", [&](QDialog&) {
    failedAt = clock_.monotonicMs();
    EXPECT_EQ(attempts(), 31);
    EXPECT_EQ(lastBar_, 30);
    EXPECT_FALSE(AutoConnect().isVisible());
    RetryAbort().RetryBtn->click();
    return mrRetry;
  });
  ui_.expectModal("THostModeML", [this](QDialog&) {
    inRange();  // the user has found the recorder meanwhile
    HostModeML().OKBtn->click();
    return mrOk;
  });
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  EXPECT_EQ(attempts(), 33);  // and the fresh link
  // 31 attempts about 2 s apart.
  EXPECT_GE(failedAt - start, 31 * kIrdaConnectPauseMs);
  EXPECT_LT(failedAt - start, 31 * kIrdaConnectPauseMs + 1000);
}

TEST_F(IrdaConnect, After31FailuresAbortGivesUp) {
  recsim::IrdaFaults threeWire;
  threeWire.noNineWire = true;
  inRange({}, threeWire);
  expectPrompt();
  ui_.expectModal("TRetryAbort", [](QDialog&) {
    RetryAbort().AbortBtn->click();
    return mrAbort;
  });
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 1);
  EXPECT_EQ(attempts(), 31);
  EXPECT_FALSE(IrdaLink.Socket);
}

TEST_F(IrdaConnect, AFreshLinkThatCannotBeMadeIsAFailedAttempt) {
  // The system refuses the fresh link after the first header read.
  inRange();
  expectPrompt();
  onPump_ = [this] { irda_.failCall(InProcessIrda::Call::Connect, attempts() == 1); };
  EXPECT_EQ(IrdaConnectWithRetry(IrdaLink), 0);
  EXPECT_TRUE(IrdaLink.Socket);
  EXPECT_EQ(session_->connectionsAccepted(), 3);
  EXPECT_EQ(letters(), "hh");
}

}  // namespace
}  // namespace lt
