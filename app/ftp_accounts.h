#pragma once
// The two built-in accounts on the program's FTP server and the way they log in. The server
// and the TLS policy are local settings: "FTP/Server", "FTP/TLS" (require, the default; try
// or off only for a server without TLS) and "FTP/CAFile" (certificates to trust for the
// server). User names and passwords live in a file of their own that only its owner may
// read, section [FTP] with User, Password, TestUser and TestPassword; the built-in values
// stand for what it does not hold.
// Passwords are never logged or shown.

namespace lt {

inline constexpr const char* kFtpAccountsFileName = "LumatrackFtpAccounts.ini";

// No server is built in: a documentation address that reaches nobody until it is set.
inline constexpr const char* kDefaultFtpServer = "192.0.2.1";

enum class FtpAccountKind {
  Transfer,  // the account of the FTP transfer window
  Test,      // the second account, used by the hidden "ftptest" button
};

// Attaches the FTP client and logs in with the account under the hourglass, and logs a
// failure. True when connected. An accounts file that others can read is refused with a
// warning (and false) before anything is sent.
bool ConnectFtp(FtpAccountKind kind);

}  // namespace lt
