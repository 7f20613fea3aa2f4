/*
 * Tests the libcurl FTP client's result codes against a local FTP test server. Each fixture gets a
 * fresh temporary folder, a server with two accounts and a client that is attached and set to no
 * TLS. Tests then log in and call List, Get, Put, Delete or SetTransferMode in turn. The checks
 * look at three places: the returned code, the commands the server received, and the files left on
 * both sides. Get and Put take one "first:second" argument split at its last colon: Get names the
 * remote file first, Put the local file.
 */
#include <QHostAddress>
#include <QTcpServer>
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ftp/curl_ftp_client.h"
#include "support/ftp_test_server.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using test::FtpTestServer;
using test::FtpTestTls;

// Bytes that a text-mode transfer or a C string would change.
const std::string kBinary = std::string("KVX\0\r\n\x1A\xFF\r", 9) + std::string(70000, '\x5A');
// The colon, hash and space would otherwise be read as separators in a URL's user part, so login
// checks that the password reaches the server whole.
constexpr const char* kPassword = "pw:#1 x";

class CurlFtpClientTest : public ::testing::Test {
protected:
  // Options are taken by value so the two accounts can be added to whatever a derived fixture
  // passes in.
  explicit CurlFtpClientTest(test::FtpTestServerOptions options = {})
      : server([&] {
          options.accounts.push_back({"user", kPassword});
          // May look, but neither list nor store.
          options.accounts.push_back({"reader", kPassword, "er"});
          return options;
        }()) {
    client.Attach();
    // These servers offer no TLS: only an explicit policy reaches them.
    client.SetTls({FtpTls::Off, {}});
  }

  int Login(const std::string& user = "user") { return client.Connect(server.address(), user, kPassword); }

  // Sorted names of everything in the temporary folder, so a test can prove a failed transfer left
  // no partial or temporary file beside the expected ones.
  std::vector<std::string> LocalFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::ScopedTempDir dir;
  FtpTestServer server;
  CurlFtpClient client;
};

TEST_F(CurlFtpClientTest, ConnectReportsWhyItFailed) {
  EXPECT_EQ(Login(), kFtpOk);
  EXPECT_TRUE(server.received("USER user"));
  EXPECT_EQ(client.Connect(server.address(), "user", "wrong"), kFtpLoginFailed);
  EXPECT_EQ(client.Connect(server.address(), "nobody", kPassword), kFtpLoginFailed);
  // A host with a path or a user part is refused before any connection is tried.
  EXPECT_EQ(client.Connect("127.0.0.1/../x", "user", kPassword), kFtpBadArgument);
  EXPECT_EQ(client.Connect("user@127.0.0.1", "user", kPassword), kFtpBadArgument);

  // A port where nothing listens.
  QTcpServer closed;
  // Listening and then closing yields a local port that, for a moment, nothing listens on.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string nowhere = "127.0.0.1:" + std::to_string(closed.serverPort());
  closed.close();
  EXPECT_EQ(client.Connect(nowhere, "user", kPassword), kFtpConnectFailed);
  // A failed connect leaves no session behind.
  char buffer[64];
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), kFtpNotConnected);
}

TEST_F(CurlFtpClientTest, NothingRunsBeforeAttachAndConnect) {
  CurlFtpClient fresh;
  EXPECT_EQ(fresh.Connect(server.address(), "user", kPassword), kFtpNotAttached);
  EXPECT_EQ(fresh.SetTransferMode(kFtpBinary), kFtpNotAttached);
  ASSERT_EQ(fresh.Attach(), kFtpOk);
  // After Attach but before Connect, every transfer reports not connected rather than not
  // attached.
  EXPECT_EQ(fresh.Get("a.TXT:a.kvx"), kFtpNotConnected);
  EXPECT_EQ(fresh.Put("a.kvx:a.kvx"), kFtpNotConnected);
  EXPECT_EQ(fresh.Delete("a.TXT"), kFtpNotConnected);
  // SetTransferMode checks its argument even without a session.
  EXPECT_EQ(fresh.SetTransferMode('X'), kFtpBadArgument);
}

