#include "platform/files/resolved_path.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/mount.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace lt {

namespace {

RaceStep& raceStep() {
  static RaceStep step;
  return step;
}

int SystemOpenTree(int folder, const char* name, unsigned flags) {
#ifdef SYS_open_tree
  return static_cast<int>(::syscall(SYS_open_tree, folder, name, flags));
#else
  (void)folder, (void)name, (void)flags;
  errno = ENOSYS;
  return -1;
#endif
}

OpenTreeCall openTree = SystemOpenTree;

// A part of the way opened for reference, not followed: as O_PATH opens it, but an automount
// point on the way is mounted, as a plain open of the whole name would (O_PATH leaves it
// unmounted, and the way beyond it missing). Where the system has no open_tree, or a filter of
// the system calls refuses it (the kernel itself refuses it only for a clone of the tree),
// as O_PATH.
int OpenPart(int folder, const std::string& name) {
  const int fd = openTree(folder, name.c_str(), AT_SYMLINK_NOFOLLOW | OPEN_TREE_CLOEXEC);
  if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return fd;
  return ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

// The parts of a name, in order; empty parts (of "a//b" or a trailing '/') are dropped.
std::deque<std::string> Parts(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// What the link open as fd holds, read from that very link; false (errno set) when it cannot be.
bool ReadLink(int fd, std::string& target) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t size = ::readlinkat(fd, "", buffer.data(), buffer.size());
  if (size < 0) return false;
  // A target as long as the buffer may have been cut; no path the system follows is that long.
  if (static_cast<std::size_t>(size) >= buffer.size()) {
    errno = ENAMETOOLONG;
    return false;
  }
  target.assign(buffer.data(), static_cast<std::size_t>(size));
  return true;
}

Fd OpenFolder(const char* path) { return Fd(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)); }

}  // namespace

std::string UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return std::to_string(uid);
}

