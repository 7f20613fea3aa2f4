// A private folder that cannot be made says why in the system's words and leaves nothing in
// the temporary folder: out of descriptors it is not made again and again.

#include "platform/files/private_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/child_result.h"
#include "support/few_descriptors.h"
#include "support/other_user.h"
#include "support/race_step.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolder, OutOfDescriptorsTheSystemsReasonIsGivenAndNoFolderIsLeft) {
  test::ScopedTempDir dir;
  const test::ScopedEnv tmpdir("TMPDIR", dir.path().string());
  const std::string outOfDescriptors = "no private folder could be made in " + dir.path().string() +
                                       ": Too many open files";
  // The temporary folder and the folder made: two at once.
  for (int free = 0; free <= 2; ++free) {
    const std::string failure = test::WithFreeDescriptors(free, [] {
      const PrivateFolder folder("Lumatrack-");
      return folder.ok() ? std::string("made") : folder.failure();
    });
    EXPECT_EQ(failure, free < 2 ? outOfDescriptors : "made") << free << " free";
    EXPECT_TRUE(fs::is_empty(dir.path())) << free << " free";
  }
}

// The library takes the folder from the first of four variables that is set: the failure names
// the folder it tried and the variable that named it, whichever that is.
TEST(PrivateFolder, WithoutATemporaryFolderTheFailureNamesIt) {
  test::ScopedTempDir dir;
  const std::string gone = dir.file("gone");
  const char* const variables[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
  for (const char* variable : variables) {
    const std::optional<std::string> failure = test::ResultInChild([&] {
      for (const char* other : variables) ::unsetenv(other);
      ::setenv(variable, gone.c_str(), 1);
      const PrivateFolder folder("Lumatrack-");
      return folder.ok() ? std::string("made") : folder.failure();
    });
    EXPECT_EQ(failure, "there is no folder for temporary files: " + gone + " (named by $" + variable +
                           "): No such file or directory")
        << variable;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// In a temporary folder others may write without the sticky bit, another user puts an empty
// private folder of his own at a name just made, before it is opened (the one made moved aside):
// his folder is neither used nor removed, and another is made; when it happens at every try,
// the failure says so. (The test's folders are the other user's to the child that makes them.)
TEST(PrivateFolder, AnotherUsersFolderAtANameMadeIsLeftToHim) {
  if (const std::string why = test::NoOtherUser(); !why.empty()) GTEST_SKIP() << why;
  test::ScopedTempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  for (const int swaps : {1, 10}) {
    const std::string tmp = dir.file("tmp-" + std::to_string(swaps));
    fs::create_directory(tmp);
    ::chmod(tmp.c_str(), 0777);
    for (int i = 0; i < swaps; ++i) {
      fs::create_directory(tmp + "/theirs-" + std::to_string(i));
      ::chmod((tmp + "/theirs-" + std::to_string(i)).c_str(), 0700);
    }
    const test::ScopedEnv tmpdir("TMPDIR", tmp);
    const std::optional<std::string> result = test::ResultInChild([&] {
      if (!test::BecomeOtherUser()) return std::string("not the other user");
      int swapped = 0;
      const test::ScopedRaceStep race([&](RaceWindow window, const std::string& made) {
        if (window != RaceWindow::BeforeOpen || swapped == swaps) return;
        std::error_code ignored;
        fs::rename(made, tmp + "/moved-" + std::to_string(swapped), ignored);
        fs::rename(tmp + "/theirs-" + std::to_string(swapped), made, ignored);
        ++swapped;
      });
      const PrivateFolder folder("Lumatrack-");
      return folder.ok() ? std::string("made") : folder.failure();
    });
    EXPECT_EQ(result, swaps < 10 ? "made"
                                 : "each of the 10 private folders made in " + tmp +
                                       " was taken by another user or run before it could be used");
    int theirs = 0;
    for (const auto& entry : fs::directory_iterator(tmp)) {
      struct stat st {};
      theirs += ::lstat(entry.path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    }
    EXPECT_EQ(theirs, swaps) << "the other user's folders, wherever they were put";
  }
}

}  // namespace
}  // namespace lt
