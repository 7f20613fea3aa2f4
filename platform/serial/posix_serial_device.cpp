#include "platform/serial/posix_serial_device.h"

// termios2 lives in the kernel's header, which cannot be mixed with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

namespace lt {

namespace {

// Majors of pseudo-terminal slaves: the old BSD ones and the Unix 98 ones.
bool IsPseudoTerminal(dev_t device) {
  const unsigned m = major(device);
  return m == 3 || (m >= 136 && m <= 143);
}

int Errno(int fallback = EIO) { return errno != 0 ? errno : fallback; }

}  // namespace

int ReadTerminalSettings(int fd, SerialLineSettings& settings) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return Errno();
  settings.baudRate = t.c_ospeed;
  switch (t.c_cflag & CSIZE) {
    case CS5: settings.dataBits = 5; break;
    case CS6: settings.dataBits = 6; break;
    case CS7: settings.dataBits = 7; break;
    default: settings.dataBits = 8; break;
  }
  if (!(t.c_cflag & PARENB)) settings.parity = 0;
  else if (t.c_cflag & CMSPAR) settings.parity = (t.c_cflag & PARODD) ? 3 : 4;
  else settings.parity = (t.c_cflag & PARODD) ? 1 : 2;
  settings.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
  settings.ctsOutputFlow = settings.rtsHandshake = (t.c_cflag & CRTSCTS) != 0;
  settings.xonXoffOutput = (t.c_iflag & IXON) != 0;
  settings.xonXoffInput = (t.c_iflag & IXOFF) != 0;
  settings.xonChar = t.c_cc[VSTART];
  settings.xoffChar = t.c_cc[VSTOP];
  return 0;
}

int ConfigureTerminal(int fd, const SerialLineSettings& s) {
  if (s.baudRate == 0 || s.dataBits < 5 || s.dataBits > 8 || s.parity < 0 || s.parity > 4 ||
      s.stopBits < 0 || s.stopBits > 2)
    return EINVAL;
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return Errno();
  // Raw bytes: no line editing, echo, signals or translation; the receiver always on
  // and the carrier line ignored.
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kSizes[s.dataBits - 5];
  if (s.parity != 0) t.c_cflag |= PARENB | INPCK;
  if (s.parity == 1 || s.parity == 3) t.c_cflag |= PARODD;
  if (s.parity >= 3) t.c_cflag |= CMSPAR;
  if (s.stopBits != 0) t.c_cflag |= CSTOPB;
  if (s.ctsOutputFlow || s.rtsHandshake) t.c_cflag |= CRTSCTS;
  if (s.xonXoffOutput) t.c_iflag |= IXON;
  if (s.xonXoffInput) t.c_iflag |= IXOFF;
  t.c_cc[VSTART] = s.xonChar;
  t.c_cc[VSTOP] = s.xoffChar;
  // With the descriptor non-blocking, a minimum of one byte makes an empty line answer
  // EAGAIN, so that a read of 0 bytes only ever means the other side has gone.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  t.c_ospeed = t.c_ispeed = s.baudRate;
  if (ioctl(fd, TCSETS2, &t) != 0) return Errno();
  return 0;
}

namespace {

class PosixSerialDevice : public SerialDevice {
public:
  PosixSerialDevice(int fd, bool pseudoTerminal, const struct termios2& original)
      : fd_(fd), pseudoTerminal_(pseudoTerminal), original_(original), rate_(original.c_ospeed) {}

  ~PosixSerialDevice() override { close(); }

  int readSettings(SerialLineSettings& settings) override { return ReadTerminalSettings(fd_, settings); }

  int configure(const SerialLineSettings& settings) override {
    const int error = ConfigureTerminal(fd_, settings);
    if (error == 0) rate_ = settings.baudRate;
    return error;
  }

  int read(std::uint8_t* buffer, std::size_t size, std::size_t& count) override {
    count = 0;
    if (size == 0) return 0;
    const int error = fill();
    count = std::min(size, buffered());
    std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(aheadStart_), count, buffer);
    aheadStart_ += count;
    return count ? 0 : error;
  }

