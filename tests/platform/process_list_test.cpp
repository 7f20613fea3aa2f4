/*
 * TProcessList walks the numbered folders under the root that SetProcessListRoot sets, in numeric
 * order. It names each process by the first NUL-ended argument of its cmdline, or by its comm
 * where the command line is empty. The fixture builds such a tree in a temporary folder.
 */
#include "platform/process_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace lt {
namespace {

class ProcessListTest : public ::testing::Test {
protected:
  // The root is global state; restoring it keeps later tests from walking a removed folder.
  ~ProcessListTest() override { SetProcessListRoot("/proc"); }

  // A process folder holding the given files.
  void Process(const std::string& id, const std::string& cmdline, const std::string& comm = "") {
    const auto folder = dir_.path() / "proc" / id;
    std::filesystem::create_directories(folder);
    if (!cmdline.empty() || !comm.empty()) test::WriteFileBytes((folder / "cmdline").string(), cmdline);
    if (!comm.empty()) test::WriteFileBytes((folder / "comm").string(), comm);
  }

  std::vector<std::string> Walk() {
    SetProcessListRoot((dir_.path() / "proc").string());
    std::vector<std::string> names;
    for (TProcessList list; list.Valid(); list.Next()) names.push_back(list.ExeFileName());
    return names;
  }

  test::ScopedTempDir dir_;
};

TEST_F(ProcessListTest, WalksEveryProcessInNumberOrder) {
  // The lengths are given because the bytes hold NULs that would end a plain literal. Only the
  // part before the first NUL becomes the name.
  Process("120", std::string("C:\\Palm\\HOTSYNC.EXE\0-s\0", 23));
  Process("9", std::string("/usr/bin/sleep\0" "30\0", 18));
  Process("1000", "", "kworker/0:1\n");  // a kernel thread has no command line
  Process("77", "");                       // ended while the list was walked: nothing to read
  std::filesystem::create_directories(dir_.path() / "proc" / "self");
  // Numeric order puts 9 before 120 before 1000. Folder 77, which holds no files, and the
  // non-numeric self give no entry.
  EXPECT_EQ(Walk(), (std::vector<std::string>{"/usr/bin/sleep", "C:\\Palm\\HOTSYNC.EXE", "kworker/0:1"}));
}

TEST_F(ProcessListTest, AListThatCannotBeMadeIsInvalid) {
  SetProcessListRoot((dir_.path() / "missing").string());
  TProcessList list;
  EXPECT_FALSE(list.Valid());
  EXPECT_TRUE(list.ExeFileName().empty());
}

TEST_F(ProcessListTest, AListWithoutProcessesIsInvalidFromTheStart) {
  std::filesystem::create_directories(dir_.path() / "proc" / "sys");
  EXPECT_TRUE(Walk().empty());
}

TEST_F(ProcessListTest, TheMachinesListHoldsThisProgram) {
  char self[4096] = {};
  // readlink writes no terminating NUL, so the buffer is zeroed and one byte is kept free. Only
  // file names are compared.
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::string name = std::filesystem::path(self).filename().string();
  bool found = false;
  for (TProcessList list; list.Valid() && !found; list.Next())
    found = std::filesystem::path(list.ExeFileName()).filename().string() == name;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace lt
