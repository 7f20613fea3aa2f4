#include "recordings/kvx/byte_buffer.h"

#include <sys/mman.h>

#include <array>
#include <mutex>
#include <new>

namespace lt {
namespace {

// Below this, the heap serves (and keeps) the memory.
constexpr std::size_t kMappedFrom = 4u << 20;
constexpr std::size_t kHugePage = 2u << 20;

struct Mapping {
  std::uint8_t* start = nullptr;
  std::size_t length = 0;
};

// The mappings of released buffers, kept for the next ones.
class KeptMappings {
public:
  // A kept mapping of at least length bytes (the smallest such), or none.
  Mapping Take(std::size_t length) {
    const std::lock_guard lock(mutex_);
    Mapping* best = nullptr;
    for (Mapping& m : kept_)
      if (m.start && m.length >= length && (!best || m.length < best->length)) best = &m;
    if (!best) return {};
    const Mapping taken = *best;
    *best = {};
    return taken;
  }

  // Keeps a mapping in place of the smallest one kept (which is unmapped), unless it is smaller still.
  void Keep(Mapping mapping) {
    // Its pages may be taken back by the system at any time; written again, they are the buffer's.
    ::madvise(mapping.start, mapping.length, MADV_FREE);
    const std::lock_guard lock(mutex_);
    Mapping* smallest = &kept_[0];
    for (Mapping& m : kept_)
      if (m.length < smallest->length) smallest = &m;
    if (smallest->length > mapping.length) {
      ::munmap(mapping.start, mapping.length);
      return;
    }
    if (smallest->start) ::munmap(smallest->start, smallest->length);
    *smallest = mapping;
  }

private:
  std::mutex mutex_;
  std::array<Mapping, 2> kept_;
};

KeptMappings& Kept() {
  static KeptMappings* kept = new KeptMappings;  // kept to the end of the process
  return *kept;
}

}  // namespace

void ByteBufferRelease::operator()(std::uint8_t* p) const {
  if (!mapped) delete[] p;
  else if (keep == KeepMapping::Yes) Kept().Keep({p, mapped});
  else ::munmap(p, mapped);
}

ByteBuffer::ByteBuffer(std::size_t size, KeepMapping keep) : size_(size) {
  if (size < kMappedFrom) {
    bytes_ = {new std::uint8_t[size], ByteBufferRelease{}};
    return;
  }
  Mapping m = keep == KeepMapping::Yes ? Kept().Take(size) : Mapping{};
  if (!m.start) {
    m.length = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* p = ::mmap(nullptr, m.length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, m.length, MADV_HUGEPAGE);  // a hint: without huge pages the buffer works the same
    m.start = static_cast<std::uint8_t*>(p);
  }
  bytes_ = {m.start, ByteBufferRelease{m.length, keep}};
}

}  // namespace lt
