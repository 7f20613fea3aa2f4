// A file that steers the program is used only when no one else may write it: through its
// access control list neither (a named user; a named group with another member; as far as the
// list's mask lets them), and a group whose members cannot be read, however large its entry,
// counts as one with others in it. Groups of the test's own stand for the system's.

#include "platform/files/other_writers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/open_file.h"
#include "platform/files/resolved_path.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

constexpr uid_t kSomeoneElse = 65534;
// Groups no user of the system has as his own: one with another member, one of this user
// alone whose entry fits only a buffer of a MiB, and one whose entry fits no buffer.
constexpr gid_t kSharedGroup = 4'242'421;
constexpr gid_t kLargeGroup = 4'242'422;
constexpr gid_t kUnreadableGroup = 4'242'423;
// A group the system has no entry for (as the tests find it: its own lookup answers).
constexpr gid_t kNoEntryGroup = 4'242'424;
constexpr std::uint16_t kRw = ACL_READ | ACL_WRITE;
constexpr std::uint16_t kR = ACL_READ;

// The group whose entry fits no buffer, besides kUnreadableGroup; the group that has no entry,
// besides kNoEntryGroup; the largest buffer offered.
gid_t alsoUnreadable = kUnreadableGroup;
gid_t alsoNoEntry = kNoEntryGroup;
std::size_t largestBuffer = 0;

// An entry with name and members laid into buffer, as getgrgid_r lays it.
int GroupEntry(gid_t group, const char* name, std::initializer_list<std::string> members, struct group* entry,
               char* buffer, std::size_t size, struct group** found) {
  std::size_t need = (members.size() + 1) * sizeof(char*) + std::strlen(name) + 1;
  for (const std::string& member : members) need += member.size() + 1;
  *found = nullptr;
  if (need > size) return ERANGE;
  char** list = reinterpret_cast<char**>(buffer);
  char* text = buffer + (members.size() + 1) * sizeof(char*);
  const auto put = [&text](std::string_view s) {
    char* at = text;
    std::memcpy(text, s.data(), s.size());
    text[s.size()] = '\0';
    text += s.size() + 1;
    return at;
  };
  entry->gr_name = put(name);
  entry->gr_passwd = nullptr;
  entry->gr_gid = group;
  for (const std::string& member : members) *list++ = put(member);
  *list = nullptr;
  entry->gr_mem = reinterpret_cast<char**>(buffer);
  *found = entry;
  return 0;
}

int TestGroups(gid_t group, struct group* entry, char* buffer, std::size_t size, struct group** found) {
  largestBuffer = std::max(largestBuffer, size);
  const std::string me = UserName(::geteuid());
  if (group == kSharedGroup) return GroupEntry(group, "study", {me, "colleague"}, entry, buffer, size, found);
  if (group == kLargeGroup) {
    if (size < (1 << 20)) return ERANGE;
    return GroupEntry(group, "mine", {me}, entry, buffer, size, found);
  }
  if (group == kUnreadableGroup || group == alsoUnreadable) return ERANGE;
  if (group == alsoNoEntry) {
    *found = nullptr;
    return 0;
  }
  return ::getgrgid_r(group, entry, buffer, size, found);
}

class ScopedGroups {
public:
  explicit ScopedGroups(gid_t unreadable = kUnreadableGroup, gid_t noEntry = kNoEntryGroup) {
    alsoUnreadable = unreadable;
    alsoNoEntry = noEntry;
    largestBuffer = 0;
    before_ = SetGroupEntryReader(TestGroups);
  }
  ~ScopedGroups() { SetGroupEntryReader(before_); }
  ScopedGroups(const ScopedGroups&) = delete;
  ScopedGroups& operator=(const ScopedGroups&) = delete;

private:
  GroupEntryReader before_ = nullptr;
};

struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};

// Sets the file's access control list from its entries (in the order the system keeps them),
// as the system hands it out; the system's reason when it takes none.
int SetAcl(const std::string& path, std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(2, 4);
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.perm, 2);
    put(entry.id, 4);
  }
  return ::setxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

std::string Judged(const std::string& path) {
  const OpenedFile file = OpenFile(path, O_RDONLY, FileCheck::Steering);
  return file.ok() ? "used" : file.why;
}

