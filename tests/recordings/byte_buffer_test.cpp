#include "recordings/kvx/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lt {
namespace {

constexpr std::size_t kMiB = 1u << 20;

// Large buffers live in mappings kept for reuse: two alive at once never share memory, a
// kept one serves only a request it can hold, and what is written stays what is read.
TEST(ByteBuffers, KeptMemoryServesOnlyRequestsItHoldsAndNeverTwoBuffersAtOnce) {
  // Two buffers alive take whatever mappings earlier buffers of this process left kept, so
  // none is kept while the test runs.
  const ByteBuffer holdingKept[] = {ByteBuffer(4 * kMiB), ByteBuffer(4 * kMiB)};
  for (std::size_t small : {std::size_t{0}, std::size_t{100}, 3 * kMiB}) {
    ByteBuffer b(small);
    EXPECT_EQ(b.size(), small);
    if (small) std::memset(b.data(), 0x5A, small);
  }
  const std::uint8_t* firstMemory = nullptr;
  {
    ByteBuffer first(10 * kMiB);
    ByteBuffer second(5 * kMiB);
    firstMemory = first.data();
    std::memset(first.data(), 1, first.size());
    std::memset(second.data(), 2, second.size());
    EXPECT_TRUE(first.data() + first.size() <= second.data() || second.data() + second.size() <= first.data());
    EXPECT_EQ(first.data()[first.size() - 1], 1);
  }
  // Both are kept now: only the first can hold the larger request; the smaller takes the other.
  ByteBuffer larger(8 * kMiB), smaller(4 * kMiB);
  EXPECT_EQ(larger.data(), firstMemory);
  EXPECT_NE(smaller.data(), larger.data());
  std::memset(larger.data(), 3, larger.size());
  std::memset(smaller.data(), 4, smaller.size());
  EXPECT_EQ(larger.data()[0], 3);
  ByteBuffer beyondKept(64 * kMiB);
  beyondKept.data()[beyondKept.size() - 1] = 7;
  beyondKept.shrink(10);
  EXPECT_EQ(beyondKept.size(), 10u);
  beyondKept.shrink(20);
  EXPECT_EQ(beyondKept.size(), 10u);
}

}  // namespace
}  // namespace lt
