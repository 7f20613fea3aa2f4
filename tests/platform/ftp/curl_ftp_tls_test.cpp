// The libcurl client against pyftpdlib with and without TLS, under each TLS policy.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ftp/curl_ftp_client.h"
#include "support/downgrading_ftp_proxy.h"
#include "support/ftp_test_server.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using test::FtpTestTls;

constexpr const char* kPassword = "Tls#pw:1";

struct TlsCase {
  const char* name;
  FtpTestTls server;
  FtpTls client;
  bool trustCertificate;  // FTP/CAFile names the server's certificate
  int connect;            // what Connect returns
  bool encrypted;         // the session ran over TLS
};

std::ostream& operator<<(std::ostream& out, const TlsCase& c) {
  return out << c.name;
}

class CurlFtpTlsTest : public ::testing::TestWithParam<TlsCase> {
protected:
  CurlFtpTlsTest() : server({.accounts = {{"user", kPassword}}, .tls = GetParam().server}) {
    client.Attach();
    client.SetTls({GetParam().client, GetParam().trustCertificate ? server.certificate() : std::string()});
  }

  test::ScopedTempDir dir;
  test::FtpTestServer server;
  CurlFtpClient client;
};

TEST_P(CurlFtpTlsTest, TheSessionIsEncryptedWhenThePolicyAndTheServerAgree) {
  const TlsCase& c = GetParam();
  ASSERT_EQ(client.Connect(server.address(), "user", kPassword), c.connect);
  EXPECT_EQ(server.received("PROT P"), c.encrypted);
  if (c.connect != kFtpOk) {
    // The password never went out, in the clear or otherwise.
    EXPECT_FALSE(server.received("PASS ****"));
    return;
  }
  // Every operation runs on the session Connect opened.
  server.putFile("A.TXT", "fetched");
  test::WriteFileBytes(dir.file("up.kvx"), "sent");
  char buffer[256];
  const int n = client.List(FtpListKind::NamesOnly, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, std::max(n, 0)).substr(0, 5), "A.TXT");
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Get("A.TXT:tempftp.kvx"), kFtpOk);
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), "fetched");
  EXPECT_EQ(client.Put("up.kvx:UP.kvx"), kFtpOk);
  EXPECT_EQ(server.file("UP.kvx"), "sent");
  EXPECT_EQ(client.Delete("A.TXT"), kFtpOk);
  EXPECT_FALSE(server.hasFile("A.TXT"));
}

const TlsCase kCases[] = {
    {"TryUsesTlsWhenOffered", FtpTestTls::Offered, FtpTls::Try, true, kFtpOk, true},
    {"TryMeetsARequiringServer", FtpTestTls::Required, FtpTls::Try, true, kFtpOk, true},
    {"RequireMeetsARequiringServer", FtpTestTls::Required, FtpTls::Require, true, kFtpOk, true},
    {"TryGoesOnInTheClearWithoutTls", FtpTestTls::Off, FtpTls::Try, true, kFtpOk, false},
    {"OffStaysInTheClear", FtpTestTls::Offered, FtpTls::Off, true, kFtpOk, false},
    {"RequireRefusesAServerWithoutTls", FtpTestTls::Off, FtpTls::Require, true, kFtpTlsFailed, false},
    // A certificate that cannot be verified ends the session; it never falls back to the clear.
    {"TryRefusesAnUntrustedCertificate", FtpTestTls::Offered, FtpTls::Try, false, kFtpTlsFailed, false},
    {"OffCannotLogInWhereTlsIsRequired", FtpTestTls::Required, FtpTls::Off, true, kFtpLoginFailed, false},
};

INSTANTIATE_TEST_SUITE_P(Policies, CurlFtpTlsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A man in the middle answers AUTH TLS with 500 for a server that offers TLS. Under the
// default policy the session ends there; "try" goes on in the clear and hands him the password.
TEST(CurlFtpDowngrade, AProxyThatRefusesTlsSeesNoPasswordUnderTheDefault) {
  const test::FtpTestServer server({.accounts = {{"user", kPassword}}, .tls = FtpTestTls::Offered});
  struct Case {
    const char* name;
    FtpTls use;
    int connect;
    bool passwordSeen;
  };
  const Case cases[] = {{"default", FtpTlsPolicy{}.use, kFtpTlsFailed, false}, {"try", FtpTls::Try, kFtpOk, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DowngradingFtpProxy proxy(server.address());
    CurlFtpClient client;
    client.Attach();
    client.SetTls({c.use, server.certificate()});
    EXPECT_EQ(client.Connect(proxy.address(), "user", kPassword), c.connect);
    const std::vector<std::string> lines = proxy.clientLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AUTH TLS"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), std::string("PASS ") + kPassword) != lines.end(), c.passwordSeen);
  }
}

}  // namespace
}  // namespace lt
