#pragma once
// The processes of the machine, one after another: the list of process ids is taken
// when the list is made, and each entry is read as the walk reaches it.

#include <cstddef>
#include <string>
#include <vector>

namespace lt {

class TProcessList {
public:
  // Takes the snapshot and reads the first entry; Valid is true only when both worked.
  TProcessList();

  bool Valid() const { return valid_; }
  // Reads the next entry; at the end of the list Valid becomes false.
  void Next();
  // The program the current process runs, as it was started (its first command-line
  // word; the kernel's short name when it has none).
  const std::string& ExeFileName() const { return exeFileName_; }

private:
  // Reads entries from index_ on until one can be read; false when none is left.
  bool ReadFrom(std::size_t index);

  std::vector<std::string> ids_;
  std::size_t index_ = 0;
  std::string exeFileName_;
  bool valid_ = false;
};

// The folder the process lists read ("/proc"); tests give a folder of their own.
// Returns the folder used before.
std::string SetProcessListRoot(const std::string& root);

}  // namespace lt
