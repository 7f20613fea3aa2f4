#include "platform/files/other_writers.h"

#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/resolved_path.h"

namespace lt {

namespace {

// The buffers for a user's or group's entry start at this and grow while an entry does not
// fit, up to the largest (a group of some hundred thousand members); an entry larger still
// cannot be read.
constexpr std::size_t kFirstEntryBuffer = 1 << 16;
constexpr std::size_t kLargestEntryBuffer = 16 << 20;
// No extended attribute is larger (XATTR_SIZE_MAX), so one read takes any list whole.
constexpr std::size_t kLargestAcl = 1 << 16;
constexpr char kAccessAcl[] = "system.posix_acl_access";

// NoEntry: the group has no entry, so who else belongs to it cannot be read either.
enum class Members { ThisUserAlone, Others, Unknown, NoEntry };

struct GroupJudged {
  Members members = Members::Unknown;
  std::string name;
};

struct Groups {
  std::mutex mutex;
  GroupEntryReader reader = ::getgrgid_r;
  std::map<std::pair<uid_t, gid_t>, GroupJudged> known;
};

Groups& groups() {
  static Groups g;
  return g;
}

// read(buffer) again with a buffer twice as large while the entry does not fit (ERANGE), up
// to the largest; its last result.
template <typename Read>
int ReadGrowing(std::vector<char>& buffer, Read read) {
  for (;;) {
    const int result = read(buffer);
    if (result != ERANGE || buffer.size() >= kLargestEntryBuffer) return result;
    buffer.resize(buffer.size() * 2);
  }
}

// Whether only this user belongs to the group: no other user is listed in it nor has it as
// the group of his own; and its name. Called with the mutex held.
GroupJudged JudgeGroup(Groups& g, gid_t group) {
  const uid_t me = ::geteuid();
  const std::string myName = UserName(me);
  GroupJudged judged;
  judged.name = std::to_string(group);
  std::vector<char> buffer(kFirstEntryBuffer);
  struct group entry {};
  struct group* found = nullptr;
  const int read = ReadGrowing(buffer, [&](std::vector<char>& b) {
    return g.reader(group, &entry, b.data(), b.size(), &found);
  });
  if (read != 0) return judged;
  if (!found) {
    judged.members = Members::NoEntry;
    return judged;
  }
  judged.members = Members::ThisUserAlone;
  if (found->gr_name) judged.name = found->gr_name;
  for (char** member = found->gr_mem; member && *member; ++member)
    if (myName != *member) judged.members = Members::Others;
  // Users whose own group it is belong to it without being listed.
  struct passwd user {};
  struct passwd* next = nullptr;
  ::setpwent();
  while (judged.members == Members::ThisUserAlone) {
    const int got = ReadGrowing(buffer, [&](std::vector<char>& b) {
      return ::getpwent_r(&user, b.data(), b.size(), &next);
    });
    if (got == ENOENT || (got == 0 && !next)) break;
    if (got != 0) judged.members = Members::Unknown;
    else if (next->pw_gid == group && next->pw_uid != me) judged.members = Members::Others;
  }
  ::endpwent();
  return judged;
}

GroupJudged MembersOf(gid_t group) {
  Groups& g = groups();
  const std::lock_guard<std::mutex> lock(g.mutex);
  const std::pair<uid_t, gid_t> key{::geteuid(), group};
  if (const auto found = g.known.find(key); found != g.known.end()) return found->second;
  GroupJudged judged = JudgeGroup(g, group);
  // A group whose members could not be read is read again next time.
  if (judged.members == Members::ThisUserAlone || judged.members == Members::Others) g.known[key] = judged;
  return judged;
}

struct AclEntry {
  std::uint16_t tag = 0;
  std::uint16_t perm = 0;
  std::uint32_t id = 0;
};

std::uint32_t LittleEndian(const std::uint8_t* bytes, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// The entries of the access control list in bytes, the form the system hands it out in; false
// when the bytes are no such list.
bool ParseAcl(const std::uint8_t* bytes, std::size_t size, std::vector<AclEntry>& entries) {
  constexpr std::size_t kHeader = sizeof(posix_acl_xattr_header);
  constexpr std::size_t kEntry = sizeof(posix_acl_xattr_entry);
  if (size < kHeader || (size - kHeader) % kEntry != 0 || LittleEndian(bytes, 4) != POSIX_ACL_XATTR_VERSION)
    return false;
  for (std::size_t at = kHeader; at < size; at += kEntry) {
    entries.push_back({static_cast<std::uint16_t>(LittleEndian(bytes + at, 2)),
                       static_cast<std::uint16_t>(LittleEndian(bytes + at + 2, 2)), LittleEndian(bytes + at + 4, 4)});
  }
  return true;
}

}  // namespace

std::string OtherWriters(int fd, const struct stat& st) {
  if (st.st_mode & S_IWOTH) return "may be written by every user";
  // Without a list the mode says all. With one, the mode's group bits are its mask: what the
  // file's group may do is the list's entry for it, as far as the mask lets it.
  std::vector<AclEntry> entries;
  std::vector<std::uint8_t> acl(kLargestAcl);
  const ssize_t size = ::fgetxattr(fd, kAccessAcl, acl.data(), acl.size());
  if (size < 0 && errno != ENODATA && errno != ENOTSUP) {
    return "has an access control list that cannot be read (" + std::system_category().message(errno) + ")";
  }
  if (size >= 0 && !ParseAcl(acl.data(), static_cast<std::size_t>(size), entries))
    return "has an access control list that cannot be read";
  std::uint16_t mask = ACL_READ | ACL_WRITE | ACL_EXECUTE;
  bool groupWrites = (st.st_mode & S_IWGRP) != 0;
  for (const AclEntry& entry : entries) {
    if (entry.tag == ACL_MASK) mask = entry.perm;
  }
  for (const AclEntry& entry : entries) {
    if (entry.tag == ACL_GROUP_OBJ) groupWrites = (entry.perm & mask & ACL_WRITE) != 0;
  }
  if (groupWrites) {
    const GroupJudged group = MembersOf(st.st_gid);
    if (group.members == Members::Others) return "may be written by other users of its group";
    if (group.members == Members::Unknown) return "may be written by its group, whose members cannot be read";
    if (group.members == Members::NoEntry)
      return "may be written by its group (" + group.name + "), which has no entry";
  }
  const uid_t me = ::geteuid();
  for (const AclEntry& entry : entries) {
    if ((entry.perm & mask & ACL_WRITE) == 0) continue;
    // The list's entry for the owner himself never applies: the owner's own entry comes first.
    if (entry.tag == ACL_USER && entry.id != me)
      return "may be written by another user (" + UserName(entry.id) + ") through its access control list";
    if (entry.tag != ACL_GROUP) continue;
    const GroupJudged group = MembersOf(entry.id);
    if (group.members == Members::Others)
      return "may be written by the users of group " + group.name + " through its access control list";
    if (group.members == Members::Unknown)
      return "may be written by group " + group.name + " through its access control list, whose members cannot be read";
    if (group.members == Members::NoEntry)
      return "may be written by group " + group.name + " through its access control list, which has no entry";
  }
  return {};
}

GroupEntryReader SetGroupEntryReader(GroupEntryReader reader) {
  Groups& g = groups();
  const std::lock_guard<std::mutex> lock(g.mutex);
  g.known.clear();
  return std::exchange(g.reader, reader ? reader : ::getgrgid_r);
}

}  // namespace lt
