// The local settings file, read for the keys the program asks.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/local_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  // A folder of its own for each input, so no input meets what another left.
  static unsigned serial = 0;
  const std::string folder = lt::fuzz::Folder() + "/local-" + std::to_string(++serial);
  std::filesystem::create_directory(folder);
  lt::SetLocalSettingsFolder(folder);
  lt::fuzz::PlaceFile(folder + "/" + lt::kLocalSettingsFileName, {data, size});
  for (const char* key : {"Serial/COM1", "Serial/COM12", "FTP/Server", "FTP/User", "IrDA/DeviceFolder",
                          "HttpTest/Host", "Unlock/DeveloperCode"})
    lt::LocalSetting(key, "default");
  lt::SetLocalSettingsFolder(lt::fuzz::Folder());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
