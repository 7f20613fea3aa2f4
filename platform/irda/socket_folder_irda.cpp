/*
 * Presents each Unix-domain socket in a folder as an infrared device and speaks the request
 * protocol of socket_folder_wire to it. enumerateDevices must run first: it fills paths_, the map
 * from device identifier to socket path that iasQuery and connect look up, and each of those two
 * opens a fresh connection through Handshake. After a successful connect, fd_ carries send and
 * receive until close or the destructor. Every failure stores an errno-style code that lastError
 * returns. The folder is checked before each listing, and the serving process's user is checked
 * both at listing and again at every handshake.
 */
#include "platform/irda/socket_folder_irda.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/irda/socket_folder_wire.h"
#include "platform/text_format.h"
#include "platform/ui.h"

namespace lt {

namespace {

// How long a device may take over an IAS query or a connection request.
constexpr unsigned kHandshakeMs = 3000;

// The kernel waits in real time, so the time-outs of these sockets are counted in it too.
std::uint64_t RealMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The refusal shown last: the connect loop lists the devices many times over, and the user
// hears of a folder once, until it is fixed.
std::string& RefusalShown() {
  // One string for the whole process, so every socket made by createSocket shares what was last
  // shown.
  static std::string shown;
  return shown;
}

// Connects a Unix-domain stream socket to path: the descriptor, or -1 with errno set.
int ConnectTo(const std::string& path, int flags) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path also needs room for the terminating NUL, so a path exactly as long as sun_path is
  // refused too.
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // close may change errno, so the connect error is saved and put back for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Holds at most one connected device in fd_. Queries use short-lived connections of their own and
// do not touch fd_.
class FolderSocket : public IrdaSocket {
public:
  FolderSocket(std::string folder, long (*peerUid)(int)) : folder_(std::move(folder)), peerUid_(peerUid) {}
  ~FolderSocket() override { Drop(); }

  bool setOption(IrdaSocketOption option, int value) override {
    // A negative value is refused and leaves the option unchanged. The buffer sizes take effect
    // only on connections opened after this call, and sendTimeoutMs_ is read at each send.
    if (value < 0) return Fail(EINVAL);
    switch (option) {
      case IrdaSocketOption::SendTimeoutMs: sendTimeoutMs_ = value; break;
      case IrdaSocketOption::ReceiveBufferBytes: receiveBuffer_ = value; break;
      case IrdaSocketOption::SendBufferBytes: sendBuffer_ = value; break;
    }
    return true;
  }

  bool enumerateDevices(std::size_t maxDevices, std::vector<IrdaDeviceInfo>& devices) override {
    devices.clear();
    paths_.clear();
    // paths_ is already empty here, so after a refusal no earlier device can be reached and
    // Handshake answers EHOSTUNREACH.
    const std::string refusal = IrdaDeviceFolderRefusal(folder_);
    if (!refusal.empty()) {
      if (RefusalShown() != refusal) MessageDlg(refusal, MessageKind::Error, MessageButtons::Ok);
      RefusalShown() = refusal;
      return Fail(EACCES);
    }
    // Cleared on success, so the next refusal is shown again even if it is the same one as before.
    RefusalShown().clear();
    std::error_code error;
    std::vector<std::string> names;
    // A folder that cannot be read sets error and yields no entries. An entry whose type cannot be
    // read counts as not a socket.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (entry.is_socket(error)) names.push_back(entry.path().filename().string());
    }
    // A missing folder is a neighbourhood with nobody in it.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // Devices are counted as they are accepted, so names skipped below do not use up maxDevices.
      // A maxDevices of 0 lists nobody.
      if (devices.size() == maxDevices) break;
      const std::uint32_t id = irdawire::DeviceIdForName(name);
      // Two names that hash to the same identifier cannot both be listed; the one first in sorted
      // order is kept.
      if (paths_.count(id)) continue;
      const std::string path = (std::filesystem::path(folder_) / name).string();
      // Any connect failure, such as a socket file with no listener, also leaves the device
      // unlisted.
      if (!ServedByThisUser(path)) continue;
      paths_[id] = path;
      devices.push_back({id, name});
    }
    return true;
  }

