// A heart-rate text file, imported into a recording of one day of minutes.

#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "recordings/data_manager.h"
#include "recordings/import/heart_rate_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  const std::string path = lt::fuzz::Folder() + "/input.hrf";
  lt::fuzz::PlaceFile(path, {data, size});
  // 2020-01-01 00:00 in recorder time, 1440 minutes.
  lt::DataManager.InitDataManager("Day", "Fuzz", 1'262'304'000u);
  lt::ChannelHeader h;
  h.epochLength = 60;
  lt::DataManager.AddChannel(h, 1440);
  const float zero = 0.0f;
  for (int i = 0; i < 1440; ++i) lt::DataManager.AppendChannelData(0, 1, &zero);
  lt::ReadHeartRateFile(path);
  return 0;
}
