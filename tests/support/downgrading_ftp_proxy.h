#pragma once
// A man in the middle of an FTP control connection, for tests: it listens on 127.0.0.1,
// passes each connection on to the real server and back, but answers "AUTH" itself with
// 500, as if the server offered no TLS, and keeps every line the client sends (passwords
// included: what an eavesdropper would read).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lt::test {

class DowngradingFtpProxy {
public:
  // server: "127.0.0.1:port" of the real server.
  explicit DowngradingFtpProxy(const std::string& server);
  ~DowngradingFtpProxy();
  DowngradingFtpProxy(const DowngradingFtpProxy&) = delete;
  DowngradingFtpProxy& operator=(const DowngradingFtpProxy&) = delete;

  // "127.0.0.1:port", as a client's server address.
  std::string address() const;
  // Every line the client sent, in order, without its line end.
  std::vector<std::string> clientLines() const;

private:
  void Serve();
  void Relay(int client);

  int listener_ = -1;
  int port_ = 0;
  int serverPort_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::thread thread_;
};

}  // namespace lt::test
