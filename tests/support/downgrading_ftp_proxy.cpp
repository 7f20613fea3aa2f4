/*
 * Relays an FTP control connection between a client and a server on loopback, answering each AUTH
 * line itself with a 500 refusal and recording every client line. The constructor binds an
 * ephemeral port and starts one thread running Serve, which accepts one client at a time and hands
 * it to Relay. Relay passes server bytes through unchanged and splits client bytes into CRLF
 * lines. stop_, set by the destructor, ends both loops within one 10 ms poll, and mutex_ guards
 * lines_ between the relay thread and clientLines.
 */
#include "support/downgrading_ftp_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include <gtest/gtest.h>

namespace lt::test {

namespace {

constexpr const char* kRefusal = "500 Command not understood.\r\n";

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// send may write only part of the data, so it loops; MSG_NOSIGNAL turns a closed peer into a
// failed send instead of SIGPIPE.
bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Only the first four characters are compared, ignoring case, so 'auth tls' and 'AUTH SSL' both
// match; a shorter line never does.
bool IsAuth(const std::string& line) {
  if (line.size() < 4) return false;
  std::string verb = line.substr(0, 4);
  for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return verb == "AUTH";
}

}  // namespace

DowngradingFtpProxy::DowngradingFtpProxy(const std::string& server)
    : serverPort_(std::stoi(server.substr(server.rfind(':') + 1))) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the kernel pick a free port; getsockname then reads back which one.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "the proxy cannot listen: " << std::strerror(errno);
    // On failure no thread starts; the destructor still closes a listener that was created.
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

DowngradingFtpProxy::~DowngradingFtpProxy() {
  // Serve and Relay check stop_ after each 10 ms poll, so the join returns soon even while a
  // connection is open.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string DowngradingFtpProxy::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> DowngradingFtpProxy::clientLines() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

void DowngradingFtpProxy::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Relay(client);
    ::close(client);
  }
}

// One control connection at a time, until either side closes it.
void DowngradingFtpProxy::Relay(int client) {
  const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(serverPort_);
  // If the real server cannot be reached, the client is closed without a reply.
  if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (server >= 0) ::close(server);
    return;
  }
  std::string pending;  // client bytes of a line not yet complete
  while (!stop_) {
    pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (::poll(p, 2, 10) <= 0) continue;
    char chunk[4096];
    // Server data is passed through untouched; end of file or a failed send on either side ends
    // the relay.
    if (p[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::recv(server, chunk, sizeof chunk, 0);
      if (n <= 0 || !SendAll(client, chunk, static_cast<std::size_t>(n))) break;
    }
    if (p[0].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      pending.append(chunk, static_cast<std::size_t>(n));
      bool ok = true;
      // A chunk may hold several lines or part of one; complete lines are cut off the front and
      // the rest waits in pending for the next recv.
      for (std::size_t end; ok && (end = pending.find("\r\n")) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        {
          const std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
        }
        // An AUTH line is never forwarded; every other line is re-sent with its CRLF restored.
        ok = IsAuth(line) ? SendAll(client, kRefusal, std::strlen(kRefusal))
                          : SendAll(server, (line + "\r\n").data(), line.size() + 2);
      }
      if (!ok) break;
    }
  }
  ::close(server);
}

}  // namespace lt::test
