#pragma once
// recsim on the infrared road: the recorder served as a device of the socket folder.

#include <functional>
#include <string>

#include "tools/recsim/irda_session.h"
#include "tools/recsim/recorder.h"

namespace lt::recsim {

struct IrdaOptions {
  std::string folder;  // empty: not on the infrared road
  IrdaFaults faults;
};

// One "--irda-fault" value: "no9wire", "refuse:N", or KIND:LETTER[:SKIP[:COUNT[:MS[:BYTES]]]]
// with KIND split, short, late, missing or hangup and LETTER a command letter or '*'.
// False with a reason when the text is not one of these.
bool ParseIrdaFault(const std::string& text, IrdaFaults& faults, std::string& error);

// Serves the recorder while keepGoing() is true; with once, only until a download has
// ended. Prints what happens. The exit code of the program.
int ServeIrda(Recorder& recorder, const IrdaOptions& options, bool once, const std::function<bool()>& keepGoing);

}  // namespace lt::recsim
