// An open that runs out of memory half way leaves the program as it was: the data-file
// library closed, no working file, the recording in memory unchanged, and the next open and
// save work.

#include <memory>
#include <string>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"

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

}  // namespace
}  // namespace lt
