#include "recordings/spare_channel_arrays.h"

#include <utility>
#include <vector>

namespace lt {
namespace {

// One array of each slot, kept in place of those kept before; keeping allocates nothing, so
// it cannot fail half way.
template <typename T>
class Kept {
public:
  void Keep(std::array<ChannelRecord, kMaxChannels>& channels, std::vector<T> ChannelRecord::*array) {
    for (std::size_t k = 0; k < kMaxChannels; ++k) arrays_[k] = std::exchange(channels[k].*array, {});
  }

  // The smallest kept array that holds n, resized to n, or a fresh one.
  std::vector<T> Take(std::uint32_t n) {
    if (n == 0) return {};
    std::vector<T>* best = nullptr;
    for (std::vector<T>& a : arrays_)
      if (a.capacity() >= n && (!best || a.capacity() < best->capacity())) best = &a;
    if (!best) return std::vector<T>(n);
    std::vector<T> taken = std::exchange(*best, {});
    taken.resize(n);
    return taken;
  }

private:
  std::array<std::vector<T>, kMaxChannels> arrays_;
};

Kept<float>& KeptValues() {
  static Kept<float> kept;
  return kept;
}
Kept<std::uint8_t>& KeptFlags() {
  static Kept<std::uint8_t> kept;
  return kept;
}

}  // namespace

void KeepSpareArrays(std::array<ChannelRecord, kMaxChannels>& channels) noexcept {
  KeptValues().Keep(channels, &ChannelRecord::values);
  KeptFlags().Keep(channels, &ChannelRecord::valid);
  for (ChannelRecord& slot : channels) {
    slot.capacity = 0;
    slot.written = 0;
  }
}

void TakeSpareArrays(ChannelRecord& slot, std::uint32_t n) {
  slot.values = KeptValues().Take(n);
  slot.valid = KeptFlags().Take(n);
  slot.capacity = n;
}

}  // namespace lt
