#pragma once
// A device of the infrared neighbourhood on a Unix-domain socket in the device folder
// (wire format in platform/irda/socket_folder_wire.h): the program finds it there and
// talks to it as if it were in infrared range. One service connection at a time; IAS
// queries come on connections of their own.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/irda/irda_peer.h"

namespace lt::recsim {

class IrdaSocketServer {
public:
  // Makes the folder when it is missing and serves peer on the socket folder/name.
  IrdaSocketServer(IrdaPeer& peer, const std::string& folder, const std::string& name);
  ~IrdaSocketServer();  // stops the thread of start() and removes the socket file
  IrdaSocketServer(const IrdaSocketServer&) = delete;
  IrdaSocketServer& operator=(const IrdaSocketServer&) = delete;

  bool ok() const { return listener_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& socketPath() const { return path_; }

  // Serves on this thread while keepGoing() is true (asked every millisecond or so).
  void run(const std::function<bool()>& keepGoing);
  // Serves on a thread of its own until stop(); the peer is the thread's until then.
  void start();
  void stop();

private:
  struct Client;
  class Link;

  void serveOnce(unsigned waitMs);
  void accept();
  void serve(Client& client, std::uint64_t nowMs);
  void close(Client& client);

  IrdaPeer& peer_;
  std::string path_;
  std::string error_;
  int listener_ = -1;
  std::vector<std::unique_ptr<Client>> clients_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
};

}  // namespace lt::recsim
