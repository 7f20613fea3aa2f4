// The entry of a fuzz target built without libFuzzer: runs the target once on every file
// of the folders (or files) named on the command line, in name order, and fails when an
// input crashes, takes more than a minute of processor time or takes the process above 2 GiB,
// as libFuzzer's own limits would. Processor time, not time on the clock: a loaded machine
// (parallel tests, a CI runner of two cores) must not fail an input that does no more work.

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr long kSecondsPerInput = 60;

// SIGPROF, whose default action ends the process, once seconds of processor time have passed
// (0: never).
void LimitProcessorTime(long seconds) {
  itimerval limit{};
  limit.it_value.tv_sec = seconds;
  ::setitimer(ITIMER_PROF, &limit, nullptr);
}
constexpr long kMaxResidentKiB = 2048L * 1024;

std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    // The target may change the current directory while the inputs are still to be read.
    const std::filesystem::path given = std::filesystem::absolute(argv[i]);
    if (!std::filesystem::is_directory(given)) {
      inputs.push_back(given);
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(given))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s\n", path.c_str());
    LimitProcessorTime(kSecondsPerInput);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    LimitProcessorTime(0);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    if (usage.ru_maxrss > kMaxResidentKiB) {
      std::fprintf(stderr, "%s took the process to %ld MiB\n", path.c_str(), usage.ru_maxrss / 1024);
      return 1;
    }
  }
  std::printf("%zu inputs run\n", inputs.size());
  return 0;
}
