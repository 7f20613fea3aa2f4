#pragma once
// The factory test jig on its serial line: "&" commands ended by CR ("&V" alive, "&L0" /
// "&L1" lamp, "&M0" / "&M1" motor) are echoed with a CR (the lamp's after it has warmed
// up); "CQ" sends 'D', 64 motion samples of X, Y and Z (u16 big-endian) and "CO"; "CD"
// disconnects. Faults can be injected to test the program's side.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/recsim/line.h"

namespace lt::recsim {

inline constexpr std::size_t kJigSampleCount = 64;
using JigSampleBlock = std::array<std::array<std::uint16_t, 3>, kJigSampleCount>;

// The samples the jig reads: a recorder at rest, or shaken while the motor runs.
JigSampleBlock JigMotionSamples(bool motorOn);

struct JigFaults {
  bool silent = false;          // answers nothing
  std::size_t echoLength = 16;  // an echo is cut to this many characters (before its CR)
  bool noSampleBlock = false;   // "CQ" goes unanswered
  int sampleBytes = -1;         // only this many sample bytes are sent (then nothing)
};

class JigSession : public FrontEnd {
public:
  explicit JigSession(JigFaults faults = {});

  void receive(std::uint8_t byte, std::uint64_t nowUs, LineOutput& out) override;
  // Its replies are timed as they are sent; time alone changes nothing.
  void tick(std::uint64_t, LineOutput&) override {}

  std::function<void(const std::string&)> onEvent;

  bool lampOn() const { return lampOn_; }
  bool motorOn() const { return motorOn_; }
  // Every command taken, in order ("&L1", "CQ", ...).
  const std::vector<std::string>& commands() const { return commands_; }
  const JigSampleBlock& lastSamples() const { return samples_; }

private:
  void command(const std::string& text, std::uint64_t nowUs, LineOutput& out);
  void later(std::uint64_t dueUs, const std::vector<std::uint8_t>& bytes, LineOutput& out);

  JigFaults faults_;
  std::string incoming_;
  std::vector<std::string> commands_;
  JigSampleBlock samples_{};
  bool lampOn_ = false, motorOn_ = false;
};

}  // namespace lt::recsim
