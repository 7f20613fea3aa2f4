#pragma once
// Files of the source tree that tests run (scripts, tools), wherever the build tree is.

#include <string>

namespace lt::test {

// The path of relative (e.g. "tools/hash-code") in the source tree.
std::string SourceTreePath(const std::string& relative);

}  // namespace lt::test
