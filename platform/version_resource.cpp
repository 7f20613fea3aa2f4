/*
 * Serves a version block built from the LT_VERSION macros, only for the running program's own
 * path, and looks values up in it by exact sub-block path.
 */
#include "platform/version_resource.h"

#include <filesystem>
#include <system_error>

#include "version_block.h"

namespace lt {

namespace {

// The block is kept as "path\0value\0" pairs, the way a lookup by path reads it.
std::string builtInBlock() {
  const char* const entries[][2] = {
      {"\\StringFileInfo\\040904E4\\ProductName", LT_VERSION_PRODUCT_NAME},
      {"\\StringFileInfo\\040904E4\\CompanyName", LT_VERSION_COMPANY_NAME},
      {"\\StringFileInfo\\040904E4\\FileDescription", LT_VERSION_FILE_DESCRIPTION},
      {"\\StringFileInfo\\040904E4\\FileVersion", LT_VERSION_FILE_VERSION},
      {"\\StringFileInfo\\040904E4\\LegalCopyright", LT_VERSION_LEGAL_COPYRIGHT},
  };
  std::string block;
  for (const auto& entry : entries) {
    block += entry[0];
    block += '\0';
    block += entry[1];
    block += '\0';
  }
  return block;
}

}  // namespace

std::string ModuleFileName() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  // A link that cannot be read gives an empty name rather than an error.
  return error ? std::string() : path.string();
}

// Compares the text only, so a relative path or another spelling of the same file gets no block.
std::string FileVersionInfo(const std::string& path) {
  // Only the running program carries a version block.
  return path == ModuleFileName() ? builtInBlock() : std::string();
}

std::optional<std::string> VerQueryValue(const std::string& versionData, const std::string& subBlock) {
  std::size_t at = 0;
  while (at < versionData.size()) {
    const std::size_t keyEnd = versionData.find('\0', at);
    if (keyEnd == std::string::npos) break;
    const std::size_t valueEnd = versionData.find('\0', keyEnd + 1);
    if (valueEnd == std::string::npos) break;
    // Keys must match whole and the first of duplicate keys wins: for "A\0x\0B\0y\0" and "B", the
    // first pair ends at 3, at becomes 4, and "y" is returned; an empty value is a found value,
    // unlike nullopt.
    if (versionData.compare(at, keyEnd - at, subBlock) == 0)
      return versionData.substr(keyEnd + 1, valueEnd - keyEnd - 1);
    at = valueEnd + 1;
  }
  return std::nullopt;
}

}  // namespace lt
