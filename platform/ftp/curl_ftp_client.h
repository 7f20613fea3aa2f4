#pragma once
// The FTP client over libcurl. One easy handle and the multi handle that runs it hold the
// session, so the control connection made by Connect (over TLS as the policy says, the
// server's certificate verified) is reused by the operations after it.

#include <curl/curl.h>

#include <string>

#include "platform/ftp/ftp_client.h"

namespace lt {

class CurlFtpClient : public FtpClient {
public:
  CurlFtpClient() = default;
  ~CurlFtpClient() override;
  CurlFtpClient(const CurlFtpClient&) = delete;
  CurlFtpClient& operator=(const CurlFtpClient&) = delete;

  int Attach() override;
  void SetTls(const FtpTlsPolicy& policy) override;
  int Connect(const std::string& server, const std::string& user, const std::string& password) override;
  int List(FtpListKind kind, char* buffer, int capacity) override;
  int SetTransferMode(char mode) override;
  int Get(const std::string& spec) override;
  int Put(const std::string& spec) override;
  int Delete(const std::string& remoteName) override;

private:
  // Closes the connection and forgets the handles.
  void EndSession();
  // Runs the request set up on the easy handle to its end.
  CURLcode Perform();
  // 0 when a session is open, then Configure.
  int Prepare(const std::string& remotePath);
  // Clears the options of the request before and sets those every request shares, with the
  // URL of remotePath ("" for the login folder). 0, or why no request can be made.
  int Configure(const std::string& remotePath);
  std::string Url(const std::string& remotePath) const;

  CURL* handle_ = nullptr;
  CURLM* multi_ = nullptr;
  bool attached_ = false;
  bool connected_ = false;
  bool binary_ = false;
  std::string server_;
  std::string user_;
  std::string password_;
  FtpTlsPolicy tls_;
};

}  // namespace lt
