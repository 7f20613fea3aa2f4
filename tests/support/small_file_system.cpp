/*
 * Builds mounts private to the test process. OwnMountNamespace moves the process, once, into a
 * mount namespace of its own with propagation off. SmallFileSystem and MountedOver then make a
 * size-limited tmpfs or a bind mount there and detach it on destruction. HideProc does the same
 * for a child, adding a self-mapping user namespace when unprivileged, then covers /proc. Failures
 * leave a reason for the test to skip with.
 */
#include "support/small_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files/file_replace.h"
#include "support/child_result.h"
#include "support/temp_dir.h"

namespace lt::test {

namespace {

// Mounts made from now on stay inside this process (and its children); once per process.
bool OwnMountNamespace(std::string& why) {
  // The lambda runs on the first call only; later calls reuse its errno, so the process never
  // unshares twice and each caller gets the same reason.
  static int error = [] {
    if (::unshare(CLONE_NEWNS) != 0) return errno;
    // Making every mount private keeps mounts made here from propagating to the namespace this one
    // was copied from.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0 : errno;
  }();
  if (error != 0) why = std::string("no mount namespace of its own: ") + std::strerror(error);
  return error == 0;
}

// Writes text to the file at path; false when it cannot.
bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ::close(fd);
  return written;
}

}  // namespace

std::string HideProc() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // Plain unshare needs privilege; a user namespace grants it without, at the cost of writing the
  // id maps.
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace of its own: ") + std::strerror(errno);
    // The same ids inside, so that the user's files stay the user's.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
      return std::string("no user namespace mapping the user: ") + std::strerror(errno);
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts cannot be made private: ") + std::strerror(errno);
  if (::mount("tmpfs", "/proc", "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") != 0)
    return std::string("/proc cannot be covered: ") + std::strerror(errno);
  return {};
}

// HideProc runs in a forked child, so the test process's own namespaces and /proc stay as they
// were.
std::string CannotHideProc() { return ResultInChild(HideProc).value_or("the child trying it failed"); }

SmallFileSystem::SmallFileSystem(std::size_t bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "small-disk-XXXXXX").string();
  // mkdtemp replaces the trailing X's in place, so pattern becomes the new folder's path.
  if (!::mkdtemp(pattern.data())) {
    why_ = "no folder to mount on";
    return;
  }
  path_ = pattern;
  if (!OwnMountNamespace(why_)) return;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why_ = std::string("mounting a tmpfs is not allowed here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
  // MNT_DETACH unmounts even while files on it are still open; the folder is then removed from the
  // underlying file system.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

MountedOver::MountedOver(const std::string& file, const std::string& name) : name_(name) {
  if (!OwnMountNamespace(why_)) return;
  if (::mount(file.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why_ = std::string("bind mounts are not allowed here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

MountedOver::~MountedOver() {
  if (mounted_) ::umount2(name_.c_str(), MNT_DETACH);
}

bool SmallFileSystem::MakeReadOnly() const {
  return mounted_ && ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void SmallFileSystem::Fill() const {
  const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::vector<char> block(4096, 'f');
  // Block writes run until one fails or writes nothing; the 1-byte writes then take any space left
  // that is smaller than a block.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

void ExpectFullDiskKeepsOldFile(const SmallFileSystem& disk, const std::string& file, const std::string& old,
                                const std::function<bool()>& write) {
  WriteFileBytes(disk.file(file), old);
  disk.Fill();
  EXPECT_FALSE(write()) << file;
  EXPECT_EQ(ReadFileBytes(disk.file(file)), old) << file;
  // A name with the replacement's temporary prefix would be a temporary that the failed write left
  // behind.
  for (const auto& entry : std::filesystem::directory_iterator(disk.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(kTemporaryPrefix)) << file << ": temporary left";
  std::filesystem::remove(disk.file("filler"));
}

}  // namespace lt::test
