/*
 * Parses command-line fault text into IrdaFaults and serves one recorder as an infrared device.
 * ServeIrda builds an IrdaSession from the recorder and its generated state, names the device
 * after the header's serial number, and runs an IrdaSocketServer on the calling thread. The
 * session's event callback logs each step to stdout and also watches for the end of a download, so
 * that a run with once can stop after the first connection that read the buffer has gone away.
 */
#include "tools/recsim/irda_serve.h"

#include <cstdio>
#include <vector>

#include "link/irda/irda_packets.h"
#include "tools/recsim/irda_socket_server.h"
#include "tools/recsim/option_fields.h"

namespace lt::recsim {

bool ParseIrdaFault(const std::string& text, IrdaFaults& faults, std::string& error) {
  const std::vector<std::string> f = Fields(text);
  // The error is filled in before parsing so that every false return carries it; the KIND form
  // clears it only once it is fully parsed.
  error = "bad IrDA fault: " + text;
  unsigned long n = 0;
  if (text == "no9wire") {
    faults.noNineWire = true;
    return true;
  }
  if (f.size() == 2 && f[0] == "refuse" && Number(f[1], n)) {
    faults.refusedConnections = static_cast<int>(n);
    return true;
  }
  // LETTER must be exactly one character; for example "late:I:2:1" builds a Late fault on 'I' that
  // lets two replies out whole and then hits one.
  if (f.size() < 2 || f.size() > 6 || f[1].size() != 1) return false;
  IrdaReplyFault fault;
  if (f[0] == "split") fault.kind = IrdaReplyFault::Kind::Split;
  else if (f[0] == "short") fault.kind = IrdaReplyFault::Kind::Short;
  else if (f[0] == "late") fault.kind = IrdaReplyFault::Kind::Late;
  else if (f[0] == "missing") fault.kind = IrdaReplyFault::Kind::Missing;
  else if (f[0] == "hangup") fault.kind = IrdaReplyFault::Kind::HangUp;
  else return false;
  // '*' becomes letter 0, which faultFor treats as matching every command.
  fault.letter = f[1] == "*" ? 0 : static_cast<std::uint8_t>(f[1][0]);
  // Defaults when fields are left off: 4000 ms for Late and 100 ms otherwise, with one byte, so
  // "split:R" sends one byte and then the rest 100 ms later.
  fault.delayMs = fault.kind == IrdaReplyFault::Kind::Late ? 4000 : 100;
  fault.bytes = 1;
  if (f.size() > 2) {
    if (!Number(f[2], n)) return false;
    fault.skip = static_cast<int>(n);
  }
  if (f.size() > 3) {
    if (!Number(f[3], n)) return false;
    fault.count = static_cast<int>(n);
  }
  if (f.size() > 4) {
    if (!Number(f[4], n)) return false;
    fault.delayMs = static_cast<unsigned>(n);
  }
  if (f.size() > 5) {
    if (!Number(f[5], n)) return false;
    fault.bytes = n;
  }
  faults.replies.push_back(fault);
  error.clear();
  return true;
}

int ServeIrda(Recorder& recorder, const IrdaOptions& options, bool once, const std::function<bool()>& keepGoing) {
  IrdaSession session(recorder, GenerateIrdaState(recorder), options.faults);
  bool downloaded = false, done = false;
  session.onEvent = [&](const std::string& text) {
    std::printf("recsim: %s\n", text.c_str());
    std::fflush(stdout);
    // A download counts as begun only once the read-buffer command has been seen, and it ends only
    // at a disconnect after that, so earlier refused or query-only connections do not end a once
    // run.
    if (text == std::string("command ") + static_cast<char>(kIrdaReadBuffer)) downloaded = true;
    if (text == "disconnected" && downloaded) done = true;
  };
  const std::string name = "recsim-" + SerialNumberText(recorder.headerRecord().SerialNumber);
  IrdaSocketServer server(session, options.folder, name);
  if (!server.ok()) {
    std::fprintf(stderr, "recsim: %s\n", server.error().c_str());
    return 1;
  }
  std::printf("recsim: recorder %zu pages in infrared range at %s\n", recorder.pageFrames(), server.socketPath().c_str());
  std::fflush(stdout);
  // Without once, only keepGoing stops the server.
  server.run([&] { return keepGoing() && !(once && done); });
  return 0;
}

}  // namespace lt::recsim
