// The test jig's port and sample block, with the jig's bytes written out here.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/jig/factory_jig.h"
#include "link/serial/sio.h"
#include "recordings/app_settings.h"
#include "support/fake_time.h"
#include "support/scripted_ui.h"
#include "tests/link/fake_serial_line.h"

namespace lt {
namespace {

class FactoryJigPort : public ::testing::Test {
protected:
  FactoryJigPort() { JigCommPort = 5; }
  ~FactoryJigPort() override {
    SioDone(5);
    JigCommPort = 0;
  }

  // The block as a jig sends it after "CQ": 'D', 64 x (X, Y, Z) high byte first, "CO".
  static std::vector<std::uint8_t> SampleBlock(std::size_t samples = kJigSampleCount) {
    std::vector<std::uint8_t> bytes = {'D'};
    for (std::size_t i = 0; i < samples; ++i)
      for (int axis = 0; axis < 3; ++axis) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(axis + 1), static_cast<std::uint8_t>(i + 2)});
    if (samples == kJigSampleCount) bytes.insert(bytes.end(), {'C', 'O'});
    return bytes;
  }

  test::FakeClock clock_;
  test::FakePump pump_{&clock_, 1};
  test::ScriptedUi ui_;
  test::FakeSerialLine line_;
};

TEST_F(FactoryJigPort, TheJigsOwnPortOpensAt38400WithTheLinesRaised) {
  ASSERT_EQ(JigOpen(), 0);
  EXPECT_EQ(line_.openedPaths, std::vector<std::string>{SioDevicePath(5)});
  EXPECT_EQ(line_.configured.back().baudRate, 38400u);
  EXPECT_TRUE(line_.dtr && line_.rts);
  JigSend("&V\r");
  EXPECT_EQ(line_.sent, (std::vector<std::uint8_t>{'&', 'V', '\r'}));
  JigClose();
  EXPECT_FALSE(line_.isOpen || line_.dtr || line_.rts);

  line_.openError = 16;  // EBUSY
  ui_.expectMessage("Could Not Open Serial Port");
  EXPECT_FALSE(JigOpenOrWarn());
}

TEST_F(FactoryJigPort, EachCharacterIsFollowedByAPauseWithoutPumping) {
  ASSERT_EQ(JigOpen(), 0);
  const std::uint64_t start = clock_.monotonicMs();
  JigSend("&L1\r");
  EXPECT_EQ(clock_.monotonicMs() - start, 400u);
  EXPECT_EQ(pump_.pumps, 0u);
}

TEST_F(FactoryJigPort, TheReplyKeepsWhatFitsAndComparesThreeCharacters) {
  ASSERT_EQ(JigOpen(), 0);
  line_.arriveNow({'&', 'L', '1', '\r'});
  JigReadAll();
  EXPECT_TRUE(JigReplyBegins("&L1"));
  EXPECT_FALSE(JigReplyBegins("&L0"));

  line_.arriveNow({'&', 'L'});
  JigReadAll();
  EXPECT_FALSE(JigReplyBegins("&L1"));
  EXPECT_EQ(JigReply[2], 0);  // nothing of the earlier reply is left

  line_.arriveNow(std::vector<std::uint8_t>(300, 'x'));
  JigReadAll();
  EXPECT_EQ(JigReply.back(), 'x');
  EXPECT_EQ(SioRxQue(5), 0);  // the rest was read and dropped

  JigReadAll();
  EXPECT_EQ(JigReply[0], 0);  // nothing came
}

TEST_F(FactoryJigPort, TheSampleBlockIsReadHighByteFirst) {
  ASSERT_EQ(JigOpen(), 0);
  line_.arriveNow(SampleBlock());
  EXPECT_EQ(JigReadSamples(), 0);
  EXPECT_EQ(JigSamples.X[0], 258);  // bytes 0x01, 0x02
  EXPECT_EQ(JigSamples.Y[0], 0x0202);
  EXPECT_EQ(JigSamples.Z[63], 0x0341);
  EXPECT_EQ(pump_.pumps, 0u);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FactoryJigPort, AMissingOrShortBlockIsAMissingResponse) {
  ASSERT_EQ(JigOpen(), 0);
  JigSamples = {};
  JigSamples.X[0] = 7;
  ui_.expectMessage("Missing Response").expectMessage("Missing Response");

  const std::uint64_t start = clock_.monotonicMs();
  EXPECT_EQ(JigReadSamples(), -1);  // no 'D'
  EXPECT_EQ(clock_.monotonicMs() - start, 5000u);  // 100 polls of 50 ms

  line_.arriveNow(SampleBlock(10));
  EXPECT_EQ(JigReadSamples(), -1);
  EXPECT_EQ(JigSamples.X[0], 7);  // a block that did not come whole is not kept
  EXPECT_EQ(ui_.messages[0].caption, "Response Timeout");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Plain);
}

}  // namespace
}  // namespace lt
