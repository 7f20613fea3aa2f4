#pragma once
// An FTP client for window tests: answers from fields set in advance and records each
// call, and whether the hourglass showed while it ran.

#include <deque>
#include <string>
#include <vector>

#include "platform/ftp/ftp_client.h"

namespace lt::test {

class FakeFtpClient : public FtpClient {
public:
  FakeFtpClient();   // installs itself
  ~FakeFtpClient() override;

  int Attach() override;
  void SetTls(const FtpTlsPolicy& policy) override;
  int Connect(const std::string& server, const std::string& user, const std::string& password) override;
  int List(FtpListKind kind, char* buffer, int capacity) override;
  int SetTransferMode(char mode) override;
  int Get(const std::string& spec) override;
  int Put(const std::string& spec) override;
  int Delete(const std::string& remoteName) override;

  // Results of the Connect calls in turn; 0 once the queue is empty.
  std::deque<int> connectResults;
  std::string listing;
  int listResult = 0;  // used instead of the listing when negative
  int putResult = 0;

  // "Connect server user", "List 1", "Mode B", "Get spec", "Put spec", "Delete name", "Attach".
  std::vector<std::string> calls;
  std::vector<std::string> passwords;
  // The policy of each SetTls call: "try", "require" or "off", then " " and the CA file if any.
  std::vector<std::string> tls;
  // Calls made while the hourglass did not show.
  std::vector<std::string> callsWithoutHourglass;

private:
  void Record(const std::string& call);
  FtpClient* previous_;
};

// True while the hourglass shows.
bool HourglassShows();

}  // namespace lt::test
