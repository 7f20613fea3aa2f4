/*
 * Moving, handing on and closing the descriptor an Fd owns; -1 means it owns none.
 */
#include "platform/files/file_descriptor.h"

#include <unistd.h>

#include <utility>

namespace lt {

Fd& Fd::operator=(Fd&& other) noexcept {
  // Swapping hands this object's old descriptor to other, whose destructor then closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

int Fd::release() { return std::exchange(fd_, -1); }

bool Fd::Close() {
  const bool ok = fd_ < 0 || ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

}  // namespace lt
