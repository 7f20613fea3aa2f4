#pragma once
// The life-measure state records of a tagged stream: each sets one value from an epoch
// up to the last epoch stored at that moment, and a later record wins where they
// overlap. Kept as a list and written once after reading, so that an image full of such
// records costs no more than one pass over the channel.

#include <cstdint>
#include <vector>

namespace lt {

class LifeMeasureMarks {
public:
  // Epochs first .. end-1 get value (as of now).
  void Add(std::uint32_t first, std::uint32_t end, float value);
  // Calls write(first, end, value) for disjoint ranges that together give the channel
  // what the records, applied one after another, would have given it.
  template <typename Write>
  void Apply(Write write) const {
    std::uint32_t covered = UINT32_MAX;  // the lowest first epoch of the records after this one
    for (auto it = marks_.rbegin(); it != marks_.rend(); ++it) {
      const std::uint32_t end = it->end < covered ? it->end : covered;
      if (it->first < end) write(it->first, end, it->value);
      if (it->first < covered) covered = it->first;
    }
  }
  std::size_t size() const { return marks_.size(); }

private:
  struct Mark {
    std::uint32_t first, end;
    float value;
  };
  std::vector<Mark> marks_;
};

}  // namespace lt
