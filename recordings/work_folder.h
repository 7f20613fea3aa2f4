#pragma once
// A folder of its own, readable by the user alone, for the data-file library's
// working files (they hold patient data); removed with everything in it when the
// object goes.

#include <string>

namespace lt {

class PrivateWorkFolder {
public:
  PrivateWorkFolder();
  ~PrivateWorkFolder();
  PrivateWorkFolder(const PrivateWorkFolder&) = delete;
  PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  // Full path of a file inside the folder.
  std::string file(const std::string& name) const;

private:
  std::string path_;
};

}  // namespace lt
