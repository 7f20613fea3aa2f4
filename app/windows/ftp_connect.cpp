/*
 * Logs in to the FTP server with the stored account of the given kind. It reads the account, then
 * attaches the client, applies the TLS policy and connects while the hourglass shows. The outcome
 * is logged: level 3 on success, level 1 with the result text on failure.
 */
#include "app/windows/ftp_connect.h"

#include <optional>

#include "app/windows/hourglass_cursor.h"
#include "platform/ftp/ftp_client.h"
#include "platform/text_format.h"
#include "recordings/logger.h"

namespace lt {

bool ConnectFtp(FtpAccountKind kind) {
  const std::optional<FtpAccount> account = ReadAccount(kind);
  if (!account) return false;
  int result;
  {
    HourglassCursor wait;
    ftpClient().Attach();
    ftpClient().SetTls(TlsPolicy());
    result = ftpClient().Connect(account->server, account->user, account->password);
  }
  if (result == kFtpOk)
    DebugLog.Log(FormatText("FTP connected to %s as %s", account->server.c_str(), account->user.c_str()), 3);
  else
    DebugLog.Log(FormatText("FTP could not connect to %s as %s: %s", account->server.c_str(), account->user.c_str(),
                            FtpResultText(result)),
                 1);
  return result == kFtpOk;
}

}  // namespace lt
