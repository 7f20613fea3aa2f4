/*
 * Measures memory and CPU for tests. /proc/self/status supplies resident and peak sizes, a
 * per-thread clock supplies CPU time, and HeapInUse asks whichever allocator is linked.
 * MeasureInChild runs the work under a ResourceUse in a forked child and sends the plain
 * MeasuredInChild struct back through a pipe as raw bytes.
 */
#include "support/resource_use.h"

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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
  // A word that is not the key has the rest of its line skipped; for "VmHWM:   2048 kB" with name
  // "VmHWM" the result is 2048 * 1024 = 2097152.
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
  // uordblks counts bytes in use in the arenas and hblkhd those in separately mapped blocks, so
  // large allocations count too.
  return info.uordblks + info.hblkhd;
#endif
}

ResourceUse::ResourceUse() {
  // "5" sets the high-water mark back to the memory resident now.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  // Without a working reset the mark could come from before this object, so peak growth is then
  // reported as 0; the VmHWM check also requires the field to exist.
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

MeasuredInChild MeasureInChild(const std::function<int()>& work) {
  MeasuredInChild measured;
  int fds[2];
  if (::pipe(fds) != 0) return measured;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    MeasuredInChild m;
    // Memory the parent freed but kept would take work's pages without growing the peak.
    ::malloc_trim(0);
    {
      const ResourceUse use;
      m.result = work();
      m.peakMeasured = use.peakMeasured();
      m.peakGrowthBytes = use.peakGrowthBytes();
    }
    m.ran = true;
    const bool written = ::write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    ::_exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  const bool read = child > 0 && ::read(fds[0], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
  ::close(fds[0]);
  int status = 0;
  const bool ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // A short read, or a child that crashed or exited non-zero, resets measured to its defaults, so
  // ran is false.
  if (!read || !ended) measured = MeasuredInChild{};
  return measured;
}

}  // namespace lt::test
