/*
 * Checks how a transfer spec is split into remote and local names, and which remote names may be
 * sent. Each table row carries its own split function, so one loop runs get and put rows alike. An
 * invalid row must yield no names, and a valid row must yield exactly the listed pair.
 */
#include <gtest/gtest.h>

#include "platform/ftp/transfer_spec.h"

namespace lt {
namespace {

// One row gives the function under test, its input, whether it must yield names, and the names it
// must then yield; remote and local are not read for invalid rows.
struct SpecCase {
  std::optional<FtpTransferNames> (*split)(const std::string&);
  const char* spec;
  bool valid;
  const char* remote;
  const char* local;
};

// A get names the remote file first and splits at the last ':', a put names the local
// file first and splits at the first ':': only the remote name may hold a ':'.
TEST(FtpTransferSpec, OnlyTheRemoteNameMayHoldAColon) {
  // Worked split: "odd:name.TXT:tempftp.kvx" splits at its last ':' into remote "odd:name.TXT" and
  // local "tempftp.kvx". Invalid rows cover a missing ':', an empty name on either side and a
  // control character in a name.
  const SpecCase cases[] = {
      {SplitGetSpec, "DATA.TXT:tempftp.kvx", true, "DATA.TXT", "tempftp.kvx"},
      {SplitGetSpec, "odd:name.TXT:tempftp.kvx", true, "odd:name.TXT", "tempftp.kvx"},
      {SplitGetSpec, "DATA.TXT", false, "", ""},
      {SplitGetSpec, ":tempftp.kvx", false, "", ""},
      {SplitGetSpec, "DATA.TXT:", false, "", ""},
      {SplitGetSpec, "bad\r\nDELE x:tempftp.kvx", false, "", ""},
      {SplitPutSpec, "SAMPLE_KinerecorderWatch.kvx:report.kvx", true, "report.kvx", "SAMPLE_KinerecorderWatch.kvx"},
      {SplitPutSpec, "local.kvx:a:b.kvx", true, "a:b.kvx", "local.kvx"},
      {SplitPutSpec, "local.kvx", false, "", ""},
      {SplitPutSpec, "local.kvx:", false, "", ""},
      {SplitPutSpec, ":report.kvx", false, "", ""},
      {SplitPutSpec, "local.kvx:tab\there", false, "", ""},
  };
  for (const SpecCase& c : cases) {
    SCOPED_TRACE(c.spec);
    const auto names = c.split(c.spec);
    // An ASSERT failure returns from the whole test, so later rows go unchecked; SCOPED_TRACE
    // names the failing spec.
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
  // The explicit length 3 keeps the embedded NUL, which a plain literal would end at "a".
  EXPECT_FALSE(IsSendableRemoteName(std::string("a\0b", 3)));
  EXPECT_FALSE(IsSendableRemoteName("a\x7F"));
}

}  // namespace
}  // namespace lt
