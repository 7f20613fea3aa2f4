// A binary activity file of the wireless recorder, in either layout.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/import/wireless_file_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.bin";
  lt::fuzz::PlaceFile(path, {data, size});
  lt::ReadWirelessFile(path);
  return 0;
}
