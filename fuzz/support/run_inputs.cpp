// The entry of a fuzz target built without libFuzzer: runs the target once on every file
// of the folders (or files) named on the command line, in name order, and fails when an
// input crashes, takes longer than a minute or takes the process above 2 GiB, as
// libFuzzer's own limits would.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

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

constexpr unsigned kSecondsPerInput = 60;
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
    ::alarm(kSecondsPerInput);  // SIGALRM ends the process
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ::alarm(0);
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
