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

namespace lt {

namespace {

// How long a device may take over an IAS query or a connection request.
constexpr unsigned kHandshakeMs = 3000;

// The kernel waits in real time, so the time-outs of these sockets are counted in it too.
std::uint64_t RealMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class FolderSocket : public IrdaSocket {
public:
  explicit FolderSocket(std::string folder) : folder_(std::move(folder)) {}
  ~FolderSocket() override { Drop(); }

  bool setOption(IrdaSocketOption option, int value) override {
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
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (entry.is_socket(error)) names.push_back(entry.path().filename().string());
    }
    // A missing folder is a neighbourhood with nobody in it.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (devices.size() == maxDevices) break;
      const std::uint32_t id = irdawire::DeviceIdForName(name);
      if (paths_.count(id)) continue;
      paths_[id] = (std::filesystem::path(folder_) / name).string();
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
    const std::uint64_t start = RealMs();
    while (parse == irdawire::Parse::NeedMore) {
      std::uint8_t chunk[256];
      const int n = ReadSome(fd, chunk, sizeof chunk, Remaining(start, kHandshakeMs));
      if (n <= 0) break;
      reply.insert(reply.end(), chunk, chunk + n);
      parse = irdawire::DecodeQueryReply(reply, found, attribute);
    }
    ::close(fd);
    if (parse != irdawire::Parse::Done) return Fail(parse == irdawire::Parse::Bad ? EPROTO : error_);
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
      const int ready = ::poll(&p, 1, static_cast<int>(Remaining(start, static_cast<unsigned>(sendTimeoutMs_))));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return Fail(ready == 0 ? ETIMEDOUT : errno), -1;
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
    fd_ = -1;
    return ::close(fd) == 0 || Fail(errno);
  }

  int lastError() const override { return error_; }

private:
  bool Fail(int code) {
    error_ = code;
    return false;
  }

  void Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  static unsigned Remaining(std::uint64_t start, unsigned limitMs) {
    const std::uint64_t spent = RealMs() - start;
    return spent >= limitMs ? 0 : static_cast<unsigned>(limitMs - spent);
  }

  // Connects to the device's socket file and sends the request: the descriptor, or -1.
  int Handshake(std::uint32_t deviceId, const irdawire::Request& request) {
    const auto it = paths_.find(deviceId);
    if (it == paths_.end()) return Fail(EHOSTUNREACH), -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (it->second.size() >= sizeof address.sun_path) return Fail(ENAMETOOLONG), -1;
    std::memcpy(address.sun_path, it->second.c_str(), it->second.size() + 1);
    std::vector<std::uint8_t> bytes;
    if (!irdawire::EncodeRequest(request, bytes)) return Fail(EINVAL), -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Fail(errno), -1;
    if (receiveBuffer_ > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, sizeof receiveBuffer_);
    if (sendBuffer_ > 0) ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer_, sizeof sendBuffer_);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
      Fail(errno == ENOENT ? EHOSTUNREACH : errno);
      ::close(fd);
      return -1;
    }
    return fd;
  }

  // Waits up to waitMs for bytes on fd and takes what has come: the count or -1.
  int ReadSome(int fd, std::uint8_t* buffer, std::size_t capacity, unsigned waitMs) {
    const std::uint64_t start = RealMs();
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
      if (n > 0) return static_cast<int>(n);
      if (n == 0) return Fail(ECONNRESET), -1;
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return Fail(errno), -1;
      const unsigned left = Remaining(start, waitMs);
      if (left == 0) return Fail(ETIMEDOUT), -1;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) return Fail(errno), -1;
    }
  }

  std::string folder_;
  std::map<std::uint32_t, std::string> paths_;  // devices of the last enumeration
  int fd_ = -1;
  int error_ = 0;
  int sendTimeoutMs_ = 3000;
  int receiveBuffer_ = 0;
  int sendBuffer_ = 0;
  bool nineWire_ = false;
};

}  // namespace

std::unique_ptr<IrdaSocket> SocketFolderIrda::createSocket() { return std::make_unique<FolderSocket>(folder_); }

std::string DefaultIrdaDeviceFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime && *runtime ? runtime : "/tmp";
  return base + "/lumatrack-irda";
}

}  // namespace lt
