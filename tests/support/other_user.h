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

}  // namespace lt::test
