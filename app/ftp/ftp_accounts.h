#pragma once
// The two built-in accounts on the program's FTP server and what they log in with. The server
// and the TLS policy are local settings: "FTP/Server", "FTP/TLS" (require, the default; try
// or off only for a server without TLS) and "FTP/CAFile" (certificates to trust for the
// server). User names and passwords live in a file of their own that only its owner may
// read, section [FTP] with User, Password, TestUser and TestPassword; the built-in values
// stand for what it does not hold.
// Passwords are never logged or shown.

#include <optional>
#include <string>

#include "platform/ftp/ftp_client.h"

namespace lt {

inline constexpr const char* kFtpAccountsFileName = "LumatrackFtpAccounts.ini";

// No server is built in: a documentation address that reaches nobody until it is set.
inline constexpr const char* kDefaultFtpServer = "192.0.2.1";

enum class FtpAccountKind {
  Transfer,  // the account of the FTP transfer window
  Test,      // the second account, used by the hidden "ftptest" button
};

struct FtpAccount {
  std::string server;  // "host" or "host:port"
  std::string user;
  std::string password;
};

// The account, or nothing when the accounts file is refused (after saying why: an accounts
// file that others can read is refused with a warning).
std::optional<FtpAccount> ReadAccount(FtpAccountKind kind);

// The TLS policy of FTP/TLS and FTP/CAFile; a value of FTP/TLS other than try or off
// requires TLS.
FtpTlsPolicy TlsPolicy();

}  // namespace lt
