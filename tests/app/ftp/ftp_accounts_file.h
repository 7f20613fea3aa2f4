#pragma once
// Writes the FTP accounts file beside the local settings, with the given mode.

#include <sys/stat.h>

#include <string>

#include "app/ftp/ftp_accounts.h"
#include "platform/local_settings.h"
#include "support/temp_dir.h"

namespace lt::test {

inline std::string WriteFtpAccounts(const std::string& text, mode_t mode = 0600) {
  const std::string path = LocalSettingsFile(kFtpAccountsFileName);
  WriteFileBytes(path, text);
  chmod(path.c_str(), mode);
  return path;
}

}  // namespace lt::test
