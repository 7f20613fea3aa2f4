#pragma once
// The two built-in accounts on the program's FTP server. Each part is a local setting
// (section "FTP" of the local settings file) whose default is the built-in value.

#include <string>

namespace lt {

struct FtpAccount {
  std::string server;  // "host" or "host:port"
  std::string user;
  std::string password;
};

// No server is built in: a documentation address that reaches nobody until it is set.
inline constexpr const char* kDefaultFtpServer = "192.0.2.1";

// The account of the FTP transfer window.
FtpAccount FtpTransferAccount();
// The second account, used by the hidden "ftptest" button.
FtpAccount FtpTestAccount();

// Attaches the FTP client and logs in with account, under the hourglass. 0 when connected.
int ConnectFtp(const FtpAccount& account);

}  // namespace lt