ResolvedPath ResolvePath(const std::string& path, TargetLink link) {
  ResolvedPath r;
  r.given = path;
  r.path = path;
  const auto refuse = [&r](PathRefusal refusal, int error = 0) {
    r.refusal = refusal;
    r.error = error;
    return std::move(r);
  };
  if (path.empty()) return refuse(PathRefusal::Unreachable, ENOENT);
  // Walked part by part a name of any length would be reached, but one the system cannot take
  // whole could never be opened again by it: a file saved there would be lost to the user.
  if (path.size() >= PATH_MAX) return refuse(PathRefusal::Unreachable, ENAMETOOLONG);
  // A name that ends in '/' names a folder.
  const bool namesFolder = path.back() == '/';
  std::deque<std::string> rest = Parts(path);
  Fd folder = OpenFolder(path.front() == '/' ? "/" : ".");
  if (folder.get() < 0) return refuse(PathRefusal::Unreachable, errno);
  // The folder reached so far, as the user would name it: the name given until a link is followed.
  std::string shown = path.front() == '/' ? "/" : "";
  bool followed = false;
  // A link met again in the same folder with as much of the way left leads round in a loop.
  std::set<std::tuple<dev_t, ino_t, dev_t, ino_t, std::size_t>> linksMet;
  int links = 0;
  // The whole of what is left, for messages about a way that ends early.
  const auto reachedWithRest = [&](const std::string& here) {
    std::string whole = here;
    for (const std::string& part : rest) whole = Joined(whole, part);
    return followed ? whole : path;
  };
  if (rest.empty()) return refuse(PathRefusal::NotRegular);
  while (!rest.empty()) {
    const std::string part = std::move(rest.front());
    rest.pop_front();
    const bool last = rest.empty() && !namesFolder;
    const std::string here = Joined(shown, part);
    Fd at(OpenPart(folder.get(), part));
    struct stat st {};
    if (at.get() < 0 || ::fstat(at.get(), &st) != 0) {
      const int error = errno;
      if (error == ENOENT && last) {
        // Nothing there yet: a writer makes it.
        r.folder = std::move(folder);
        r.name = part;
        r.path = followed ? here : path;
        return r;
      }
      r.path = reachedWithRest(here);
      return refuse(PathRefusal::Unreachable, error);
    }
    if (S_ISLNK(st.st_mode)) {
      if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        r.refused = here;
        r.linkOwner = st.st_uid;
        return refuse(PathRefusal::OthersLink);
      }
      if (last && link == TargetLink::Replace) {
        // The link itself is replaced, unless it leads to something no writer may replace.
        struct stat target {};
        const bool notRegular = ::fstatat(folder.get(), part.c_str(), &target, 0) == 0 && !S_ISREG(target.st_mode);
        r.folder = std::move(folder);
        r.name = part;
        r.path = followed ? here : path;
        r.entry = std::move(at);
        r.status = st;
        if (notRegular) r.refusal = PathRefusal::NotRegular;
        return r;
      }
      struct stat in {};
      ::fstat(folder.get(), &in);
      if (!linksMet.insert({st.st_dev, st.st_ino, in.st_dev, in.st_ino, rest.size()}).second)
        return refuse(PathRefusal::LinkLoop);
      if (++links > kMaxLinksFollowed) return refuse(PathRefusal::TooManyLinks);
      // Only the last name's links end there; a link to a folder on the way leads past it.
      if (last) r.linkAtName = true;
      RunRaceStep(RaceWindow::LinkJudged, here);
      std::string target;
      if (!ReadLink(at.get(), target)) {
        const int error = errno;
        r.path = reachedWithRest(here);
        return refuse(PathRefusal::Unreachable, error);
      }
      if (target.empty()) {
        r.path = reachedWithRest(here);
        return refuse(PathRefusal::Unreachable, ENOENT);
      }
      // What the link holds takes its place; a link that ends in '/' names a folder.
      std::deque<std::string> parts = Parts(target);
      if (target.back() == '/' && last) {
        r.path = reachedWithRest(here);
        return refuse(PathRefusal::NotRegular);
      }
      rest.insert(rest.begin(), parts.begin(), parts.end());
      followed = true;
      if (target.front() == '/') {
        folder = OpenFolder("/");
        shown = "/";
        if (folder.get() < 0) return refuse(PathRefusal::Unreachable, errno);
      }
      if (rest.empty()) {
        // The link leads to the root folder itself.
        r.path = "/";
        return refuse(PathRefusal::NotRegular);
      }
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      if (last) {
        r.path = followed ? here : path;
        return refuse(PathRefusal::NotRegular);
      }
      folder = std::move(at);
      shown = here;
      continue;
    }
    if (!rest.empty() || namesFolder) {
      r.path = reachedWithRest(here);
      return refuse(PathRefusal::Unreachable, ENOTDIR);
    }
    r.folder = std::move(folder);
    r.name = part;
    r.path = followed ? here : path;
    r.entry = std::move(at);
    r.status = st;
    if (!S_ISREG(st.st_mode)) r.refusal = PathRefusal::NotRegular;
    return r;
  }
  // The name ends in '/': it names a folder.
  return refuse(PathRefusal::NotRegular);
}

std::string ResolvedPath::RefusalText() const {
  switch (refusal) {
    case PathRefusal::None: break;
    case PathRefusal::NotRegular: return given + ": The chosen name is not a regular file";
    case PathRefusal::OthersLink:
      return refused + ": The name is a symbolic link owned by another user (" + UserName(linkOwner) + ")";
    case PathRefusal::LinkLoop: return given + ": The symbolic links of the chosen name form a loop";
    case PathRefusal::TooManyLinks:
      return given + ": The chosen name leads through more than " + std::to_string(kMaxLinksFollowed) +
             " symbolic links";
    case PathRefusal::Unreachable: return path + ": " + std::system_category().message(error);
  }
  return {};
}

OpenTreeCall SetOpenTreeCall(OpenTreeCall call) { return std::exchange(openTree, call ? call : SystemOpenTree); }

RaceStep SetRaceStep(RaceStep step) { return std::exchange(raceStep(), std::move(step)); }

void RunRaceStep(RaceWindow window, const std::string& name) {
  if (raceStep()) raceStep()(window, name);
}

}  // namespace lt
