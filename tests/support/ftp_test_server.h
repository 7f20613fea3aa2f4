#pragma once
// A real FTP server on 127.0.0.1 for tests: pyftpdlib (Debian's python3-pyftpdlib) run by
// tests/support/ftp_server.py in a process of its own, so a client blocking the test's
// thread is still answered. It serves a fresh folder, optionally over TLS with a throwaway
// certificate made when it starts, and records every command it receives.

#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace lt::test {

struct FtpTestAccount {
  std::string user;
  std::string password;
  // pyftpdlib's permission letters: e (change folder), l (list), r (fetch), a, d (delete),
  // f, m, w (store).
  std::string perm = "elradfmw";
};

enum class FtpTestTls {
  Off,
  Offered,   // AUTH TLS is answered; the clear is allowed too
  Required,  // on the control and the data connections
};

struct FtpTestServerOptions {
  std::vector<FtpTestAccount> accounts;
  FtpTestTls tls = FtpTestTls::Off;
  // When above 0 the server process dies once a download has sent this many bytes.
  long long dropAfter = 0;
};

class FtpTestServer {
public:
  // Listening when constructed; a server that does not start fails the test.
  explicit FtpTestServer(const FtpTestServerOptions& options);
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // "127.0.0.1:port", as a client's server address.
  std::string address() const;
  // The PEM file of the server's certificate, for a client to trust; empty without TLS.
  std::string certificate() const;

  void putFile(const std::string& name, const std::string& bytes);
  bool hasFile(const std::string& name) const;
  std::string file(const std::string& name) const;
  // Every command line received, in order, on any connection ("PASS ****" for a password).
  std::vector<std::string> commands() const;
  bool received(const std::string& command) const;

private:
  std::string root(const std::string& name) const;
  std::string work(const std::string& name) const;

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_ = false;
};

}  // namespace lt::test
