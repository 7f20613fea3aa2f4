#pragma once
// Mounts of a test's own, for the life of the object: a small file system (tmpfs) on a fresh
// folder, for tests of a full disk, and a file mounted over another's name, on which a
// rename fails as where another file system is mounted. They are made in a mount namespace
// of the test process's own, so they go with the process even when a test dies. Where
// mounting is not allowed (no privilege) ok() is false and why() says so, for the test to
// skip with. Beside them, the check every writer must pass on a full disk.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace lt::test {

class SmallFileSystem {
public:
  explicit SmallFileSystem(std::size_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Takes every byte still free with a filler file, so that nothing more can be written.
  void Fill() const;
  // Mounts it again read-only; false when that is not allowed.
  bool MakeReadOnly() const;

private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

// file mounted (bound) over name, which must exist.
class MountedOver {
public:
  MountedOver(const std::string& file, const std::string& name);
  ~MountedOver();
  MountedOver(const MountedOver&) = delete;
  MountedOver& operator=(const MountedOver&) = delete;

  bool ok() const { return mounted_; }
  const std::string& why() const { return why_; }

private:
  std::string name_;
  bool mounted_ = false;
  std::string why_;
};

// For a test's child process: /proc covered by an empty file system, in a mount namespace of the
// child's own (and, without privilege, a user namespace in which the child stays the user it
// was). Empty when it is hidden, else why not (for the test to skip with).
std::string HideProc();
// Empty when a child process can hide /proc as HideProc does, else why not: tried in a child.
std::string CannotHideProc();

// One writer on a full disk: file on disk holds old, the disk is filled, and write (true when
// it reported success) must report failure, leave file holding old and leave no temporary of
// a replacement behind. The filler goes again, for the next writer.
void ExpectFullDiskKeepsOldFile(const SmallFileSystem& disk, const std::string& file, const std::string& old,
                                const std::function<bool()>& write);

}  // namespace lt::test
