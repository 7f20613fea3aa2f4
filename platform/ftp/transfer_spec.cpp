/*
 * Splits a transfer spec into its remote and local names (Get at the last ':', Put at the first)
 * and accepts the result only when the local name is non-empty and the remote name passes
 * IsSendableRemoteName.
 */
#include "platform/ftp/transfer_spec.h"

#include <algorithm>

namespace lt {

namespace {

std::optional<FtpTransferNames> Checked(FtpTransferNames names) {
  if (names.local.empty() || !IsSendableRemoteName(names.remote)) return std::nullopt;
  return names;
}

}  // namespace

std::optional<FtpTransferNames> SplitGetSpec(const std::string& spec) {
  const std::size_t colon = spec.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  // For "dir:a:b" the last ':' gives remote "dir:a" and local "b".
  return Checked({spec.substr(0, colon), spec.substr(colon + 1)});
}

std::optional<FtpTransferNames> SplitPutSpec(const std::string& spec) {
  const std::size_t colon = spec.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // For "a:b:c" the first ':' gives local "a" and remote "b:c".
  return Checked({spec.substr(colon + 1), spec.substr(0, colon)});
}

bool IsSendableRemoteName(const std::string& name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace lt
