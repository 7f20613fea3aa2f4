/*
 * Opens a file by name and keeps it only if it is a regular file owned by the effective user,
 * judged by fstat on the opened descriptor. The refusal output says why it was refused, and
 * OwnFileRefusalText turns that into words.
 */
#include "platform/files/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_descriptor.h"

namespace lt {

int OpenOwnFile(const std::string& path, int flags, OwnFileRefusal& refusal) {
  Fd file(::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  struct stat st;
  if (file.get() < 0) {
    // With O_NOFOLLOW, a symbolic link at the name makes the open fail with ELOOP, which is
    // reported as Link.
    refusal = errno == ELOOP ? OwnFileRefusal::Link : OwnFileRefusal::CannotOpen;
  } else if (::fstat(file.get(), &st) != 0) {
    refusal = OwnFileRefusal::CannotOpen;
  } else if (!S_ISREG(st.st_mode)) {
    refusal = OwnFileRefusal::NotRegular;
  } else if (st.st_uid != ::geteuid()) {
    refusal = OwnFileRefusal::OtherOwner;
  } else {
    refusal = OwnFileRefusal::None;
    // Releasing hands the descriptor to the caller. On every other branch, Fd closes it when the
    // function returns -1.
    return file.release();
  }
  return -1;
}

std::string OwnFileRefusalText(OwnFileRefusal refusal) {
  switch (refusal) {
    case OwnFileRefusal::Link: return "is a symbolic link";
    case OwnFileRefusal::NotRegular: return "is not a regular file";
    case OwnFileRefusal::OtherOwner: return "belongs to another user";
    case OwnFileRefusal::None:
    case OwnFileRefusal::CannotOpen: break;
  }
  return {};
}

}  // namespace lt
