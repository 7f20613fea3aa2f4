#pragma once
// An owned POSIX file descriptor: closed when the object goes, unless handed on.

namespace lt {

class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor to the caller, who closes it; this object then owns none.
  int release();
  // Closes the descriptor; false when the close reported an error.
  bool Close();

private:
  int fd_ = -1;
};

}  // namespace lt
