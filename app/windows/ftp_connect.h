#pragma once
// Logging in to the program's FTP server, under the hourglass.

#include "app/ftp/ftp_accounts.h"

namespace lt {

// Attaches the FTP client and logs in with the account under the hourglass, and logs a
// failure. True when connected. An accounts file that others can read is refused with a
// warning (and false) before anything is sent.
bool ConnectFtp(FtpAccountKind kind);

}  // namespace lt
