#pragma once
// A second user, for tests of files and links that belong to someone else: "nobody", which
// only a test run by the superuser can give files to or become.

#include <string>

namespace lt::test {

// Empty when the tests can use the other user here, else why not (for the test to skip with).
std::string NoOtherUser();
// Gives path to the other user; a link itself, not what it leads to.
bool GiveToOtherUser(const std::string& path);
// Makes the calling process (a test's child) the other user; false when it cannot.
bool BecomeOtherUser();

// For a child that then becomes the other user: a file of this user's, writable by all, in a
// new folder "shared" in folder with the sticky bit (where all may add names, but replace or
// remove only their own); folder is opened to all, to reach it. Its path.
std::string FileInStickyFolder(const std::string& folder, const std::string& name, const std::string& bytes);

// A program folder shared by a group, as an installed program's often is: a folder "program" in
// folder, of this user's, that the other user's group may write (mode 2775); and beside it a file
// "thesis" of this user's holding bytes that the group may read and write (0660), as any file
// the user shares with the group. folder is opened to all, to reach them.
struct GroupProgramFolder {
  std::string folder;
  std::string file;
};
GroupProgramFolder MakeGroupProgramFolder(const std::string& folder, const std::string& bytes);

// The other user, in a child process, puts a second name (a hard link) of file at name, as the
// system lets a member of the file's group do; empty when he did, else why not.
std::string OtherUserLinks(const std::string& file, const std::string& name);

}  // namespace lt::test
