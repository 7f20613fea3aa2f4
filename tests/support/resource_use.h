#pragma once
// What an operation costs the process, measured around it: the growth of its peak resident
// memory and the CPU time of the calling thread. The peak is the kernel's high-water mark
// (VmHWM), reset before the operation through /proc/self/clear_refs; it counts the memory
// really touched, so it measures alike with and without the sanitizers, whose allocators
// report nothing to mallinfo.

#include <cstdint>
#include <functional>

namespace lt::test {

// Bytes the allocator has handed out and not had back: the heap in use, with or without the
// sanitizers' allocator (which keeps freed blocks a while, outside this count).
std::uint64_t HeapInUse();

class ResourceUse {
public:
  // Resets the high-water mark and starts the CPU clock.
  ResourceUse();
  // False where the kernel does not let the mark be reset; peakGrowthBytes is then 0.
  bool peakMeasured() const { return peakMeasured_; }
  // The peak resident memory since construction above the resident memory at construction.
  std::uint64_t peakGrowthBytes() const;
  double cpuSeconds() const;

private:
  bool peakMeasured_ = false;
  std::uint64_t residentAtStart_ = 0;
  double cpuAtStart_ = 0;
};

// What a piece of work gave in a child process of its own: whether the child ran it to the
// end, its result, and the growth of the child's peak around it (as ResourceUse measures it).
struct MeasuredInChild {
  bool ran = false;
  int result = -1;
  bool peakMeasured = false;
  std::uint64_t peakGrowthBytes = 0;
};
// Forks, runs work in the child around a ResourceUse and waits for the child. The child first
// hands back to the system what the allocator keeps of memory freed before, so the peak it
// reaches is work's own, whatever this process did before. It ends without running this
// process's exit handlers.
MeasuredInChild MeasureInChild(const std::function<int()>& work);

}  // namespace lt::test
