// Application areas count in what a recording takes: a data file whose areas and channels would
// not fit the recording budget is refused before its areas are read, in the words of every
// road, and one that fits holds them within the budget beside what an open keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "recordings/data_manager.h"
#include "recordings/kvx/kvx_layout.h"
#include "recordings/kvx/kvx_library.h"
#include "support/resource_use.h"

namespace lt {
namespace {

constexpr int kBudgetMiB = 32;
constexpr std::uint32_t kEpochs = 10;

class ApplicationAreaBudget : public BudgetedDataFiles {
protected:
  ApplicationAreaBudget() { SetBudgetMiB(kBudgetMiB); }

  // A file of one channel of kEpochs zero epochs and areas of a MiB each, numbered from 2.
  std::string FileOfAreas(const std::string& name, int areas) {
    KvxHeadersPart part = test::ZeroChannels(1, kEpochs, false);
    for (int number = 2; number < 2 + areas; ++number)
      part.areas.push_back({number, std::vector<std::uint8_t>(kMiB, 0xA5)});
    const std::string file = dir.file(name);
    test::WriteZeroDataFile(file, part);
    return file;
  }
};

// 40 areas of a MiB beside ten epochs: refused in the figures of every road, and the recording
// in memory stays as it was, holding nothing of the file.
TEST_F(ApplicationAreaBudget, AFileWhoseAreasExceedTheBudgetIsRefusedBeforeTheyAreRead) {
  const std::string many = FileOfAreas("many.kvx", 40);
  test::FillSampleRecording(*dm, 50);
  const auto before = std::make_unique<CKVXDataManager>(*dm);
  const std::uint64_t heapBefore = test::HeapInUse();
  test::ScriptedUi script;
  script.expectMessage(
      "This data file would open to 1 channel of up to 10 epochs and 40 MiB of application areas, a recording of 41 "
      "MiB; at most 32 MiB are allowed "
      "(Memory/RecordingMiB). Nothing was opened.");
  EXPECT_EQ(dm->OpenDataFile(many), kKvxBufferRequestFailed);
  EXPECT_TRUE(script.scriptDone());
  test::ExpectSameRecording(*before, *dm);
  EXPECT_EQ(dm->appAreaCount, before->appAreaCount);
  EXPECT_EQ(kvxclose(), kKvxNotOpen) << "the library was left open";
  const std::uint64_t heapAfter = test::HeapInUse();
  EXPECT_LE(heapAfter - std::min(heapAfter, heapBefore), kMiB) << (heapAfter - heapBefore) / kMiB << " MiB held";
}

// A file of 24 areas of a MiB opened after one of 26 MiB of channels: the areas are held, and
// of the channels' arrays only what the budget leaves beside them is kept (8 MiB, not all 26).
TEST_F(ApplicationAreaBudget, AreasThatFitAreHeldWithinTheBudgetBesideWhatIsKept) {
  const std::string channels = dir.file("channels.kvx");
  test::WriteZeroDataFile(channels, test::ZeroChannels(kMaxChannels, 209'715, false));  // 26 MiB
  const std::string areas = FileOfAreas("areas.kvx", 24);
  const std::uint64_t before = test::HeapInUse();
  test::ScriptedUi script;
  ASSERT_EQ(dm->OpenDataFile(channels), 0);
  ASSERT_EQ(dm->OpenDataFile(areas), 0);
  EXPECT_EQ(dm->appAreaCount, 24);
  EXPECT_EQ(dm->appAreas[23].data, std::vector<std::uint8_t>(kMiB, 0xA5));
  EXPECT_LE(dm->spareArrays.Bytes(), (kBudgetMiB - 24) * kMiB);
  const std::uint64_t after = test::HeapInUse();
  EXPECT_LE(after - std::min(after, before), (kBudgetMiB + 1) * kMiB) << (after - before) / kMiB << " MiB held";
}

}  // namespace
}  // namespace lt
