#pragma once
// An FTP server on 127.0.0.1 for tests, on its own thread so that a client blocking the
// test's thread is still answered. It speaks what an FTP client needs to log in, list,
// fetch, store and delete in one folder (passive mode only) and keeps its files in memory.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class QObject;
class QThread;

namespace lt::test {

class TinyFtpServer {
public:
  TinyFtpServer();  // listening when constructed
  ~TinyFtpServer();
  TinyFtpServer(const TinyFtpServer&) = delete;
  TinyFtpServer& operator=(const TinyFtpServer&) = delete;

  // "127.0.0.1:port", as a client's server address.
  std::string address() const;
  void addAccount(const std::string& user, const std::string& password);
  void putFile(const std::string& name, const std::string& bytes);
  bool hasFile(const std::string& name) const;
  std::string file(const std::string& name) const;
  // Every command line received, in order, on any connection.
  std::vector<std::string> commands() const;
  // The command verb (e.g. "STOR") is answered with a failure from now on.
  void refuse(const std::string& verb);

  // Shared with the server's thread; guarded by mutex.
  struct State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> accounts;
    std::map<std::string, std::string> files;
    std::vector<std::string> commands;
    std::set<std::string> refused;
  };

private:
  std::shared_ptr<State> state_;
  std::unique_ptr<QThread> thread_;
  QObject* worker_ = nullptr;
  int port_ = 0;
};

}  // namespace lt::test
