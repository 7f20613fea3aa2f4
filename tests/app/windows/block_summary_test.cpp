#include "app/windows/block_summary_window.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "recordings/sleep/sleep_blocks.h"

namespace lt {
namespace {

class BlockSummaryTest : public test::AppTest {
protected:
  BlockSummaryTest() {
    MakeRecording({{"ZCM", 8, {1}}});
    SleepBlocks = BlockState{};
  }
  ~BlockSummaryTest() override {
    SleepBlocks = BlockState{};
    BlockSummary().close();
  }

  static void AddBlock(std::uint32_t inBed, std::uint32_t start, std::uint32_t end, std::uint32_t outOfBed,
                       std::uint32_t awakenings, std::uint32_t duration) {
    const std::size_t k = SleepBlocks.blocks++;
    SleepBlocks.inBed[k] = inBed;
    SleepBlocks.sleepStart[k] = start;
    SleepBlocks.sleepEnd[k] = end;
    SleepBlocks.outOfBed[k] = outOfBed;
    SleepBlocks.awakenings[k] = awakenings;
    SleepBlocks.sleepDuration[k] = duration;
  }

  static std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 8; ++column) cells.push_back(BlockSummary().Cell(column, row).toStdString());
    return cells;
  }

  std::string History() const { return test::ReadFileBytes(File(kSleepHistoryFileName)); }
  static constexpr const char* kHistoryTitle = "Sleep Start    SleepEnd     Duration      Steps\n";
};

TEST_F(BlockSummaryTest, NoBlockLeavesOnlyTheTitles) {
  services_.ShowBlockSummary();
  EXPECT_TRUE(BlockSummary().isVisible());
  EXPECT_FALSE(BlockSummary().isModal());
  EXPECT_EQ(BlockSummary().windowTitle(), "BlockSummary");
  EXPECT_EQ(Row(0), (std::vector<std::string>{"Block", "In Bed", "Sleep Start", "Sleep End", "Out of Bed",
                                              "Number of Awakenings", "Sleep Duration", "Awake Time"}));
  EXPECT_EQ(Row(1), std::vector<std::string>(8, ""));
  EXPECT_EQ(History(), kHistoryTitle);
}

TEST_F(BlockSummaryTest, EachBlockIsARowAndALine) {
  AddBlock(90, 100, 600, 610, 3, 450);
  AddBlock(1500, 1510, 1520, 1530, 12, 5);
  BlockSummary().Show();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "03/07/24 10:35:00", "03/07/24 10:45:00", "03/07/24 19:05:00",
                                              "03/07/24 19:15:00", "03 ", "07:30  ", "00:50  "}));
  EXPECT_EQ(Row(2)[5], "12 ");
  EXPECT_EQ(Row(2)[6], "00:05  ");
  EXPECT_EQ(Row(2)[7], "00:05  ");
  EXPECT_EQ(History(), std::string(kHistoryTitle) +
                           "03/07/24 10:35:0003/07/24 10:45:0003/07/24 19:05:0003/07/24 19:15:0003 07:30  00:50  \n"
                           "03/08/24 10:05:0003/08/24 10:15:0003/08/24 10:25:0003/08/24 10:35:0012 00:05  00:05  \n");
}

TEST_F(BlockSummaryTest, AwakeTimeIsWorkedOutOnSixteenBits) {
  AddBlock(0, 65530, 65536 + 20, 65556, 0, 10);  // sleep end past 65535: 20 - 65530 - 10 wraps to 16
  BlockSummary().Show();
  EXPECT_EQ(Row(1)[7], "00:16  ");
}

TEST_F(BlockSummaryTest, AShorterSummaryKeepsNothingOfALongerOne) {
  for (int i = 0; i < 40; ++i) AddBlock(i * 10, i * 10 + 1, i * 10 + 5, i * 10 + 6, 0, 4);
  BlockSummary().Show();
  EXPECT_EQ(Row(40)[0], "40");
  SleepBlocks = BlockState{};
  AddBlock(0, 1, 5, 6, 0, 4);
  BlockSummary().Show();
  EXPECT_EQ(Row(1)[0], "1");
  EXPECT_EQ(Row(2)[0], "");
  EXPECT_EQ(Row(40)[0], "");
}

}  // namespace
}  // namespace lt
