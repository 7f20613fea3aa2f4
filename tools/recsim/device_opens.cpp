#include "tools/recsim/device_opens.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace lt::recsim {

DeviceOpens::DeviceOpens(const std::string& path) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  if (inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
    error_ = errno;
    ::close(fd_);
    fd_ = -1;
  }
}

DeviceOpens::~DeviceOpens() {
  if (fd_ >= 0) ::close(fd_);
}

bool DeviceOpens::openedAfresh() {
  bool afresh = false;
  if (fd_ < 0) return false;
  alignas(inotify_event) char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_OPEN) && opens_++ == 0) afresh = true;
      // The system merges an event with an equal one still unread, so overlapping opens
      // may count once; the count never goes below nobody.
      if ((event->mask & IN_CLOSE) && opens_ > 0) --opens_;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return afresh;
}

}  // namespace lt::recsim
