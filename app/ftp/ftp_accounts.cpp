/*
 * Supplies what an FTP login needs: ReadAccount joins the server from the local settings with a
 * user and password from the private accounts file, taking a built-in value for each key the file
 * lacks, and TlsPolicy turns the FTP/TLS setting into one of three modes. Both read their settings
 * afresh on each call and share no state.
 */
#include "app/ftp/ftp_accounts.h"

#include <QString>

#include "platform/local_settings.h"
#include "platform/private_settings.h"
#include "platform/text_format.h"
#include "platform/ui.h"
#include "recordings/logger.h"

namespace lt {

namespace {

// Only a missing key falls back to builtIn; a key present with an empty value gives the empty
// string.
std::string Value(const PrivateSettings& file, const char* key, const char* builtIn) {
  const auto found = file.values.find(key);
  return found == file.values.end() ? builtIn : found->second;
}

}  // namespace

std::optional<FtpAccount> ReadAccount(FtpAccountKind kind) {
  const std::string path = LocalSettingsFile(kFtpAccountsFileName);
  const PrivateSettings file = ReadPrivateSettings(path);
  // A non-empty refusal means the file was not accepted: its path and the reason are logged and
  // shown, and nothing is returned, so the built-in values are not used either.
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

}  // namespace lt
