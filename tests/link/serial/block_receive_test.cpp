// Receiving one frame, with frames built here byte by byte rather than by the simulator,
// so that the frame layout and its sum are not checked against the simulator's own idea of them.
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "link/operation_progress.h"
#include "link/serial/block_receive.h"
#include "link/serial/comm_ports.h"
#include "link/serial/sio.h"
#include "support/fake_time.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

constexpr std::uint8_t kSohByte = 0x01, kNakByte = 0x15;

// A frame after its leading byte: two sequence bytes, the block, and the 8-bit sum of the
// leading byte (counted as 1), the sequence bytes and the block.
std::vector<std::uint8_t> FrameTail(std::size_t size, std::uint8_t fill, bool spoilSum = false) {
  std::vector<std::uint8_t> bytes = {0x07, 0xF8};
  for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(fill + i * 3));
  const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 1u);
  bytes.push_back(static_cast<std::uint8_t>(sum + (spoilSum ? 1 : 0)));
  return bytes;
}

// The same frame as the unit sends it again after a NAK, with its leading SOH.
std::vector<std::uint8_t> WithLead(const std::vector<std::uint8_t>& tail) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(tail.size() + 1);
  bytes.push_back(kSohByte);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

std::vector<std::uint8_t> Block(const std::vector<std::uint8_t>& tail) {
  return std::vector<std::uint8_t>(tail.begin() + 2, tail.end() - 1);
}

class BlockReceive : public ::testing::Test {
protected:
  BlockReceive() {
    ActiveCommPort = 1;
    DownloadAbort = 0;
    EXPECT_EQ(SioReset(1, 2048, 1024), 0);
    start_ = clock_.monotonicMs();
  }
  ~BlockReceive() override { SioDone(1); }

  std::uint64_t elapsed() { return clock_.monotonicMs() - start_; }

  test::FakeClock clock_;
  test::FakePump pump_{&clock_, 1};
  test::FakeSerialLine line_;
  std::uint64_t start_ = 0;
};

TEST_F(BlockReceive, AGoodFrameIsTakenWithoutAWordAndTheHeaderWaitsAfterItsSum) {
  struct Case {
    std::size_t size;
    int (*receive)(std::uint8_t*);
    std::uint64_t minMs;  // 10 before, 35 after the header's sum, 5 at the end
  };
  for (const Case& c : {Case{512, ReceiveDataBlock, 15}, Case{128, ReceiveHeaderBlock, 50}}) {
    const auto tail = FrameTail(c.size, 0xF0);
    line_.arriveNow(tail);
    std::vector<std::uint8_t> dest(c.size);
    start_ = clock_.monotonicMs();
    EXPECT_EQ(c.receive(dest.data()), 0) << c.size;
    EXPECT_EQ(dest, Block(tail)) << c.size;
    EXPECT_TRUE(line_.sent.empty()) << c.size;
    EXPECT_GE(elapsed(), c.minMs) << c.size;
    EXPECT_LT(elapsed(), c.minMs + 10) << c.size;
  }
}

TEST_F(BlockReceive, ABadSumIsAnsweredWithNakAfterTheLineIsQuietAndTheFrameTakenAgain) {
  line_.arriveNow(FrameTail(512, 0x10, true));
  line_.arriveAt(start_ + 60, {0x99, 0x98});  // noise right after it is flushed away
  const auto good = FrameTail(512, 0x20);
  line_.arriveAt(start_ + 400, WithLead(good));
  std::vector<std::uint8_t> dest(512);
  EXPECT_EQ(ReceiveDataBlock(dest.data()), 0);
  EXPECT_EQ(dest, Block(good));
  EXPECT_EQ(line_.sent, std::vector<std::uint8_t>{kNakByte});
}

TEST_F(BlockReceive, EachNakAnsweredByAnotherByteThanSohIsRepeated) {
  line_.arriveNow(FrameTail(512, 0x10, true));
  // Answers to the NAKs: two stray bytes, then the frame.
  line_.arriveAt(start_ + 400, {0x55});
  line_.arriveAt(start_ + 1000, {0x04});
  const auto good = FrameTail(512, 0x30);
  line_.arriveAt(start_ + 1500, WithLead(good));
  std::vector<std::uint8_t> dest(512);
  EXPECT_EQ(ReceiveDataBlock(dest.data()), 0);
  EXPECT_EQ(dest, Block(good));
  EXPECT_EQ(line_.sent, std::vector<std::uint8_t>(3, kNakByte));
}

TEST_F(BlockReceive, ATimeOutFailsTheBlock) {
  struct Case {
    const char* name;
    std::size_t sent;             // bytes of the frame tail that arrive
    std::vector<std::uint8_t> naks;  // what the program sends before it gives up
  };
  // Inside the block: at once. On the sequence or sum bytes: one NAK, then no SOH.
  for (const Case& c : {Case{"inside the block", 200, {}}, Case{"sequence bytes", 1, {kNakByte}},
                        Case{"sum byte", 514, {kNakByte}}}) {
    line_.sent.clear();
    const auto tail = FrameTail(512, 0x40);
    line_.arriveNow(std::vector<std::uint8_t>(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(c.sent)));
    std::vector<std::uint8_t> dest(512);
    EXPECT_EQ(ReceiveDataBlock(dest.data()), -1) << c.name;
    EXPECT_EQ(line_.sent, c.naks) << c.name;
  }
}

}  // namespace
}  // namespace lt
