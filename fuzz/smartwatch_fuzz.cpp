// A smartwatch text export of per-minute activity.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/import/smartwatch_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.txt";
  lt::fuzz::PlaceFile(path, {data, size});
  // The result is dropped: the target only watches for crashes and runaway time or memory while
  // reading.
  lt::ReadSmartwatchExport(path, "LZCM");
  return 0;
}
