#include "support/source_tree.h"

#include <filesystem>

namespace lt::test {

std::string SourceTreePath(const std::string& relative) {
  // LT_SOURCE_DIR is given to this file alone, so no other object depends on where the
  // tree lies.
  return (std::filesystem::path(LT_SOURCE_DIR) / relative).string();
}

}  // namespace lt::test
