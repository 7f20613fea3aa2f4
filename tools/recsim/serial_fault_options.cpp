/*
 * Turns one --host-fault or --jig-fault value into settings on a HostFaults or JigFaults. The
 * value is split with Fields, every field after the kind name must be a number, and the count of
 * those numbers must match what the kind expects. Repeated options that name different kinds add
 * up in the same structure.
 */
#include "tools/recsim/serial_fault_options.h"

#include <vector>

#include "tools/recsim/option_fields.h"

namespace lt::recsim {

namespace {

// The fields after the name as numbers; false when one is not.
bool Numbers(const std::vector<std::string>& f, std::vector<int>& values) {
  // Starts at 1 because field 0 is the kind's name.
  for (std::size_t i = 1; i < f.size(); ++i) {
    unsigned long n = 0;
    if (!Number(f[i], n)) return false;
    values.push_back(static_cast<int>(n));
  }
  return true;
}

}  // namespace

bool ParseHostFault(const std::string& text, HostFaults& faults, std::string& error) {
  // The error text is set up front, so every early false return carries it; it is cleared only on
  // success.
  error = "bad host-mode fault: " + text;
  const std::vector<std::string> f = Fields(text);
  std::vector<int> n;
  // Any non-numeric field rejects the whole value, for example "nak:x".
  if (f.empty() || !Numbers(f, n)) return false;
  const std::string& kind = f[0];
  // KIND:N[:PACKET]: how many sendings, of which packet.
  auto counted = [&](int& count, int& packet) {
    if (n.size() != 1 && n.size() != 2) return false;
    count = n[0];
    // A packet of -1 stands for every packet. For example, "nak:3:2" sets three NAKs on packet 2,
    // and "nak:3" sets three on every packet.
    packet = n.size() == 2 ? n[1] : -1;
    return true;
  };
  // KIND:PACKET:BYTES.
  auto placed = [&](int& packet, int& bytes) {
    if (n.size() != 2) return false;
    packet = n[0];
    bytes = n[1];
    return true;
  };
  // KIND or KIND:N.
  auto flag = [&](bool& value) {
    value = true;
    return n.empty();
  };
  auto single = [&](int& value) {
    if (n.size() != 1) return false;
    value = n[0];
    return true;
  };
  bool ok = false;
  // An unknown kind matches no branch and leaves ok false, so it fails with the prepared error.
  if (kind == "no-greeting") ok = flag(faults.noGreeting);
  else if (kind == "missed-handshakes") ok = single(faults.missedHandshakes);
  else if (kind == "dead") ok = single(faults.deadFromPacket);
  else if (kind == "nak") ok = counted(faults.nakSendings, faults.nakPacket);
  else if (kind == "noise") ok = counted(faults.invalidAnswers, faults.invalidPacket);
  else if (kind == "ignore") ok = counted(faults.ignoredSendings, faults.ignoredPacket);
  else if (kind == "bad-reply") ok = counted(faults.badReplySums, faults.badReplyPacket);
  else if (kind == "lost-reply") ok = counted(faults.lostReplies, faults.lostReplyPacket);
  else if (kind == "cut") ok = placed(faults.cutReplyPacket, faults.cutReplyOffset);
  else if (kind == "hang-up") ok = placed(faults.hangUpPacket, faults.hangUpOffset);
  if (!ok) return false;
  error.clear();
  return true;
}

bool ParseJigFault(const std::string& text, JigFaults& faults, std::string& error) {
  error = "bad jig fault: " + text;
  const std::vector<std::string> f = Fields(text);
  std::vector<int> n;
  if (f.empty() || !Numbers(f, n)) return false;
  // Each jig kind needs an exact count of numbers, so "silent:1" or a bare "echo" is rejected.
  if (f[0] == "silent" && n.empty()) faults.silent = true;
  else if (f[0] == "no-samples" && n.empty()) faults.noSampleBlock = true;
  else if (f[0] == "echo" && n.size() == 1) faults.echoLength = static_cast<std::size_t>(n[0]);
  else if (f[0] == "samples" && n.size() == 1) faults.sampleBytes = n[0];
  else return false;
  error.clear();
  return true;
}

}  // namespace lt::recsim
