#pragma once
// Bytes on their way down a serial line: each one leaves when the line has had the time
// to send it (ten bit times at the rate), so a peer sees the timing of a real cable.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/recsim/line.h"

namespace lt::recsim {

class PacedOutput : public LineOutput {
public:
  // A rate of 0 sends every byte at once.
  explicit PacedOutput(std::uint32_t baudRate) : baudRate_(baudRate) {}

  // The time of the next send or hang-up; set by the transport before it calls a front end.
  void setNow(std::uint64_t nowUs) { nowUs_ = nowUs; }

  void send(const std::uint8_t* data, std::size_t size) override;
  void sendAt(std::uint64_t atUs, const std::uint8_t* data, std::size_t size) override;
  void hangUp() override;

  // Appends to out the bytes that have left by nowUs; true once a hang-up is due.
  bool release(std::uint64_t nowUs, std::vector<std::uint8_t>& out);
  bool empty() const { return bytes_.empty(); }
  // When the next byte leaves, or a hang-up is due; 0 when nothing waits.
  std::uint64_t nextDueUs() const;

private:
  struct Queued {
    double dueUs;
    std::uint8_t byte;
  };
  std::uint32_t baudRate_;
  std::uint64_t nowUs_ = 0;
  double lineFreeUs_ = 0;  // when the byte now being sent has left
  std::deque<Queued> bytes_;
  bool hangUpAfterBytes_ = false;
  double hangUpDueUs_ = 0;
};

}  // namespace lt::recsim
