// "DD.txt", the remembered data directory, read at start-up.

#include <cstdint>
#include <filesystem>

#include "fuzz/support/fuzz_support.h"
#include "recordings/directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lt::fuzz::SetUp();
  // Each input starts with the private folder current, whatever ChdirDataDir left behind after the
  // input before.
  std::filesystem::current_path(lt::fuzz::Folder());
  lt::fuzz::PlaceFile(lt::fuzz::Folder() + "/" + lt::kDataDirFileName, {data, size});
  lt::InitDirectories();
  lt::ChdirDataDir();
  // The target returns to the private folder afterwards, since ChdirDataDir may have moved the
  // process elsewhere.
  std::filesystem::current_path(lt::fuzz::Folder());
  return 0;
}
