/*
 * Gives files to, and becomes, the other user through fixed ids, and lays out the folders its
 * tests need: a sticky shared folder and a group-writable program folder, each under a folder
 * opened to all. OtherUserLinks tries the hard link in a forked child that drops to the other
 * user, so the test process keeps its own ids.
 */
#include "support/other_user.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "support/child_result.h"
#include "support/temp_dir.h"

namespace lt::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

}  // namespace

// Only the superuser may chown a file to another user or setuid to one, so an effective uid of 0
// is required.
std::string NoOtherUser() {
  return ::geteuid() == 0 ? std::string() : "needs a second user: files can be given to one only by the superuser";
}

bool GiveToOtherUser(const std::string& path) { return ::lchown(path.c_str(), kNobody, kNoGroup) == 0; }

// The group is changed first, because once setuid has dropped the superuser's rights, setgid to
// another group is no longer permitted.
bool BecomeOtherUser() { return ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0; }

std::string FileInStickyFolder(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::filesystem::path shared = std::filesystem::path(folder) / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(folder.c_str(), 0755);
  ::chmod(shared.c_str(), 01777);
  const std::string file = (shared / name).string();
  WriteFileBytes(file, bytes);
  ::chmod(file.c_str(), 0666);
  return file;
}

GroupProgramFolder MakeGroupProgramFolder(const std::string& folder, const std::string& bytes) {
  const GroupProgramFolder made{folder + "/program", folder + "/thesis"};
  ::chmod(folder.c_str(), 0755);
  std::filesystem::create_directory(made.folder);
  ::chown(made.folder.c_str(), ::geteuid(), kNoGroup);
  ::chmod(made.folder.c_str(), 02775);
  WriteFileBytes(made.file, bytes);
  ::chown(made.file.c_str(), ::geteuid(), kNoGroup);
  ::chmod(made.file.c_str(), 0660);
  return made;
}

std::string OtherUserLinks(const std::string& file, const std::string& name) {
  const std::optional<std::string> result = ResultInChild([&] {
    if (!BecomeOtherUser()) return std::string("the child could not become the other user");
    return ::link(file.c_str(), name.c_str()) == 0 ? std::string() : std::string(std::strerror(errno));
  });
  return result.value_or("the child did not end");
}

}  // namespace lt::test
