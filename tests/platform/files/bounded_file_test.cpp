// Files from outside are read only when they are regular files within their size; the
// rest is refused at once, without reading (or waiting on) anything.

#include "platform/files/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

TEST(BoundedFile, ReadsARegularFileWithinItsSizeAndRefusesTheRest) {
  test::ScopedTempDir dir;
  test::WriteFileBytes(dir.file("ten"), "0123456789");
  fs::create_directory(dir.file("folder"));
  fs::create_symlink("/dev/zero", dir.file("zeros"));
  fs::create_symlink(dir.file("ten"), dir.file("link to ten"));
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::size_t max;
    FileReadError error;
  };
  const Case cases[] = {
      {"ten", 10, FileReadError::None},
      {"link to ten", 100, FileReadError::None},
      {"ten", 9, FileReadError::TooLarge},
      {"missing", 10, FileReadError::CannotOpen},
      {"folder", 10, FileReadError::NotRegularFile},
      {"zeros", 10, FileReadError::NotRegularFile},
      {"pipe", 10, FileReadError::NotRegularFile},  // refused at once: no writer is awaited
  };
  for (const Case& c : cases) {
    const FileReadResult read = ReadBoundedFile(dir.file(c.name), c.max);
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.error == FileReadError::None ? "0123456789" : "")
        << c.name;
  }
  EXPECT_EQ(FileReadErrorText(FileReadError::CannotOpen), "Unable to open file");
  EXPECT_EQ(FileReadErrorText(FileReadError::NotRegularFile), "The chosen name is not a regular file");
  EXPECT_EQ(FileReadErrorText(FileReadError::TooLarge), "The file is larger than its format allows");
}

}  // namespace
}  // namespace lt
