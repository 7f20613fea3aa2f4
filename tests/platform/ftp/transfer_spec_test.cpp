#include <gtest/gtest.h>

#include "platform/ftp/transfer_spec.h"

namespace lt {
namespace {

struct SpecCase {
  const char* spec;
  bool valid;
  const char* remote;
  const char* local;
};

TEST(FtpTransferSpec, GetTakesTheLocalNameAfterTheLastColon) {
  const SpecCase cases[] = {
      {"DATA.TXT:tempftp.kvx", true, "DATA.TXT", "tempftp.kvx"},
      {"odd:name.TXT:tempftp.kvx", true, "odd:name.TXT", "tempftp.kvx"},
      {"DATA.TXT", false, "", ""},
      {":tempftp.kvx", false, "", ""},
      {"DATA.TXT:", false, "", ""},
      {"bad\r\nDELE x:tempftp.kvx", false, "", ""},
  };
  for (const SpecCase& c : cases) {
    SCOPED_TRACE(c.spec);
    const auto names = SplitGetSpec(c.spec);
    ASSERT_EQ(names.has_value(), c.valid);
    if (!names) continue;
    EXPECT_EQ(names->remote, c.remote);
    EXPECT_EQ(names->local, c.local);
  }
}

TEST(FtpTransferSpec, PutTakesTheLocalNameBeforeTheFirstColon) {
  const SpecCase cases[] = {
      {"SAMPLE_KinerecorderWatch.kvx:report.kvx", true, "report.kvx", "SAMPLE_KinerecorderWatch.kvx"},
      {"local.kvx:a:b.kvx", true, "a:b.kvx", "local.kvx"},
      {"local.kvx", false, "", ""},
      {"local.kvx:", false, "", ""},
      {":report.kvx", false, "", ""},
      {"local.kvx:tab\there", false, "", ""},
  };
  for (const SpecCase& c : cases) {
    SCOPED_TRACE(c.spec);
    const auto names = SplitPutSpec(c.spec);
    ASSERT_EQ(names.has_value(), c.valid);
    if (!names) continue;
    EXPECT_EQ(names->remote, c.remote);
    EXPECT_EQ(names->local, c.local);
  }
}

TEST(FtpTransferSpec, RemoteNamesWithControlCharactersAreNotSent) {
  EXPECT_TRUE(IsSendableRemoteName("report 1 #2.kvx"));
  EXPECT_TRUE(IsSendableRemoteName("folder/\xC3\xA9t\xC3\xA9.TXT"));
  EXPECT_FALSE(IsSendableRemoteName(""));
  EXPECT_FALSE(IsSendableRemoteName("a\rb"));
  EXPECT_FALSE(IsSendableRemoteName("a\nb"));
  EXPECT_FALSE(IsSendableRemoteName(std::string("a\0b", 3)));
  EXPECT_FALSE(IsSendableRemoteName("a\x7F"));
}

}  // namespace
}  // namespace lt
