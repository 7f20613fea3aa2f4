/*
 * Opens a pseudo-terminal pair: the master end is kept as peer_, and the slave's path is recorded
 * and opened again as keeper_, so that it can be switched to raw bytes with default settings. Any
 * failure stores an errno code in error_ and closes both ends through hangUp, which leaves ok()
 * false. send and receive never wait; they return 0 on EAGAIN and a negated errno on other errors.
 */
#include "platform/serial/pseudo_terminal.h"

#include "platform/serial/posix_serial_device.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace lt {

PseudoTerminal::PseudoTerminal() {
  peer_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (peer_ < 0 || grantpt(peer_) != 0 || unlockpt(peer_) != 0) {
    error_ = errno;
    hangUp();
    return;
  }
  char name[128] = {};
  if (ptsname_r(peer_, name, sizeof name) != 0) {
    error_ = errno;
    hangUp();
    return;
  }
  devicePath_ = name;
  // A fresh terminal echoes and edits lines; a serial line does neither.
  keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // A configuration failure keeps ConfigureTerminal's code in error_; a failed open overwrites it
  // with errno.
  if (keeper_ < 0 || (error_ = ConfigureTerminal(keeper_, SerialLineSettings{})) != 0) {
    if (keeper_ < 0) error_ = errno;
    hangUp();
  }
}

void PseudoTerminal::discardUnread() {
  if (keeper_ >= 0) tcflush(keeper_, TCIFLUSH);
}

int PseudoTerminal::deviceSettings(SerialLineSettings& settings) const {
  return keeper_ < 0 ? EBADF : ReadTerminalSettings(keeper_, settings);
}

PseudoTerminal::~PseudoTerminal() { hangUp(); }

long PseudoTerminal::send(const std::uint8_t* data, std::size_t size) {
  if (peer_ < 0) return -EBADF;
  const ssize_t n = ::write(peer_, data, size);
  if (n >= 0) return n;
  return errno == EAGAIN ? 0 : -errno;
}

long PseudoTerminal::receive(std::uint8_t* buffer, std::size_t size) {
  if (peer_ < 0) return -EBADF;
  const ssize_t n = ::read(peer_, buffer, size);
  if (n >= 0) return n;
  return errno == EAGAIN ? 0 : -errno;
}

void PseudoTerminal::hangUp() {
  if (keeper_ >= 0) ::close(keeper_);
  if (peer_ >= 0) ::close(peer_);
  // Resetting both to -1 lets the destructor call hangUp again without closing anything twice.
  keeper_ = peer_ = -1;
}

}  // namespace lt
