// The day sleep file "ConsumerDL.bin", read back and built into the day recording.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/sleep/day_sleep_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/" + lt::kDaySleepFileName;
  lt::fuzz::PlaceFile(path, {data, size});
  if (lt::ReadDaySleepFile(path, lt::RecorderHeader, lt::RecorderMinuteMap, lt::SleepMinuteMap).read)
    lt::BuildDaySleepRecording();
  return 0;
}
