/*
 * ReadPrivateSettings is checked against files written to one path in a temporary folder with a
 * chosen mode. It maps an INI-style file to "section/name" keys. Instead of values, it gives a
 * refusal reason when other users can reach the file, the file exceeds 64 KiB, is no regular file
 * or cannot be opened. An absent file gives neither values nor a refusal.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/private_settings.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

class PrivateSettingsTest : public ::testing::Test {
protected:
  // The mode is set after writing, so the mode checked is exactly the one given. Returning the
  // path lets a call nest inside ReadPrivateSettings.
  std::string Write(const std::string& text, mode_t mode = 0600) {
    test::WriteFileBytes(path, text);
    chmod(path.c_str(), mode);
    return path;
  }

  test::ScopedTempDir dir;
  const std::string path = dir.file("Accounts.ini");
};

TEST_F(PrivateSettingsTest, ValuesAreTakenAsTheyStand) {
  const PrivateSettings read = ReadPrivateSettings(Write("; accounts\r\n"
                                                         "Loose=before any section\n"
                                                         "[FTP]\r\n"
                                                         "  User = quorvantix  \r\n"
                                                         "Password=a=b;c#d,e\"f\\g\n"
                                                         "# Password=commented out\n"
                                                         "no equals sign\n"
                                                         "=no name\n"
                                                         "[ Other ]\n"
                                                         "Empty=\n"
                                                         "Last=no line end"));
  EXPECT_TRUE(read.refusal.empty());
  // A name before any section keeps an empty section, hence "/Loose". Names, values and section
  // names are trimmed, and both CR LF and LF end a line. Comment lines and lines lacking an equals
  // sign or a name give no entry.
  const std::map<std::string, std::string> expected{{"/Loose", "before any section"}, {"FTP/User", "quorvantix"},
                                                    {"FTP/Password", "a=b;c#d,e\"f\\g"}, {"Other/Empty", ""},
                                                    {"Other/Last", "no line end"}};
  EXPECT_EQ(read.values, expected);
}

TEST_F(PrivateSettingsTest, OnlyAFileNoOtherUserCanReachIsRead) {
  struct Case {
    mode_t mode;
    bool read;
  };
  // Only the group and other bits decide: 0700 is read, while any read or write bit for group or
  // others refuses the file.
  for (const Case c : {Case{0600, true}, Case{0400, true}, Case{0700, true}, Case{0640, false}, Case{0604, false},
                       Case{0644, false}, Case{0620, false}, Case{0602, false}}) {
    SCOPED_TRACE(c.mode);
    const PrivateSettings read = ReadPrivateSettings(Write("[FTP]\nPassword=secret\n", c.mode));
    EXPECT_EQ(read.values.size(), c.read ? 1u : 0u);
    EXPECT_EQ(read.refusal, c.read ? "" : "is open to other users (make it private: chmod 600)");
  }
}

TEST_F(PrivateSettingsTest, AnAbsentFileIsNoRefusal) {
  const PrivateSettings read = ReadPrivateSettings(path);
  EXPECT_TRUE(read.values.empty());
  EXPECT_TRUE(read.refusal.empty());
}

TEST_F(PrivateSettingsTest, OnlyARegularFileOfAtMost64KiBIsRead) {
  // The header and "User=" take 11 bytes, so the first file is exactly 65536 bytes and is read.
  // The second, one byte longer, is refused, so the bound includes 64 KiB itself.
  EXPECT_EQ(ReadPrivateSettings(Write("[FTP]\nUser=" + std::string(64 * 1024 - 11, 'u'))).values.size(), 1u);
  EXPECT_EQ(ReadPrivateSettings(Write("[FTP]\nUser=" + std::string(64 * 1024 - 10, 'u'))).refusal,
            "is larger than 64 KiB");

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  // Mode 0700 passes the permission rule, so only the entry's type can refuse it.
  chmod(path.c_str(), 0700);
  EXPECT_EQ(ReadPrivateSettings(path).refusal, "is not a regular file");

  // A FIFO is refused at once rather than waited on.
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadPrivateSettings(path).refusal, "is not a regular file");
}

TEST_F(PrivateSettingsTest, AFileThatCannotBeOpenedIsRefused) {
  // Not absent, but not to be opened either: a path through a regular file.
  Write("[FTP]\nUser=u\n");
  const PrivateSettings read = ReadPrivateSettings(path + "/inner");
  EXPECT_EQ(read.refusal, "cannot be read: Not a directory");
  EXPECT_TRUE(read.values.empty());
}

}  // namespace
}  // namespace lt
