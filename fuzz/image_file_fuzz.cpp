// A recorder image file (header block and memory image), loaded and run through the
// decoder its header chooses.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/decode/image_decoder.h"
#include "recordings/decode/image_files.h"
#include "recordings/recorder_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.ltb";
  lt::fuzz::PlaceFile(path, {data, size});
  lt::RecorderHeader = lt::RecorderHeaderRecord{};
  if (lt::LoadTestImage(path).empty()) lt::UnpackImage();
  return 0;
}
