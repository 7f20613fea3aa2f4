#include "app/ftp_accounts.h"

#include "app/hourglass_cursor.h"
#include "platform/ftp/ftp_client.h"
#include "platform/local_settings.h"

namespace lt {

FtpAccount FtpTransferAccount() {
  return {LocalSetting("FTP/Server", kDefaultFtpServer), LocalSetting("FTP/User", "quorvantix"),
          LocalSetting("FTP/Password", "Pwtre#kaB4L7n")};
}

FtpAccount FtpTestAccount() {
  return {LocalSetting("FTP/Server", kDefaultFtpServer), LocalSetting("FTP/TestUser", "quillmar"),
          LocalSetting("FTP/TestPassword", "wKp48m2Rd6")};
}

int ConnectFtp(const FtpAccount& account) {
  HourglassCursor wait;
  ftpClient().Attach();
  return ftpClient().Connect(account.server, account.user, account.password);
}

}  // namespace lt
