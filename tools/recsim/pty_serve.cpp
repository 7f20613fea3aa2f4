/*
 * Creates the pseudo-terminal line and prints the device path. When asked, it puts a symbolic link
 * in front of that path. It then runs the front end on this thread until keepGoing turns false or
 * the line hangs up.
 */
#include "tools/recsim/pty_serve.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/recsim/pty_line.h"

namespace lt::recsim {

int ServeOnPty(FrontEnd& frontEnd, std::uint32_t baud, const std::string& linkPath, const std::string& description,
               const std::function<bool()>& keepGoing) {
  PtyLine line(frontEnd, baud);
  if (!line.ok()) {
    std::fprintf(stderr, "recsim: cannot serve a pseudo-terminal: %s\n", std::strerror(line.error()));
    return 1;
  }
  if (!linkPath.empty()) {
    std::error_code error;
    // Anything already at the link path is removed first so that create_symlink can succeed. A
    // failure of this removal is not reported, because create_symlink resets the error code.
    std::filesystem::remove(linkPath, error);
    std::filesystem::create_symlink(line.devicePath(), linkPath, error);
    if (error) {
      std::fprintf(stderr, "recsim: cannot link %s: %s\n", linkPath.c_str(), error.message().c_str());
      return 1;
    }
  }
  std::printf("recsim: %s on %s\n", description.c_str(), line.devicePath().c_str());
  std::fflush(stdout);
  line.run(keepGoing);
  if (!linkPath.empty()) std::filesystem::remove(linkPath);
  return 0;
}

}  // namespace lt::recsim
