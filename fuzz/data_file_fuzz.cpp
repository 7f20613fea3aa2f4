// A stored data file, whole: the container, both parts and everything opening reads.

#include <cstdint>
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "recordings/data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.kvx";
  lt::fuzz::PlaceFile(path, {data, size});
  auto recording = std::make_unique<lt::CKVXDataManager>();
  recording->OpenDataFile(path);
  return 0;
}
