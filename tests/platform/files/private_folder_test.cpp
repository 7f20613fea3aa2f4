// A private folder that cannot be made says why in the system's words and leaves nothing in
// the temporary folder: out of descriptors it is not made again and again.

#include "platform/files/private_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/few_descriptors.h"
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

TEST(PrivateFolder, WithoutATemporaryFolderTheFailureNamesIt) {
  test::ScopedTempDir dir;
  const std::string gone = dir.file("gone");
  const test::ScopedEnv tmpdir("TMPDIR", gone);
  const PrivateFolder folder("Lumatrack-");
  EXPECT_FALSE(folder.ok());
  EXPECT_EQ(folder.failure(), "there is no folder for temporary files: " + gone + ": No such file or directory");
}

}  // namespace
}  // namespace lt
