#include "platform/files/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/files/unused_program_files.h"
#include "platform/files/other_writers.h"
#include "platform/files/resolved_path.h"

namespace lt {

namespace {

// Opening never waits on a pipe nor takes a terminal; a regular file opens the same either way.
constexpr int kGuards = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Names that change while they are opened are walked again this often.
constexpr int kWalks = 3;

OpenedFile Refused(FileRefusal refusal, std::string why, int error = 0) {
  OpenedFile result;
  result.refusal = refusal;
  result.why = std::move(why);
  result.error = error;
  return result;
}

OpenedFile Opened(Fd fd) {
  OpenedFile result;
  result.fd = std::move(fd);
  return result;
}

// The file open as fd with flags judged as check asks.
OpenedFile Judged(Fd fd, int flags, FileCheck check) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Refused(FileRefusal::CannotOpen, {}, errno);
  if (!S_ISREG(st.st_mode)) return Refused(FileRefusal::NotRegular, "is not a regular file");
  if (check == FileCheck::Regular) return Opened(std::move(fd));
  if (st.st_uid != ::geteuid())
    return Refused(FileRefusal::Untrusted, "belongs to another user (" + UserName(st.st_uid) + ")");
  // Another member of a group folder may put a second name of any file of the user's that the
  // group may write at the program's name: what is written through it would land in that file.
  if ((flags & O_ACCMODE) != O_RDONLY && st.st_nlink > 1)
    return Refused(FileRefusal::Untrusted, "has " + std::to_string(st.st_nlink) +
                                               " names (hard links): what is written to it would change the file of "
                                               "another name");
  if (check == FileCheck::Private && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    return Refused(FileRefusal::Untrusted, "is open to other users (make it private: chmod 600)");
  if (check == FileCheck::Steering) {
    if (std::string why = OtherWriters(fd.get(), st); !why.empty()) return Refused(FileRefusal::Untrusted, why);
  }
  return Opened(std::move(fd));
}

// Why a walk was refused, in words following the name.
OpenedFile RefusedWalk(const ResolvedPath& at) {
  switch (at.refusal) {
    case PathRefusal::OthersLink:
      return Refused(FileRefusal::Untrusted,
                     (at.refused == at.given ? "is" : "leads through " + at.refused + ", which is") +
                         std::string(" a symbolic link of another user (") + UserName(at.linkOwner) + ")");
    case PathRefusal::LinkLoop: return Refused(FileRefusal::NotRegular, "leads to a loop of symbolic links");
    case PathRefusal::TooManyLinks:
      return Refused(FileRefusal::NotRegular,
                     "leads through more than " + std::to_string(kMaxLinksFollowed) + " symbolic links");
    case PathRefusal::NotRegular: return Refused(FileRefusal::NotRegular, "is not a regular file");
    case PathRefusal::Unreachable:
    case PathRefusal::None: break;
  }
  return Refused(FileRefusal::CannotOpen, {}, at.error);
}

OpenedFile OpenChecked(const std::string& path, int flags, FileCheck check) {
  if (check == FileCheck::Regular) {
    Fd fd(::open(path.c_str(), flags | kGuards));
    if (fd.get() < 0) return Refused(FileRefusal::CannotOpen, {}, errno);
    return Judged(std::move(fd), flags, check);
  }
  for (int walk = 0; walk < kWalks; ++walk) {
    const ResolvedPath at = ResolvePath(path, check == FileCheck::Own ? TargetLink::Replace : TargetLink::Follow);
    if (!at.ok()) return RefusedWalk(at);
    if (at.exists() && S_ISLNK(at.status.st_mode)) return Refused(FileRefusal::Untrusted, "is a symbolic link");
    if (!at.exists()) {
      if (!(flags & O_CREAT) || check != FileCheck::Own) return Refused(FileRefusal::CannotOpen, {}, ENOENT);
      // Made exclusively, so that the file opened is the one made here.
      Fd made(::openat(at.folder.get(), at.name.c_str(), flags | O_EXCL | O_NOFOLLOW | kGuards,
                         0666 & ~kOthersWrite));
      if (made.get() >= 0) return Opened(std::move(made));
      if (errno == EEXIST) continue;
      return Refused(FileRefusal::CannotOpen, {}, errno);
    }
    RunRaceStep(RaceWindow::BeforeOpen, at.path);
    // Opened in the folder the walk holds, so only the last name can have changed since: what
    // it holds now is judged on the descriptor.
    Fd fd(::openat(at.folder.get(), at.name.c_str(), (flags & ~O_CREAT) | O_NOFOLLOW | kGuards));
    if (fd.get() < 0 && (errno == ELOOP || errno == ENOENT)) continue;
    if (fd.get() < 0) return Refused(FileRefusal::CannotOpen, {}, errno);
    return Judged(std::move(fd), flags, check);
  }
  return Refused(FileRefusal::CannotOpen, {}, EAGAIN);
}

}  // namespace

OpenedFile OpenFile(const std::string& path, int flags, FileCheck check) {
  OpenedFile file = OpenChecked(path, flags, check);
  // The program goes on without the file's values: the user is told once why.
  if (check == FileCheck::Steering && file.refusal == FileRefusal::Untrusted) SayFileNotUsed(path, file.why);
  return file;
}

}  // namespace lt
