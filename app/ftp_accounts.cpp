/*
 * Logs the shared FTP client in with one of two accounts. ReadAccount builds the account from the
 * local settings and a private accounts file, TlsPolicy picks the TLS mode, and ConnectFtp applies
 * both to ftpClient() and logs the outcome. The accounts file is read before the client is
 * touched, and ConnectFtp attaches the client, sets the TLS policy and only then connects.
 */
#include "app/ftp_accounts.h"

#include <QString>
#include <optional>
#include <string>

#include "app/hourglass_cursor.h"
#include "platform/ftp/ftp_client.h"
#include "platform/local_settings.h"
#include "platform/private_settings.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/logger.h"

namespace lt {

namespace {

struct FtpAccount {
  std::string server;  // "host" or "host:port"
  std::string user;
  std::string password;
};

// Only a missing key falls back to builtIn; a key present with an empty value gives the empty
// string.
std::string Value(const PrivateSettings& file, const char* key, const char* builtIn) {
  const auto found = file.values.find(key);
  return found == file.values.end() ? builtIn : found->second;
}

// The account, or nothing when the accounts file is refused (after saying why).
std::optional<FtpAccount> ReadAccount(FtpAccountKind kind) {
  const std::string path = LocalSettingsFile(kFtpAccountsFileName);
  const PrivateSettings file = ReadPrivateSettings(path);
  // A non-empty refusal means the file was not accepted: its path and the reason are logged and
  // shown, and no account is returned, so the built-in values are not used.
  if (!file.refusal.empty()) {
    const std::string why = FormatText("FTP accounts not used: %s %s", path.c_str(), file.refusal.c_str());
    DebugLog.Log(why, 1);
    MessageDlg(why, MessageKind::Warning);
    return std::nullopt;
  }
  const std::string server = LocalSetting("FTP/Server", kDefaultFtpServer);
  if (kind == FtpAccountKind::Test)
    return FtpAccount{server, Value(file, "FTP/TestUser", "quillmar"), Value(file, "FTP/TestPassword", "wKp48m2Rd6")};
  return FtpAccount{server, Value(file, "FTP/User", "quorvantix"), Value(file, "FTP/Password", "Pwtre#kaB4L7n")};
}

FtpTlsPolicy TlsPolicy() {
  FtpTlsPolicy policy;
  policy.caFile = LocalSetting("FTP/CAFile", "");
  // Trimmed and lowercased first, so " Try " or "OFF" match as well.
  const QString use = QString::fromStdString(LocalSetting("FTP/TLS", "require")).trimmed().toLower();
  if (use == QLatin1String("off")) {
    policy.use = FtpTls::Off;
  } else if (use == QLatin1String("try")) {
    policy.use = FtpTls::Try;
  } else {
    // A misspelt value must not end up in the clear.
    if (use != QLatin1String("require"))
      DebugLog.Log(FormatText("FTP/TLS=%s is not try, require or off: TLS is required", qPrintable(use)), 1);
    policy.use = FtpTls::Require;
  }
  return policy;
}

}  // namespace

bool ConnectFtp(FtpAccountKind kind) {
  const std::optional<FtpAccount> account = ReadAccount(kind);
  // A refused accounts file stops here, before the client is attached or configured.
  if (!account) return false;
  int result;
  {
    HourglassCursor wait;
    ftpClient().Attach();
    ftpClient().SetTls(TlsPolicy());
    result = ftpClient().Connect(account->server, account->user, account->password);
  }
  // Only the server and user go into the log; success is logged at level 3, and failure at level 1
  // with the FtpResultText of the code.
  if (result == kFtpOk)
    DebugLog.Log(FormatText("FTP connected to %s as %s", account->server.c_str(), account->user.c_str()), 3);
  else
    DebugLog.Log(FormatText("FTP could not connect to %s as %s: %s", account->server.c_str(), account->user.c_str(),
                            FtpResultText(result)),
                 1);
  return result == kFtpOk;
}

}  // namespace lt
