/*
 * Reads a private settings file into a map keyed "Section/Name". OpenFile with the Private check
 * decides whether the file may be read at all, ReadOpenFile reads at most 64 KiB from the open
 * descriptor, and Parse turns the text into values. A missing file gives neither values nor a
 * refusal; each other failure gives no values and the reason.
 */
#include "platform/private_settings.h"

#include <fcntl.h>

#include <string_view>
#include <system_error>

#include "platform/files/bounded_file.h"
#include "platform/files/open_file.h"

namespace lt {

namespace {

// Matches the limit named in the refusal text below.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A line of blanks trims to an empty view.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::map<std::string, std::string> Parse(std::string_view text) {
  std::map<std::string, std::string> values;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Drops the '\r' of a CRLF line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // "[ Net ]" gives section "Net"; names before any section line get keys such as "/Name".
      section = std::string(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, equals));
    if (name.empty()) continue;
    // Split at the first '=', so "Key = a=b" stores "a=b"; a name given twice keeps its last
    // value.
    values[section + "/" + std::string(name)] = std::string(Trimmed(line.substr(equals + 1)));
  }
  return values;
}

}  // namespace

PrivateSettings ReadPrivateSettings(const std::string& path) {
  const OpenedFile file = OpenFile(path, O_RDONLY, FileCheck::Private);
  if (file.missing()) return {};
  if (file.refusal == FileRefusal::CannotOpen)
    return {{}, "cannot be read: " + std::system_category().message(file.error)};
  if (!file.ok()) return {{}, file.why};
  const FileReadResult read = ReadOpenFile(file.fd.get(), kMaxFileBytes);
  if (read.error == FileReadError::TooLarge) return {{}, "is larger than 64 KiB"};
  if (!read.ok()) return {{}, "cannot be read"};
  return {Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size())), {}};
}

}  // namespace lt
