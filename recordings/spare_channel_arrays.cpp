/*
 * Keeps up to kArrays value and flag vectors each for reuse, with an empty capacity marking a free
 * place. Keep moves an array into the first free place when its bytes fit within room. Take moves
 * out the smallest kept array whose capacity lies between n and n + n/8.
 */
#include "recordings/spare_channel_arrays.h"

#include <utility>

namespace lt {
namespace {

template <typename T>
using Kept = std::array<std::vector<T>, SpareChannelArrays::kArrays>;

template <typename T>
void Keep(Kept<T>& kept, std::vector<T>& array, std::uint64_t& room) noexcept {
  const std::uint64_t bytes = array.capacity() * sizeof(T);
  // An array that holds no memory is never kept, which leaves capacity 0 free to mark an empty
  // place.
  if (bytes == 0 || bytes > room) return;
  for (std::vector<T>& place : kept) {
    if (place.capacity() != 0) continue;
    place = std::exchange(array, {});
    room -= bytes;
    return;
  }
}

template <typename T>
std::vector<T> Take(Kept<T>& kept, std::uint32_t n) {
  if (n == 0) return {};
  // For n = 800, capacities from 800 to 900 qualify.
  const std::uint64_t most = std::uint64_t{n} + n / 8;
  std::vector<T>* best = nullptr;
  for (std::vector<T>& a : kept)
    if (a.capacity() >= n && a.capacity() <= most && (!best || a.capacity() < best->capacity())) best = &a;
  // When no kept array fits, a fresh one of n value-initialized elements is returned.
  if (!best) return std::vector<T>(n);
  std::vector<T> taken = std::exchange(*best, {});
  taken.resize(n);
  return taken;
}

}  // namespace

void SpareChannelArrays::Keep(std::vector<float>& values, std::uint64_t& room) noexcept {
  lt::Keep(values_, values, room);
}

void SpareChannelArrays::Keep(std::vector<std::uint8_t>& flags, std::uint64_t& room) noexcept {
  lt::Keep(flags_, flags, room);
}

std::vector<float> SpareChannelArrays::TakeValues(std::uint32_t n) { return Take(values_, n); }

std::vector<std::uint8_t> SpareChannelArrays::TakeFlags(std::uint32_t n) { return Take(flags_, n); }

std::uint64_t SpareChannelArrays::Bytes() const {
  std::uint64_t bytes = 0;
  for (std::size_t k = 0; k < kArrays; ++k) bytes += BytesOf(values_[k], flags_[k]);
  return bytes;
}

void SpareChannelArrays::Release() noexcept {
  // Assigned fresh arrays: "= {}" would only empty them and keep their memory.
  for (auto& a : values_) a = std::vector<float>();
  for (auto& a : flags_) a = std::vector<std::uint8_t>();
}

}  // namespace lt