  bool iasQuery(std::uint32_t deviceId, const std::string& className, const std::string& attributeName,
                IasAttribute& attribute) override {
    irdawire::Request request;
    request.kind = irdawire::kQuery;
    request.className = className;
    request.attributeName = attributeName;
    const int fd = Handshake(deviceId, request);
    if (fd < 0) return false;
    std::vector<std::uint8_t> reply;
    bool found = false;
    irdawire::Parse parse = irdawire::Parse::NeedMore;
    // The limit covers the whole reply rather than each read, so a device that trickles bytes
    // still stops after kHandshakeMs.
    const std::uint64_t start = RealMs();
    while (parse == irdawire::Parse::NeedMore) {
      std::uint8_t chunk[256];
      const int n = ReadSome(fd, chunk, sizeof chunk, Remaining(start, kHandshakeMs));
      if (n <= 0) break;
      reply.insert(reply.end(), chunk, chunk + n);
      parse = irdawire::DecodeQueryReply(reply, found, attribute);
    }
    ::close(fd);
    // If the connection ends or times out before a whole reply arrives, the code ReadSome stored
    // is kept.
    if (parse != irdawire::Parse::Done) return Fail(parse == irdawire::Parse::Bad ? EPROTO : error_);
    // A complete "not found" reply is still a failure, reported as ENOENT.
    return found || Fail(ENOENT);
  }

  bool setNineWireMode(bool on) override {
    nineWire_ = on;
    return true;
  }

  bool connect(std::uint32_t deviceId, const std::string& serviceName) override {
    if (fd_ >= 0) return Fail(EISCONN);
    irdawire::Request request;
    request.kind = irdawire::kConnect;
    request.nineWire = nineWire_;
    request.serviceName = serviceName;
    const int fd = Handshake(deviceId, request);
    if (fd < 0) return false;
    std::uint8_t answer = irdawire::kNo;
    // A device that closes the connection or stays silent for kHandshakeMs counts as no answer.
    if (ReadSome(fd, &answer, 1, kHandshakeMs) != 1 || answer != irdawire::kYes) {
      ::close(fd);
      return Fail(answer == irdawire::kNo ? ECONNREFUSED : error_);
    }
    fd_ = fd;
    return true;
  }

  int send(const std::uint8_t* data, std::size_t size) override {
    if (fd_ < 0) return Fail(ENOTCONN), -1;
    std::size_t sent = 0;
    const std::uint64_t start = RealMs();
    while (sent < size) {
      pollfd p{fd_, POLLOUT, 0};
      // One deadline spans all the partial sends. For example, with 3000 ms and 2000 ms already
      // spent waiting for the first half, the second half gets 1000 ms. A timeout of 0 only checks
      // whether the socket is writable at once.
      const int ready = ::poll(&p, 1, static_cast<int>(Remaining(start, static_cast<unsigned>(sendTimeoutMs_))));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return Fail(ready == 0 ? ETIMEDOUT : errno), -1;
      // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. MSG_DONTWAIT keeps the
      // wait in poll, where the deadline is counted.
      const ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) continue;
        return Fail(errno), -1;
      }
      sent += static_cast<std::size_t>(n);
    }
    return static_cast<int>(sent);
  }

  int receive(std::uint8_t* buffer, std::size_t capacity, unsigned waitMs) override {
    if (fd_ < 0) return Fail(ENOTCONN), -1;
    return ReadSome(fd_, buffer, capacity, waitMs);
  }

  bool close() override {
    if (fd_ < 0) return true;
    const int fd = fd_;
    // fd_ is reset before closing, so a failed close leaves nothing for Drop to close a second
    // time.
    fd_ = -1;
    return ::close(fd) == 0 || Fail(errno);
  }

  int lastError() const override { return error_; }

