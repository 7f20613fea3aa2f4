/*
 * Serves one IrdaPeer on a listening Unix-domain stream socket, polling the listener and all
 * clients in one loop. A new connection first sends a request in the socket-folder wire format: a
 * query is answered from the peer's IAS and then closed, while a connection request is accepted or
 * refused. An accepted connection then carries raw service bytes to peer_.receive, with Link as
 * the way back. Closing is deferred through the closing flag until the end of serve(), and
 * serveOnce then drops every client whose fd is -1. The loop runs on the caller's thread through
 * run() or on thread_ through start().
 */
#include "tools/recsim/irda_socket_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/irda/socket_folder_wire.h"

namespace lt::recsim {

namespace {

std::uint64_t NowMs() {
  using namespace std::chrono;
  // The steady clock keeps the peer's due times from jumping when the wall clock changes.
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Writes all of the bytes, waiting for room as needed; false when the other side is gone.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; MSG_DONTWAIT with the
    // poll below waits at most 100 ms at a time for room.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    // A send of zero bytes or any other error ends the write with false.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

struct IrdaSocketServer::Client {
  int fd = -1;
  std::vector<std::uint8_t> request;  // until the opening request is complete
  bool service = false;               // the connection carries the service's bytes
  bool closing = false;
};

// The service connection as the peer sees it.
class IrdaSocketServer::Link : public IrdaPeerLink {
public:
  explicit Link(Client& client) : client_(client) {}
  void send(const std::uint8_t* data, std::size_t size) override {
    // Once a write has failed, later sends are dropped, and serve closes the client at its end.
    if (!client_.closing && !WriteAll(client_.fd, data, size)) client_.closing = true;
  }
  // Only marks the client; serve closes the socket afterwards, and close tells the peer of the
  // disconnection.
  void hangUp() override { client_.closing = true; }

private:
  Client& client_;
};

IrdaSocketServer::IrdaSocketServer(IrdaPeer& peer, const std::string& folder, const std::string& name)
    : peer_(peer), path_((std::filesystem::path(folder) / name).string()) {
  std::error_code ec;
  // The program talks only to devices in a folder that nobody else may write: made so at
  // once, never open to others for a moment.
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
  ::mkdir(folder.c_str(), 0700);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating NUL must fit, because the memcpy copies size+1 bytes.
  if (path_.size() >= sizeof address.sun_path) {
    error_ = "socket path too long: " + path_;
    return;
  }
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  // A socket file left by an earlier run would make bind fail.
  std::filesystem::remove(path_, ec);
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 8) != 0) {
    error_ = path_ + ": " + std::strerror(errno);
    // With listener_ at -1, ok() is false and run serves nothing.
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }
}

IrdaSocketServer::~IrdaSocketServer() {
  // The thread is stopped first so that it no longer touches clients_ or the peer.
  stop();
  // Closing a service client here still reports the disconnection to the peer.
  for (auto& client : clients_) close(*client);
  if (listener_ >= 0) {
    ::close(listener_);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
}

void IrdaSocketServer::run(const std::function<bool()>& keepGoing) {
  while (ok() && keepGoing()) serveOnce(1);
}

void IrdaSocketServer::start() {
  stopRequested_ = false;
  // Clearing the flag lets start run again after a stop.
  thread_ = std::thread([this] { run([this] { return !stopRequested_; }); });
}

void IrdaSocketServer::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
}

void IrdaSocketServer::serveOnce(unsigned waitMs) {
  std::vector<pollfd> fds{{listener_, POLLIN, 0}};
  for (const auto& client : clients_) fds.push_back({client->fd, POLLIN, 0});
  ::poll(fds.data(), fds.size(), static_cast<int>(waitMs));
  if (fds[0].revents & POLLIN) accept();
  const std::uint64_t now = NowMs();
  // Every client is served each round, even without input, so the service peer is ticked about
  // every millisecond.
  for (auto& client : clients_) serve(*client, now);
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->fd < 0; }),
                 clients_.end());
}

void IrdaSocketServer::accept() {
  for (;;) {
    // Accepts until the queue is empty (accept4 fails with EAGAIN on the non-blocking listener).
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    auto client = std::make_unique<Client>();
    client->fd = fd;
    clients_.push_back(std::move(client));
  }
}

void IrdaSocketServer::serve(Client& client, std::uint64_t nowMs) {
  Link link(client);
  std::uint8_t chunk[1024];
  for (;;) {
    const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    // Zero bytes means the other side closed the connection.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
      client.closing = true;
      break;
    }
    if (n < 0) break;
    if (client.service) {
      peer_.receive(chunk, static_cast<std::size_t>(n), nowMs, link);
      continue;
    }
    client.request.insert(client.request.end(), chunk, chunk + n);
    irdawire::Request request;
    std::size_t used = 0;
    const irdawire::Parse parse = irdawire::DecodeRequest(client.request, request, used);
    // A partly received request waits in client.request for the next read.
    if (parse == irdawire::Parse::NeedMore) continue;
    if (parse == irdawire::Parse::Bad) {
      client.closing = true;
      break;
    }
    if (request.kind == irdawire::kQuery) {
      IasAttribute attribute;
      const bool found = peer_.iasQuery(request.className, request.attributeName, attribute);
      const auto reply = irdawire::EncodeQueryReply(found ? &attribute : nullptr);
      WriteAll(client.fd, reply.data(), reply.size());
      client.closing = true;
      break;
    }
    // The client being served is not yet a service client, so busy means another connection holds
    // the service; only one at a time is allowed.
    const bool busy = std::any_of(clients_.begin(), clients_.end(), [](const auto& c) { return c->service; });
    const bool accepted = !busy && peer_.accept(request.serviceName, request.nineWire);
    const std::uint8_t answer = accepted ? irdawire::kYes : irdawire::kNo;
    WriteAll(client.fd, &answer, 1);
    if (!accepted) {
      client.closing = true;
      break;
    }
    client.service = true;
    // Service bytes that came in the same read as the request are passed on at once.
    if (client.request.size() > used)
      peer_.receive(client.request.data() + used, client.request.size() - used, nowMs, link);
    client.request.clear();
  }
  if (client.service && !client.closing) peer_.tick(nowMs, link);
  if (client.closing) close(client);
}

void IrdaSocketServer::close(Client& client) {
  if (client.fd < 0) return;
  // The peer hears only of service connections going away.
  if (client.service) peer_.disconnected();
  ::close(client.fd);
  client.fd = -1;
  client.service = false;
}

}  // namespace lt::recsim
