#pragma once
// A folder of its own, readable by the user alone, for the data-file library's working
// files (they hold patient data), in the system's folder for temporary files. It lives as
// long as the save or open that made it: removed with everything in it when the object
// goes, and locked until then, so that the start-up clean-up removes only the folders of
// runs that ended (killed, crashed) and never one in use.

#include <string>

#include "platform/files/file_descriptor.h"

namespace lt {

class PrivateWorkFolder {
public:
  PrivateWorkFolder();
  ~PrivateWorkFolder();
  PrivateWorkFolder(const PrivateWorkFolder&) = delete;
  PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // Full path of a file inside the folder.
  std::string file(const std::string& name) const;

private:
  std::string path_;
  Fd lock_;
};

// The working files a folder may hold; a folder with anything else is not taken for one.
inline constexpr const char* kDataWorkingFile = "data.$$$";
inline constexpr const char* kHeadersWorkingFile = "headers.$$$";

// The system's folder for temporary files, or "" when it has none.
std::string TemporaryFolder();

// Removes the working folders that runs which ended left in the system's folder for
// temporary files; the number removed.
int RemoveEndedWorkFolders();

}  // namespace lt
