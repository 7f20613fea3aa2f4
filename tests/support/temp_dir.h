#pragma once
// A fresh folder that is the current directory for the life of the object.
// Much of the program opens files by bare name in the current directory.

#include <filesystem>
#include <string>

namespace lt::test {

class ScopedTempDir {
public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Whole contents of a file (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace lt::test
