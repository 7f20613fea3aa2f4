// The settings file of the program directory, loaded as at start-up.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  lt::fuzz::PlaceFile(lt::fuzz::Folder() + "/" + lt::kSettingsFileName, {data, size});
  lt::AppSettingsRecord settings;
  lt::LoadSettings(settings);
  return 0;
}
