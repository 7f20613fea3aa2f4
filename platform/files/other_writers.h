#pragma once
// Who besides its owner may write a file, for the files that steer the program: every user
// (the mode), the users of its group (unless the group has no member but this user, as a
// private user group), and the users and groups its access control list names, as far as the
// list's mask lets them. Where the members of a group that may write cannot be read (a group
// with no entry among them), others are taken to be among them.

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace lt {

// Why users besides this one may write the file open as fd (not opened O_PATH), whose status
// is st, in words following the file's name ("may be written by every user"); empty when no
// one else may.
std::string OtherWriters(int fd, const struct stat& st);

// How a group's entry is read: getgrgid_r by default. Tests set one whose entries do not fit
// the buffers given, or that names members of its own; nullptr restores getgrgid_r. Setting
// one forgets the groups judged before. Returns the one set before.
using GroupEntryReader = int (*)(gid_t group, struct group* entry, char* buffer, std::size_t size,
                                 struct group** found);
GroupEntryReader SetGroupEntryReader(GroupEntryReader reader);

}  // namespace lt
