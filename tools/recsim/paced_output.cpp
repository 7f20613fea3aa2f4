/*
 * Each sent byte is queued with the time it finishes leaving the line, and release hands the
 * queued bytes out once that time has passed. A hang-up waits until every byte queued before it
 * has left.
 */
#include "tools/recsim/paced_output.h"

#include <algorithm>

namespace lt::recsim {

void PacedOutput::send(const std::uint8_t* data, std::size_t size) { sendAt(nowUs_, data, size); }

void PacedOutput::sendAt(std::uint64_t atUs, const std::uint8_t* data, std::size_t size) {
  // Ten bits a byte: start, eight data bits, stop.
  const double byteUs = baudRate_ ? 10e6 / baudRate_ : 0.0;
  // A new burst starts at the latest of: the line becoming free, now, or the requested time. At
  // 115200 baud a byte takes about 86.8 us, so three bytes sent at 1000 on an idle line are due at
  // about 1086.8, 1173.6 and 1260.4.
  double due = std::max({lineFreeUs_, static_cast<double>(nowUs_), static_cast<double>(atUs)});
  for (std::size_t i = 0; i < size; ++i) {
    due += byteUs;
    bytes_.push_back({due, data[i]});
  }
  lineFreeUs_ = due;
}

void PacedOutput::hangUp() {
  // A second hang-up keeps the time of the first.
  if (hangUpAfterBytes_) return;
  hangUpAfterBytes_ = true;
  hangUpDueUs_ = std::max(lineFreeUs_, static_cast<double>(nowUs_));
}

bool PacedOutput::release(std::uint64_t nowUs, std::vector<std::uint8_t>& out) {
  const double now = static_cast<double>(nowUs);
  while (!bytes_.empty() && bytes_.front().dueUs <= now) {
    out.push_back(bytes_.front().byte);
    bytes_.pop_front();
  }
  return hangUpAfterBytes_ && bytes_.empty() && hangUpDueUs_ <= now;
}

std::uint64_t PacedOutput::nextDueUs() const {
  // Rounds up, so a caller that sleeps until this time never wakes before the byte is actually
  // due.
  if (!bytes_.empty()) return static_cast<std::uint64_t>(bytes_.front().dueUs + 0.999);
  return hangUpAfterBytes_ ? static_cast<std::uint64_t>(hangUpDueUs_ + 0.999) : 0;
}

}  // namespace lt::recsim
