// An NXR logger file, read and built into a recording.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/import/nxr_logger_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.nxr";
  lt::fuzz::PlaceFile(path, {data, size});
  if (lt::ReadNxrLoggerFile(path) == 0) lt::BuildRecordingFromNxrLogger();
  return 0;
}
