/*
 * Creates a uniquely named folder under the system temporary directory and deletes it, with
 * everything in it, on destruction. If either step fails, path_ stays empty, ok() is false and the
 * destructor does nothing.
 */
#include "recordings/work_folder.h"

#include <stdlib.h>

#include <filesystem>

namespace lt {

PrivateWorkFolder::PrivateWorkFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string passed
  // through data().
  std::string pattern = (base / "lumatrack-XXXXXX").string();
  if (::mkdtemp(pattern.data())) path_ = pattern;  // mode 0700
}

PrivateWorkFolder::~PrivateWorkFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string PrivateWorkFolder::file(const std::string& name) const {
  // If construction failed, path_ is empty and this returns just `name`, a relative path.
  return (std::filesystem::path(path_) / name).string();
}

}  // namespace lt
