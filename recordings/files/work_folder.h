#pragma once
// A folder of its own, readable by the user alone, for the data-file library's working
// files (they hold patient data), in the system's folder for temporary files. It lives as
// long as the save or open that made it: removed with everything in it when the object
// goes, and locked until then, so that the start-up clean-up removes only the folders of
// runs that ended (killed, crashed) and never one in use. Its working files are reached
// through the folder's descriptor only (private_folder.h).

#include <string>

#include "platform/files/private_folder.h"
#include "recordings/kvx/file_io.h"

namespace lt {

class PrivateWorkFolder {
public:
  PrivateWorkFolder();

  bool ok() const { return folder_.ok(); }
  // Why none was made (private_folder.h); empty when one was.
  const std::string& failure() const { return folder_.failure(); }
  // Where it was made: for messages and tests.
  const std::string& path() const { return folder_.path(); }
  // A working file inside the folder.
  WorkingFile file(const std::string& name) const { return {folder_.fd(), name}; }

private:
  PrivateFolder folder_;
};

// The working files a folder may hold; a folder with anything else is not taken for one.
inline constexpr const char* kDataWorkingFile = "data.$$$";
inline constexpr const char* kHeadersWorkingFile = "headers.$$$";

// Removes the working folders that runs which ended left in the system's folder for
// temporary files; the number removed.
int RemoveEndedWorkFolders();

}  // namespace lt
