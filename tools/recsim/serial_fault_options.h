#pragma once
// recsim's fault options of the host-mode recorder and the factory jig.

#include <string>

#include "tools/recsim/host_session.h"
#include "tools/recsim/jig_session.h"

namespace lt::recsim {

// One "--host-fault" value: "no-greeting", "missed-handshakes:N", KIND:N[:PACKET] with
// KIND nak, noise, ignore, bad-reply or lost-reply (every packet without PACKET),
// "cut:PACKET:BYTES", "hang-up:PACKET:BYTES" or "dead:PACKET". False with a reason when
// the text is not one of these.
bool ParseHostFault(const std::string& text, HostFaults& faults, std::string& error);

// One "--jig-fault" value: "silent", "echo:N", "no-samples" or "samples:BYTES".
bool ParseJigFault(const std::string& text, JigFaults& faults, std::string& error);

}  // namespace lt::recsim
