/*
 * Runs the serial wait helpers on port 2 over a fake line and a fake clock, so each test measures
 * in simulated milliseconds how long a wait takes and what it leaves in the receive queue. The
 * fixture makes port 2 the active port and clears DownloadAbort before and after each test,
 * because the waits act on that port and the abort flag changes how GetByteTimeout returns.
 */
#include <vector>

#include <gtest/gtest.h>

#include "link/operation_progress.h"
#include "link/serial/serial_waits.h"
#include "link/serial/sio.h"
#include "support/fake_time.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

class SerialWaits : public ::testing::Test {
protected:
  SerialWaits() {
    ActiveCommPort = 2;
    DownloadAbort = 0;
    EXPECT_EQ(SioReset(2, 2048, 1024), 0);
  }
  ~SerialWaits() override {
    SioDone(2);
    DownloadAbort = 0;
  }

  std::uint64_t elapsedSince(std::uint64_t start) { return clock_.monotonicMs() - start; }

  test::FakeClock clock_;
  test::FakePump pump_{&clock_, 1};
  test::FakeSerialLine line_;
};

TEST_F(SerialWaits, DelayMsPumpsForTheWholeTimeEvenAcrossTheCounterWrap) {
  // The second start is 7 ms below 2^32, so a 32-bit millisecond count wraps during the 35 ms
  // wait. The wait must still last 35 to 37 ms and keep pumping the whole time.
  for (std::uint64_t start : {std::uint64_t{1'000'000}, (std::uint64_t{1} << 32) - 7}) {
    clock_.advance(start - clock_.monotonicMs());
    const std::uint64_t pumpsBefore = pump_.pumps;
    DelayMs(35);
    const std::uint64_t took = elapsedSince(start);
    EXPECT_GE(took, 35u) << start;
    EXPECT_LE(took, 37u) << start;
    EXPECT_GE(pump_.pumps - pumpsBefore, 10u);
  }
}

TEST_F(SerialWaits, DelayMsFromCountsWhatWasDoneSinceItsStart) {
  struct Case {
    std::uint64_t doneMs;  // time spent since the start before the wait
    std::uint64_t minMs, maxMs;
  };
  // DelayMsFrom waits only what remains of 35 ms after its start: 20 ms already spent leaves 15
  // ms, and 50 ms leaves nothing.
  for (const Case& c : {Case{0, 35, 37}, Case{20, 15, 17}, Case{50, 0, 1}}) {
    const std::uint64_t start = WaitClockUs();
    clock_.advance(c.doneMs);
    const std::uint64_t before = clock_.monotonicMs();
    DelayMsFrom(start, 35);
    EXPECT_GE(elapsedSince(before), c.minMs) << c.doneMs;
    EXPECT_LE(elapsedSince(before), c.maxMs) << c.doneMs;
  }
}

TEST_F(SerialWaits, GetByteTimeoutReturnsAByteWhenItComes) {
  // Within a millisecond of its arrival, not at the end of a 10 ms poll: a block whose
  // last bytes come just after the wait at its start is not held up a whole poll.
  for (std::uint64_t after : {0, 3, 253}) {
    const std::uint64_t start = clock_.monotonicMs();
    line_.arriveAt(start + after, {0xA5});
    bool timedOut = true;
    EXPECT_EQ(GetByteTimeout(timedOut), 0xA5) << after;
    EXPECT_FALSE(timedOut) << after;
    EXPECT_GE(elapsedSince(start), after);
    EXPECT_LE(elapsedSince(start), after + 2) << after;
  }
}

// With no byte, the call returns 0 and sets timedOut after between 1000 and 1500 ms.
TEST_F(SerialWaits, GetByteTimeoutGivesUpAfterAHundredRounds) {
  const std::uint64_t start = clock_.monotonicMs();
  bool timedOut = false;
  EXPECT_EQ(GetByteTimeout(timedOut), 0);
  EXPECT_TRUE(timedOut);
  EXPECT_GE(elapsedSince(start), 1000u);
  EXPECT_LT(elapsedSince(start), 1500u);
}

// An abort skips the waiting and returns 0 with timedOut false, so the caller can tell an abort
// from a timeout.
TEST_F(SerialWaits, GetByteTimeoutReturnsAtOnceWhileAbortIsSet) {
  DownloadAbort = 1;
  const std::uint64_t start = clock_.monotonicMs();
  bool timedOut = true;
  EXPECT_EQ(GetByteTimeout(timedOut), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_LE(elapsedSince(start), 1u);
  // A byte that is there is still taken.
  line_.arriveNow({0x42});
  EXPECT_EQ(GetByteTimeout(timedOut), 0x42);
}

TEST_F(SerialWaits, WaitForByteFindsTheAwaitedByteAmongOthers) {
  const std::uint64_t start = clock_.monotonicMs();
  // The byte that is waited for comes third. At one byte per 50 ms poll starting from 400 ms, it
  // is found by about 500 ms.
  line_.arriveAt(start + 400, {'x', 'y', 'I'});
  EXPECT_EQ(WaitForByte('I'), 0);
  // One byte is read per 50 ms poll: three polls from 400 ms on.
  EXPECT_GE(elapsedSince(start), 500u);
  EXPECT_LT(elapsedSince(start), 560u);
}

// Each empty 50 ms poll counts one and each wrong byte counts two. With 60 stray bytes, 50 of them
// use up the 100 counts in 50 polls, about 2500 ms, and 10 stay queued.
TEST_F(SerialWaits, WaitForByteGivesUpAfterAHundredCountsAndStrayBytesCountTwice) {
  std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(WaitForByte('I'), -1);
  EXPECT_GE(elapsedSince(start), 5000u);
  EXPECT_LT(elapsedSince(start), 5500u);

  start = clock_.monotonicMs();
  line_.arriveNow(std::vector<std::uint8_t>(60, 'x'));
  EXPECT_EQ(WaitForByte('I'), -1);
  EXPECT_GE(elapsedSince(start), 2500u);
  EXPECT_LT(elapsedSince(start), 2800u);
  EXPECT_EQ(SioRxQue(2), 10);
}

// The flush keeps reading while bytes follow closely. The byte 105 ms later is dropped too, but
// the one at 500 ms comes after the flush has returned and stays readable.
TEST_F(SerialWaits, FlushReceiveDropsWhatIsWaitingAndWhatFollowsClosely) {
  const std::uint64_t start = clock_.monotonicMs();
  line_.arriveNow({1, 2, 3});
  line_.arriveAt(start + 105, {4});
  line_.arriveAt(start + 500, {5});
  EXPECT_EQ(FlushReceive(), kSioNoData);
  EXPECT_EQ(SioRxQue(2), 0);
  EXPECT_LT(elapsedSince(start), 200u);
  EXPECT_TRUE(RxReady() == false);
  clock_.advance(500);
  EXPECT_TRUE(RxReady());
  EXPECT_EQ(SioGetc(2), 5);
}

}  // namespace
}  // namespace lt
