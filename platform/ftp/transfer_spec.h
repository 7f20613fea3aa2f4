#pragma once
// The "name:name" texts that name both ends of a transfer, and the remote names the
// client is willing to send.

#include <optional>
#include <string>

namespace lt {

struct FtpTransferNames {
  std::string remote;
  std::string local;
};

// "remote:local". Split at the last ':', since only the remote name may hold one.
std::optional<FtpTransferNames> SplitGetSpec(const std::string& spec);
// "local:remote". Split at the first ':'.
std::optional<FtpTransferNames> SplitPutSpec(const std::string& spec);

// A remote name goes into FTP commands as it is, so one with a control character (a CR
// or LF would end the command and start another) is refused. Empty names are refused too.
bool IsSendableRemoteName(const std::string& name);

}  // namespace lt
