// An open that runs out of memory half way leaves the program as it was: the data-file
// library closed, no working file, the recording in memory unchanged, and the next open and
// save work. And an open at the budget's edge holds nothing as large as the file's values beside
// the arrays they fill, measured in a child process (the exact peaks are data_files_bench's).

#include <memory>
#include <string>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"
#include "platform/local_settings.h"
#include "recordings/recording_budget.h"
#include "support/resource_use.h"

namespace lt {
namespace {

class DataFileMemoryFailure : public DataFiles {};

// The open's own large allocations are the channels' arrays, and a sanitized build ends the
// process when one of those cannot be had; so memory runs out where the open, with the arrays
// of three channels made and the library open, reports the fourth channel's damaged values.
TEST_F(DataFileMemoryFailure, IsFollowedByAnOpenAndASaveOfAnotherFile) {
  const std::string damaged = dir.file("damaged.kvx");
  {
    auto other = std::make_unique<CKVXDataManager>();
    test::FillSampleRecording(*other, 20'000);
    test::ScriptedUi script;
    ASSERT_EQ(other->SaveDataFile(damaged), 0);
  }
  test::AlterStoredFile(damaged, [](KvxHeadersPart& headers, std::vector<std::uint8_t>& data) {
    data[headers.channels[3].dataOffset + 100] ^= 1;
  });
  test::FillSampleRecording(*dm, 200);
  {
    test::ScriptedUi script;
    ASSERT_EQ(dm->SaveDataFile(path), 0);
  }
  test::FillSampleRecording(*dm, 50);
  const auto before = std::make_unique<CKVXDataManager>(*dm);

  {
    test::OutOfMemoryUi oom;
    EXPECT_THROW(dm->OpenDataFile(damaged), std::bad_alloc);
    EXPECT_TRUE(oom.thrown);
  }
  EXPECT_EQ(kvxclose(), kKvxNotOpen) << "the library was left open";
  EXPECT_TRUE(WorkingFilesGone());
  test::ExpectSameRecording(*before, *dm);

  test::ScriptedUi script;
  EXPECT_EQ(dm->OpenDataFile(path), 0);
  EXPECT_EQ(dm->channels[0].header.epochCount, 200u);
  script.expectMessage("File Exists... Overwrite?", mrYes);
  EXPECT_EQ(dm->SaveDataFile(path), 0);
}

// The file's arrays fill a budget of 130 MiB to the last epoch (26 channels of 2^20 epochs); the
// open inflates the data part into them as it streams and holds nothing as large beside them.
// Held whole beside the arrays, the data part would double the peak (about 300 MiB in a
// sanitized build, where the shadow adds an eighth; 155 MiB when right). The bound lies between
// the two, at the budget and a half and 16 MiB, tens of MiB from either: what machines,
// allocators, sanitizers and kernels add to the right figure stays far below it.
TEST_F(DataFileMemoryFailure, AFileAtTheBudgetsEdgeOpensWithinTheBudgetAndAMargin) {
  constexpr std::uint32_t kEpochs = 1u << 20;
  constexpr std::uint64_t kBudgetMiB = kMaxChannels * kEpochs * kRecordingBytesPerEpoch / kMiB;
  static_assert(kBudgetMiB * kMiB == kMaxChannels * kEpochs * kRecordingBytesPerEpoch);
  constexpr std::uint64_t kBoundMiB = kBudgetMiB + kBudgetMiB / 2 + 16;
  SetLocalSettingsFolder(dir.path().string());
  SetLocalSetting(kRecordingBudgetKey, std::to_string(kBudgetMiB));
  const std::string edge = dir.file("edge.kvx");
  test::WriteZeroDataFile(edge, test::ZeroChannels(kMaxChannels, kEpochs, false));

  const test::MeasuredInChild measured = test::MeasureInChild([&] {
    auto fresh = std::make_unique<CKVXDataManager>();
    test::ScriptedUi script;
    script.allowAnyMessage();
    return fresh->OpenDataFile(edge);
  });
  ASSERT_TRUE(measured.ran) << "the child ended otherwise";
  EXPECT_EQ(measured.result, 0) << "the file at the budget's edge was not opened";
  if (!measured.peakMeasured) GTEST_SKIP() << "The kernel keeps no resettable peak here: memory not measured";
  EXPECT_LT(measured.peakGrowthBytes, kBoundMiB * kMiB)
      << "peak " << measured.peakGrowthBytes / kMiB << " MiB above the memory in use before the open";
}

}  // namespace
}  // namespace lt
