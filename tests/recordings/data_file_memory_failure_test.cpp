// An open that runs out of memory half way leaves the program as it was: the data-file
// library closed, no working file, the recording in memory unchanged, and the next open and
// save work. The failure is real: a child process whose address space is limited to less than
// the open needs to inflate the data part.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>

#include "data_files_fixture.h"
#include "kvx_fixtures.h"

namespace lt {
namespace {

// Why the child ended, by its exit code.
enum Outcome : int {
  kAllWell = 0,
  kOpenDidNotFail,
  kLibraryLeftOpen,
  kWorkingFilesLeft,
  kRecordingChanged,
  kNextOpenFailed,
  kNextSaveFailed,
  kNoLimit,
};

const char* OutcomeText(int code) {
  switch (code) {
    case kOpenDidNotFail: return "the open did not run out of memory";
    case kLibraryLeftOpen: return "the library was left open";
    case kWorkingFilesLeft: return "working files were left";
    case kRecordingChanged: return "the recording in memory changed";
    case kNextOpenFailed: return "the next open failed";
    case kNextSaveFailed: return "the next save failed";
    case kNoLimit: return "the address space could not be limited";
    default: return "the child ended otherwise";
  }
}

std::uint64_t AddressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == "VmSize:") {
      std::uint64_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

class DataFileMemoryFailure : public DataFiles {
protected:
  // Runs in the child: the open of large under a limit, then everything after it.
  int OpenLargeWithTooLittleMemory(const std::string& large, const std::string& small) {
    test::FillSampleRecording(*dm, 50);
    const auto before = std::make_unique<CKVXDataManager>(*dm);
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return kNoLimit;
    const rlim_t unlimited = limit.rlim_cur;
    // Room for the first channel's arrays (10 MiB) and what the sanitizers' allocator maps
    // besides, none for the inflated data part (260 MiB).
    limit.rlim_cur = AddressSpaceBytes() + (128u << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return kNoLimit;
    bool ranOut = false;
    try {
      test::ScriptedUi script;
      script.allowAnyMessage();
      dm->OpenDataFile(large);
    } catch (const std::bad_alloc&) {
      ranOut = true;
    }
    limit.rlim_cur = unlimited;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return kNoLimit;
    if (!ranOut) return kOpenDidNotFail;
    if (kvxclose() != kKvxNotOpen) return kLibraryLeftOpen;
    if (!WorkingFilesGone()) return kWorkingFilesLeft;
    if (dm->channelCount != before->channelCount || dm->channels[0].values != before->channels[0].values ||
        FieldText(dm->title) != FieldText(before->title))
      return kRecordingChanged;
    test::ScriptedUi script;
    if (dm->OpenDataFile(small) != 0) return kNextOpenFailed;
    if (dm->SaveDataFile(dir.file("saved.kvx")) != 0) return kNextSaveFailed;
    return kAllWell;
  }
};

TEST_F(DataFileMemoryFailure, IsFollowedByAnOpenAndASaveOfAnotherFile) {
  const std::string large = dir.file("large.kvx");
  test::WriteZeroDataFile(large, test::ZeroChannels(kMaxChannels, 1u << 21, false));
  {
    test::FillSampleRecording(*dm, 200);
    test::ScriptedUi script;
    ASSERT_EQ(dm->SaveDataFile(path), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(OpenLargeWithTooLittleMemory(large, path));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kAllWell) << OutcomeText(WEXITSTATUS(status));
}

}  // namespace
}  // namespace lt