private:
  // Always returns false, so callers can write return Fail(code), or Fail(code), -1 where a count
  // is expected.
  bool Fail(int code) {
    error_ = code;
    return false;
  }

  void Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // The time left before limitMs runs out from start, never below zero. For example, start 1000
  // and limit 3000 give 1500 at 2500 and 0 at 4200.
  static unsigned Remaining(std::uint64_t start, unsigned limitMs) {
    const std::uint64_t spent = RealMs() - start;
    return spent >= limitMs ? 0 : static_cast<unsigned>(limitMs - spent);
  }

  // Whether the socket at path is served by a process of this user. A probe connection,
  // made without waiting, that carries no request.
  bool ServedByThisUser(const std::string& path) const {
    const int fd = ConnectTo(path, SOCK_NONBLOCK);
    if (fd < 0) return false;
    const bool ours = peerUid_(fd) == static_cast<long>(::geteuid());
    ::close(fd);
    return ours;
  }

  // Connects to the device's socket file and sends the request: the descriptor, or -1. The
  // file may have been replaced since it was listed, so its server is checked again.
  int Handshake(std::uint32_t deviceId, const irdawire::Request& request) {
    const auto it = paths_.find(deviceId);
    if (it == paths_.end()) return Fail(EHOSTUNREACH), -1;
    std::vector<std::uint8_t> bytes;
    if (!irdawire::EncodeRequest(request, bytes)) return Fail(EINVAL), -1;
    const int fd = ConnectTo(it->second, 0);
    // A file removed since the listing reads as an unreachable device rather than a missing file.
    if (fd < 0) return Fail(errno == ENOENT ? EHOSTUNREACH : errno), -1;
    // A peer whose user cannot be told (-1) never matches the effective user and is refused.
    if (peerUid_(fd) != static_cast<long>(::geteuid())) {
      ::close(fd);
      return Fail(EPERM), -1;
    }
    // The buffer sizes are set before the request is sent, so they cover the whole conversation.
    // The results of setsockopt are not checked.
    if (receiveBuffer_ > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, sizeof receiveBuffer_);
    if (sendBuffer_ > 0) ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer_, sizeof sendBuffer_);
    // The request must go out in one send call; a short send counts as a failure.
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
      Fail(errno);
      ::close(fd);
      return -1;
    }
    return fd;
  }

  // Waits up to waitMs for bytes on fd and takes what has come: the count or -1.
  int ReadSome(int fd, std::uint8_t* buffer, std::size_t capacity, unsigned waitMs) {
    const std::uint64_t start = RealMs();
    for (;;) {
      // Bytes that have already arrived are taken without waiting. With waitMs 0, this single
      // attempt is all that is made before ETIMEDOUT.
      const ssize_t n = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
      if (n > 0) return static_cast<int>(n);
      // recv returns 0 when the peer has closed its end; this is reported as ECONNRESET, not as
      // zero bytes.
      if (n == 0) return Fail(ECONNRESET), -1;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Fail(errno), -1;
      const unsigned left = Remaining(start, waitMs);
      if (left == 0) return Fail(ETIMEDOUT), -1;
      pollfd p{fd, POLLIN, 0};
      // An interrupted poll goes round again, and the time left is worked out anew from start.
      if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) return Fail(errno), -1;
    }
  }

  std::string folder_;
  long (*peerUid_)(int fd);
  // Rebuilt by each enumerateDevices, and read by Handshake.
  std::map<std::uint32_t, std::string> paths_;  // devices of the last enumeration
  int fd_ = -1;
  int error_ = 0;
  // In milliseconds; used by send only.
  int sendTimeoutMs_ = 3000;
  int receiveBuffer_ = 0;
  int sendBuffer_ = 0;
  bool nineWire_ = false;
};

}  // namespace

long SocketPeerUid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // A short answer is treated like a failed call, so a partly filled ucred is never read.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) return -1;
  return static_cast<long>(credentials.uid);
}

std::unique_ptr<IrdaSocket> SocketFolderIrda::createSocket() {
  return std::make_unique<FolderSocket>(folder_, peerUid_);
}

std::string DefaultIrdaDeviceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An empty XDG_RUNTIME_DIR counts as unset.
  if (runtime && *runtime) return std::string(runtime) + "/lumatrack-irda";
  // Shared by every user: the name is this user's, the folder is checked before use.
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return (temporary / ("lumatrack-irda-" + std::to_string(::geteuid()))).string();
}

std::string IrdaDeviceFolderRefusal(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    // Any stat failure other than a missing folder, or a failed mkdir, gives no refusal. The
    // listing then finds no entries there.
    if (errno != ENOENT || ::mkdir(folder.c_str(), 0700) != 0) return {};
    // Made now, but the name may have been taken by somebody else in between.
    if (::stat(folder.c_str(), &info) != 0) return {};
  }
  const char* path = folder.c_str();
  // The checks run in order, and the first one that fails is the only reason given.
  if (!S_ISDIR(info.st_mode)) return FormatText("The infrared device folder %s is not a folder.", path);
  if (info.st_uid != ::geteuid())
    return FormatText("The infrared device folder %s belongs to another user and is not used.", path);
  if (info.st_mode & (S_IWGRP | S_IWOTH))
    return FormatText(
        "The infrared device folder %s may be written by other users and is not used. Make it private: chmod 700 %s",
        path, path);
  return {};
}

}  // namespace lt
