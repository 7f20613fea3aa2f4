#pragma once
// A stand-in for the outside FAST program: a script, in a file whose name holds blanks
// and quotes, that writes how many arguments it got and the first of them to a file
// beside itself. Tests set it as FAST/Program and wait for what it wrote.

#include <string>

namespace lt::test {

class FastStandIn {
public:
  // Writes the script into folder and names it in LumatrackLocal.ini.
  explicit FastStandIn(const std::string& folder);

  // What the script wrote ("<count>\n<first argument>\n"), waiting for it a bounded
  // while; empty when it never ran.
  std::string Received() const;

  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::string output_;
};

}  // namespace lt::test