TEST(OtherWriters, AnAccessControlListThatLetsAnotherUserOrGroupWriteRefusesTheFile) {
  test::ScopedTempDir dir;
  const ScopedGroups groups;
  const uid_t me = ::geteuid();
  constexpr auto kNone = static_cast<std::uint32_t>(-1);
  struct Case {
    const char* what;
    std::initializer_list<AclEntry> acl;
    std::string judged;
  };
  const Case cases[] = {
      {"another user may write",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_USER, kRw, kSomeoneElse}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_MASK, kRw, kNone},
        {ACL_OTHER, kR, kNone}},
       "may be written by another user (" + UserName(kSomeoneElse) + ") through its access control list"},
      {"the mask keeps another user from writing",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_USER, kRw, kSomeoneElse}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_MASK, kR, kNone},
        {ACL_OTHER, kR, kNone}},
       "used"},
      {"the owner named again",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_USER, kRw, me}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_MASK, kRw, kNone},
        {ACL_OTHER, kR, kNone}},
       "used"},
      {"a group with another member may write",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_GROUP, kRw, kSharedGroup},
        {ACL_MASK, kRw, kNone}, {ACL_OTHER, kR, kNone}},
       "may be written by the users of group study through its access control list"},
      {"a group of this user alone, read with a larger buffer",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_GROUP, kRw, kLargeGroup},
        {ACL_MASK, kRw, kNone}, {ACL_OTHER, kR, kNone}},
       "used"},
      {"a group whose members cannot be read",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_GROUP, kRw, kUnreadableGroup},
        {ACL_MASK, kRw, kNone}, {ACL_OTHER, kR, kNone}},
       "may be written by group " + std::to_string(kUnreadableGroup) +
           " through its access control list, whose members cannot be read"},
      {"a group with no entry",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_GROUP, kRw, kNoEntryGroup},
        {ACL_MASK, kRw, kNone}, {ACL_OTHER, kR, kNone}},
       "may be written by group " + std::to_string(kNoEntryGroup) +
           " through its access control list, which has no entry"},
      {"a group that may only read",
       {{ACL_USER_OBJ, kRw, kNone}, {ACL_GROUP_OBJ, kR, kNone}, {ACL_GROUP, kR, kSharedGroup},
        {ACL_MASK, kR, kNone}, {ACL_OTHER, kR, kNone}},
       "used"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.file("LumatrackLocal.ini");
    test::WriteFileBytes(file, "[FAST]\nProgram=/tmp/theirs\n");
    ::chmod(file.c_str(), 0644);
    if (const int error = SetAcl(file, c.acl); error == ENOTSUP)
      GTEST_SKIP() << "the file system of " << dir.path() << " has no access control lists";
    else
      ASSERT_EQ(error, 0) << c.what << ": " << std::strerror(error);
    EXPECT_EQ(Judged(file), c.judged) << c.what;
    ::unlink(file.c_str());
  }
  EXPECT_GE(largestBuffer, std::size_t{1} << 20) << "the large group's entry was read with a buffer large enough";

  // The line that names the file says why.
  const std::string file = dir.file("LumatrackConfig.ini");
  test::WriteFileBytes(file, "settings");
  ::chmod(file.c_str(), 0644);
  ASSERT_EQ(SetAcl(file, cases[0].acl), 0);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        Judged(file);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^Lumatrack: " + file + " is not used: it may be written by another user \\(" + UserName(kSomeoneElse) +
          "\\) through its access control list\n$");
}

// The file's own group may write it: when its members cannot be read, or it has no entry to
// read them from, others are taken to be among them; the mode's group bits say nothing of that
// group where a list is set (they are its mask).
TEST(OtherWriters, AGroupWhoseMembersCannotBeReadCountsAsOneWithOthers) {
  test::ScopedTempDir dir;
  const std::string file = dir.file("DD.txt");
  test::WriteFileBytes(file, "/data");
  ::chmod(file.c_str(), 0664);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  {
    const ScopedGroups noEntry(kUnreadableGroup, st.st_gid);
    EXPECT_EQ(Judged(file), "may be written by its group (" + std::to_string(st.st_gid) + "), which has no entry");
  }
  const ScopedGroups groups(st.st_gid);
  EXPECT_EQ(Judged(file), "may be written by its group, whose members cannot be read");
  EXPECT_EQ(largestBuffer, std::size_t{16} << 20) << "the buffer grew to its bound";

  constexpr auto kNone = static_cast<std::uint32_t>(-1);
  const int error = SetAcl(file, {{ACL_USER_OBJ, kRw, kNone}, {ACL_USER, kRw, ::geteuid()},
                                  {ACL_GROUP_OBJ, kR, kNone}, {ACL_MASK, kRw, kNone}, {ACL_OTHER, kR, kNone}});
  if (error == ENOTSUP) GTEST_SKIP() << "the file system of " << dir.path() << " has no access control lists";
  ASSERT_EQ(error, 0) << std::strerror(error);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  ASSERT_TRUE(st.st_mode & S_IWGRP);
  EXPECT_EQ(Judged(file), "used");
}

}  // namespace
}  // namespace lt
