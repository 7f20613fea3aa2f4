#pragma once
// When a program opens a device that nobody had open: the opens and closes of the device's
// node as the system reports them. A serial port just opened holds nothing of what came
// down the line before; the simulator's pseudo-terminal, which the simulator itself keeps
// alive, would hold all of it, so the simulator asks here when to drop it.

#include <string>

namespace lt::recsim {

class DeviceOpens {
public:
  // Counts from now on: handles opened before are not counted.
  explicit DeviceOpens(const std::string& path);
  ~DeviceOpens();
  DeviceOpens(const DeviceOpens&) = delete;
  DeviceOpens& operator=(const DeviceOpens&) = delete;

  bool ok() const { return fd_ >= 0; }
  int error() const { return error_; }
  // Readable when there is news, for poll().
  int fd() const { return fd_; }

  // Takes the news: true when, since the previous call, the device was opened while
  // nobody had it open.
  bool openedAfresh();

private:
  int fd_ = -1;
  int error_ = 0;
  int opens_ = 0;
};

}  // namespace lt::recsim