TEST_F(CurlFtpClientTest, ListPlacesAtMostTheCapacity) {
  server.putFile("A.TXT", "1");
  server.putFile("b.kvx", "22");
  ASSERT_EQ(Login(), kFtpOk);

  // Line ends arrive as LF or CR LF, as libcurl hands them over.
  const auto lines = [](const char* text, int n) {
    std::string s(text, std::max(n, 0));
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
  };
  char buffer[8192];
  const int names = client.List(FtpListKind::NamesOnly, buffer, sizeof buffer);
  std::string listed = lines(buffer, names);
  EXPECT_TRUE(listed == "A.TXT\nb.kvx\n" || listed == "b.kvx\nA.TXT\n") << listed;

  const int full = client.List(FtpListKind::Full, buffer, sizeof buffer);
  EXPECT_NE(lines(buffer, full).find(" 2 "), std::string::npos);
  EXPECT_NE(lines(buffer, full).find(" b.kvx\n"), std::string::npos);

  char small[4];
  // A 4-byte buffer gets exactly 4 bytes: the return is what was placed, not the listing's full
  // length.
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, small, sizeof small), 4);
  EXPECT_EQ(std::string(small, 4), listed.substr(0, 4));
  // The session goes on after the cut listing.
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), names);

  // Logging in again on the same client switches the session to the reader account.
  ASSERT_EQ(Login("reader"), kFtpOk);
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), kFtpTransferFailed);
}

TEST_F(CurlFtpClientTest, GetInBinaryModeKeepsEveryByte) {
  // The remote name holds a colon, so the split at the last colon gives RETR the whole "odd:name
  // #1.TXT".
  server.putFile("odd:name #1.TXT", kBinary);
  ASSERT_EQ(Login(), kFtpOk);
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Get("odd:name #1.TXT:tempftp.kvx"), kFtpOk);
  EXPECT_TRUE(server.received("TYPE I"));
  EXPECT_TRUE(server.received("RETR odd:name #1.TXT"));
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), kBinary);
}

TEST_F(CurlFtpClientTest, AFailedGetLeavesTheLocalFileAsItWas) {
  test::WriteFileBytes(dir.file("tempftp.kvx"), "before");
  ASSERT_EQ(Login(), kFtpOk);
  // The previous content is still there afterwards, so the download was not written straight over
  // the target.
  EXPECT_EQ(client.Get("MISSING.TXT:tempftp.kvx"), kFtpTransferFailed);
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), "before");
  EXPECT_EQ(client.Get("no colon"), kFtpBadArgument);
  EXPECT_EQ(LocalFiles(), std::vector<std::string>{"tempftp.kvx"});
}

TEST_F(CurlFtpClientTest, PutSendsTheLocalFileUnderTheRemoteName) {
  test::WriteFileBytes(dir.file("SAMPLE_KinerecorderWatch.kvx"), kBinary);
  ASSERT_EQ(Login(), kFtpOk);
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Put("SAMPLE_KinerecorderWatch.kvx:report 1.kvx"), kFtpOk);
  EXPECT_EQ(server.file("report 1.kvx"), kBinary);

  // A missing local file fails before anything is stored remotely.
  EXPECT_EQ(client.Put("absent.kvx:x.kvx"), kFtpLocalFileError);
  EXPECT_FALSE(server.hasFile("x.kvx"));
  ASSERT_EQ(Login("reader"), kFtpOk);
  // Only some negative error code is required for a refused store.
  EXPECT_LT(client.Put("SAMPLE_KinerecorderWatch.kvx:y.kvx"), 0);
  EXPECT_FALSE(server.hasFile("y.kvx"));
}

TEST_F(CurlFtpClientTest, DeleteRemovesTheNamedFileOnly) {
  server.putFile("A.TXT", "1");
  server.putFile("B.TXT", "2");
  ASSERT_EQ(Login(), kFtpOk);
  EXPECT_EQ(client.Delete("A.TXT"), kFtpOk);
  EXPECT_FALSE(server.hasFile("A.TXT"));
  // Deleting a name that is already gone is reported as a failed transfer.
  EXPECT_EQ(client.Delete("A.TXT"), kFtpTransferFailed);
  // A name that would smuggle in a second command is never sent.
  EXPECT_EQ(client.Delete("X\r\nDELE B.TXT"), kFtpBadArgument);
  EXPECT_TRUE(server.hasFile("B.TXT"));
}

class DroppingServerTest : public CurlFtpClientTest {
protected:
  // The server is told to drop after 100'000, well under the 1,000,000-byte file fetched below, so
  // no download can complete.
  DroppingServerTest() : CurlFtpClientTest({.accounts = {}, .tls = FtpTestTls::Off, .dropAfter = 100'000}) {}
};

TEST_F(DroppingServerTest, ADownloadCutShortLeavesNothingHalfWritten) {
  server.putFile("BIG.TXT", std::string(1'000'000, 'b'));
  test::WriteFileBytes(dir.file("tempftp.kvx"), "before");
  ASSERT_EQ(Login(), kFtpOk);
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Get("BIG.TXT:tempftp.kvx"), kFtpTransferFailed);
  // A fresh local name must not appear at all after the cut, just as the existing file must stay
  // unchanged.
  EXPECT_EQ(client.Get("BIG.TXT:other.kvx"), kFtpTransferFailed);
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), "before");
  EXPECT_EQ(LocalFiles(), std::vector<std::string>{"tempftp.kvx"});
}

}  // namespace
}  // namespace lt
