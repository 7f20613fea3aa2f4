#include "support/resource_use.h"

#include <malloc.h>
#include <time.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define LT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LT_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef LT_ADDRESS_SANITIZER
// The sanitizers' runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lt::test {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes; 0 when absent.
std::uint64_t StatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == name + ":") {
      std::uint64_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

std::uint64_t HeapInUse() {
#ifdef LT_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

ResourceUse::ResourceUse() {
  // "5" sets the high-water mark back to the memory resident now.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  peakMeasured_ = clear.good() && StatusBytes("VmHWM") > 0;
  residentAtStart_ = StatusBytes("VmRSS");
  cpuAtStart_ = ThreadCpuSeconds();
}

std::uint64_t ResourceUse::peakGrowthBytes() const {
  if (!peakMeasured_) return 0;
  const std::uint64_t peak = StatusBytes("VmHWM");
  return peak > residentAtStart_ ? peak - residentAtStart_ : 0;
}

double ResourceUse::cpuSeconds() const { return ThreadCpuSeconds() - cpuAtStart_; }

}  // namespace lt::test
