#include "recordings/decode/life_measure_marks.h"

namespace lt {

// The end of a record is the number of epochs stored when it came, which never
// decreases; so a new record covers every earlier one that starts at or after its
// first epoch, and those are dropped. What stays has rising first epochs, at most one
// per epoch.
void LifeMeasureMarks::Add(std::uint32_t first, std::uint32_t end, float value) {
  if (first >= end) return;
  while (!marks_.empty() && marks_.back().first >= first) marks_.pop_back();
  marks_.push_back({first, end, value});
}

}  // namespace lt
