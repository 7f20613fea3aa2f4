#pragma once
// recsim on a serial line: a front end served on a pseudo-terminal until it is done.

#include <cstdint>
#include <functional>
#include <string>

#include "tools/recsim/line.h"

namespace lt::recsim {

// Serves frontEnd on a new pseudo-terminal, paced at baud, while keepGoing() is true;
// prints "recsim: <description> on <device>" and, when linkPath is given, makes it a
// symbolic link to the device for that time. The exit code of the program.
int ServeOnPty(FrontEnd& frontEnd, std::uint32_t baud, const std::string& linkPath, const std::string& description,
               const std::function<bool()>& keepGoing);

}  // namespace lt::recsim
