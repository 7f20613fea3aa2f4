#pragma once
// Channel arrays kept from the recording an open replaced, for the next open to read into.
//
// Fresh memory costs a page fault for every 4 KiB the first time it is written, which on
// some systems (virtual machines above all) costs more than inflating the values put there:
// an open right after another, which finds no freed memory to reuse, took three times as
// long as one after other work. Memory that is already the process's takes the values at
// the speed of a copy. They are kept as they are: pages handed back to the system and
// written again cost a fault each on such systems.
//
// Kept arrays are memory the recording does not use, so they count against its budget: the
// arrays of at most one recording are kept, only as many as leave room for the recording
// held, and a recording takes a kept array only when it is about its own size (at most an
// eighth larger), so a short recording never holds a long one's memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lt {

class SpareChannelArrays {
public:
  // One value and one flag array for each channel a recording can have.
  static constexpr std::size_t kArrays = 26;

  // Bytes of memory a value and a flag array hold, at their capacity.
  static std::uint64_t BytesOf(const std::vector<float>& values, const std::vector<std::uint8_t>& flags) {
    return values.capacity() * sizeof(float) + flags.capacity();
  }

  // Moves each array into the keeping while the bytes kept stay within room, which is lessened
  // by what is kept; an array that does not fit is left where it is. Allocates nothing.
  void Keep(std::vector<float>& values, std::uint64_t& room) noexcept;
  void Keep(std::vector<std::uint8_t>& flags, std::uint64_t& room) noexcept;

  // Arrays of n epochs: the kept ones about that size (the smallest that hold n and are at
  // most an eighth larger), resized to n, else fresh ones. The contents of kept arrays are left
  // as they are: the caller writes all n.
  std::vector<float> TakeValues(std::uint32_t n);
  std::vector<std::uint8_t> TakeFlags(std::uint32_t n);

  // Bytes of memory the kept arrays hold.
  std::uint64_t Bytes() const;
  // Frees every kept array.
  void Release() noexcept;

private:
  std::array<std::vector<float>, kArrays> values_;
  std::array<std::vector<std::uint8_t>, kArrays> flags_;
};

}  // namespace lt