  int write(const std::uint8_t* data, std::size_t size, std::size_t& written) override {
    written = 0;
    // The wait for room is bounded by the time the bytes need on the line, plus a second.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000) +
                       std::chrono::milliseconds(size * 10'000 / (rate_ ? rate_ : 1));
    while (written < size) {
      const ssize_t n = ::write(fd_, data + written, size - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return Errno();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
      if (left.count() <= 0) return ETIMEDOUT;
      struct pollfd p {fd_, POLLOUT, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return Errno();
      if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return EIO;
    }
    return 0;
  }

  int inputQueued(std::size_t& count) override {
    count = 0;
    int waiting = 0;
    if (ioctl(fd_, FIONREAD, &waiting) != 0) return Errno();
    count = buffered() + static_cast<std::size_t>(waiting);
    if (count) return 0;
    struct pollfd p {fd_, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return EIO;
    return 0;
  }

  int outputQueued(std::size_t& count) override {
    int waiting = 0;
    count = 0;
    if (ioctl(fd_, TIOCOUTQ, &waiting) != 0) return Errno();
    count = static_cast<std::size_t>(waiting);
    return 0;
  }

  bool hasModemLines() const override { return !pseudoTerminal_; }

  int setLine(SerialLine line, bool on) override {
    if (pseudoTerminal_) return 0;
    int bits = line == SerialLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
    return ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0 ? 0 : Errno();
  }

  int modemStatus(SerialModemStatus& status) override {
    status = {};
    if (pseudoTerminal_) return 0;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) return Errno();
    status.cts = bits & TIOCM_CTS;
    status.dsr = bits & TIOCM_DSR;
    status.ring = bits & TIOCM_RI;
    status.dcd = bits & TIOCM_CD;
    return 0;
  }

  int setBreak(bool on) override {
    if (pseudoTerminal_) return 0;
    return ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : Errno();
  }

  int takeLineErrors(SerialLineErrors& errors) override {
    errors = {};
    struct serial_icounter_struct now {};
    // Devices without error counters (pseudo-terminals, some adapters) report none.
    if (ioctl(fd_, TIOCGICOUNT, &now) != 0) return 0;
    errors.overrun = now.overrun != counters_.overrun;
    errors.parity = now.parity != counters_.parity;
    errors.framing = now.frame != counters_.frame;
    errors.breakReceived = now.brk != counters_.brk;
    errors.bufferOverrun = now.buf_overrun != counters_.buf_overrun;
    counters_ = now;
    return 0;
  }

  int close() override {
    if (fd_ < 0) return 0;
    ioctl(fd_, TCSETS2, &original_);
    // Exclusive use ends with this handle: a terminal that another handle keeps alive (a
    // pseudo-terminal's other side) would otherwise refuse every later open without privileges.
    ioctl(fd_, TIOCNXCL);
    const int result = ::close(fd_) == 0 ? 0 : Errno();
    fd_ = -1;
    return result;
  }

  void primeErrorCounters() { ioctl(fd_, TIOCGICOUNT, &counters_); }

private:
  std::size_t buffered() const { return aheadEnd_ - aheadStart_; }

  // Byte-by-byte readers poll a lot: each system read takes all that has arrived, and
  // later reads are served from here until it is used up.
  int fill() {
    if (buffered()) return 0;
    aheadStart_ = aheadEnd_ = 0;
    const ssize_t n = ::read(fd_, ahead_.data(), ahead_.size());
    if (n > 0) {
      aheadEnd_ = static_cast<std::size_t>(n);
      return 0;
    }
    if (n == 0) return EIO;  // end of file: the other side has gone
    if (errno == EAGAIN || errno == EINTR) return 0;
    return Errno();
  }


  int fd_;
  bool pseudoTerminal_;
  struct termios2 original_;
  std::uint32_t rate_;
  struct serial_icounter_struct counters_ {};
  std::array<std::uint8_t, 4096> ahead_{};
  std::size_t aheadStart_ = 0, aheadEnd_ = 0;
};

}  // namespace

std::unique_ptr<SerialDevice> OpenPosixSerialDevice(const std::string& path, int& error) {
  error = 0;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = Errno();
    return nullptr;
  }
  auto fail = [fd, &error](int code) -> std::unique_ptr<SerialDevice> {
    error = code;
    ::close(fd);
    return nullptr;
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return fail(Errno());
  if (!S_ISCHR(info.st_mode) || !isatty(fd)) return fail(ENOTTY);
  // TIOCEXCL keeps other users out, but not a privileged one; the lock keeps out every
  // program that asks for it, this one included.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : Errno());
  ioctl(fd, TIOCEXCL);
  struct termios2 original {};
  if (ioctl(fd, TCGETS2, &original) != 0) return fail(Errno());
  auto device = std::make_unique<PosixSerialDevice>(fd, IsPseudoTerminal(info.st_rdev), original);
  device->primeErrorCounters();
  return device;
}

}  // namespace lt
