#include <gtest/gtest.h>

#include "platform/local_settings.h"
#include "platform/version_resource.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

TEST(VersionResource, TheRunningProgramCarriesTheBuiltInBlock) {
  const std::string block = FileVersionInfo(ModuleFileName());
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(VerQueryValue(block, "\\StringFileInfo\\040904E4\\ProductName"), "Lumatrack");
  EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040904E4\\NoSuchKey").has_value());
  EXPECT_TRUE(FileVersionInfo("/bin/sh").empty());
}

TEST(LocalSettings, ValuesPersistInTheProgramDirectory) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/ttyS0");
  SetLocalSetting("Serial/COM1", "/dev/pts/7");
  EXPECT_EQ(LocalSetting("Serial/COM1", "/dev/ttyS0"), "/dev/pts/7");
  EXPECT_NE(test::ReadFileBytes(dir.file(kLocalSettingsFileName)).find("pts/7"), std::string::npos);
}

}  // namespace
}  // namespace lt
