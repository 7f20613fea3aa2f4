// Every importer reads a regular file of at most the size its format can describe; a
// folder, an endless device, a pipe or a larger file is refused with the reason, and the
// recording stays as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "import_fixture.h"
#include "recordings/data_manager.h"
#include "recordings/import/heart_rate_file.h"
#include "recordings/import/heart_rate_import.h"
#include "recordings/import/nxr_logger_file.h"
#include "recordings/import/nxr_logger_import.h"
#include "recordings/import/smartwatch_export.h"
#include "recordings/import/smartwatch_import.h"
#include "recordings/import/wireless_file.h"
#include "recordings/import/wireless_file_import.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

struct Importer {
  const char* name;
  std::function<void(const std::string&)> read;
  std::size_t largest;
};

class ImportRefusals : public test::ImportTest {};

TEST_F(ImportRefusals, OnlyRegularFilesWithinTheFormatsSizeAreRead) {
  const Importer importers[] = {
      {"heart rate", [](const std::string& p) { ReadHeartRateFile(p); }, MaxHeartRateFileBytes()},
      {"wireless", [](const std::string& p) { ReadWirelessFile(p); }, MaxWirelessFileBytes()},
      {"smartwatch", [](const std::string& p) { ReadSmartwatchExport(p, "LZCM"); }, MaxSmartwatchFileBytes()},
      {"NXR logger", [](const std::string& p) { ReadNxrLoggerFile(p); }, MaxNxrFileBytes()},
  };
  fs::create_directory(dir_.file("folder"));
  fs::create_symlink("/dev/zero", dir_.file("zeros"));
  ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
  const std::pair<const char*, const char*> refused[] = {
      {"folder", "The chosen name is not a regular file"},
      {"zeros", "The chosen name is not a regular file"},
      {"pipe", "The chosen name is not a regular file"},
      {"missing", "Unable to open file"},
      {"too large", "The file is larger than its format allows"},
  };
  for (const Importer& importer : importers) {
    // One byte more than the format's largest file, without using the disk for it.
    test::WriteFileBytes(dir_.file("too large"), "");
    ASSERT_EQ(::truncate(dir_.file("too large").c_str(), static_cast<off_t>(importer.largest + 1)), 0);
    for (const auto& [name, reason] : refused) {
      ui_.expectMessage(reason);
      importer.read(dir_.file(name));
      EXPECT_TRUE(ui_.scriptDone()) << importer.name << ", " << name;
      EXPECT_EQ(DataManager.channelCount, 0) << importer.name << ", " << name;
      EXPECT_TRUE(services_.calls.empty()) << importer.name << ", " << name;
    }
  }
}

}  // namespace
}  // namespace lt
