#include <QHostAddress>
#include <QTcpServer>
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ftp/curl_ftp_client.h"
#include "support/temp_dir.h"
#include "support/tiny_ftp_server.h"

namespace lt {
namespace {

// Bytes that a text-mode transfer or a C string would change.
const std::string kBinary = std::string("KVX\0\r\n\x1A\xFF\r", 9) + std::string(70000, '\x5A');

class CurlFtpClientTest : public ::testing::Test {
protected:
  CurlFtpClientTest() {
    server.addAccount("user", "pw#1");
    client.Attach();
  }

  int Login() { return client.Connect(server.address(), "user", "pw#1"); }

  bool Sent(const std::string& command) const {
    const auto commands = server.commands();
    return std::find(commands.begin(), commands.end(), command) != commands.end();
  }

  test::ScopedTempDir dir;
  test::TinyFtpServer server;
  CurlFtpClient client;
};

TEST_F(CurlFtpClientTest, ConnectReportsWhyItFailed) {
  EXPECT_EQ(Login(), kFtpOk);
  EXPECT_TRUE(Sent("USER user"));
  EXPECT_EQ(client.Connect(server.address(), "user", "wrong"), kFtpLoginFailed);
  EXPECT_EQ(client.Connect(server.address(), "nobody", "pw#1"), kFtpLoginFailed);
  EXPECT_EQ(client.Connect("127.0.0.1/../x", "user", "pw#1"), kFtpBadArgument);
  EXPECT_EQ(client.Connect("user@127.0.0.1", "user", "pw#1"), kFtpBadArgument);

  // A port where nothing listens.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string nowhere = "127.0.0.1:" + std::to_string(closed.serverPort());
  closed.close();
  EXPECT_EQ(client.Connect(nowhere, "user", "pw#1"), kFtpConnectFailed);
  // A failed connect leaves no session behind.
  char buffer[64];
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), kFtpNotConnected);
}

TEST_F(CurlFtpClientTest, NothingRunsBeforeAttachAndConnect) {
  CurlFtpClient fresh;
  EXPECT_EQ(fresh.Connect(server.address(), "user", "pw#1"), kFtpNotAttached);
  EXPECT_EQ(fresh.SetTransferMode(kFtpBinary), kFtpNotAttached);
  ASSERT_EQ(fresh.Attach(), kFtpOk);
  EXPECT_EQ(fresh.Get("a.TXT:a.kvx"), kFtpNotConnected);
  EXPECT_EQ(fresh.Put("a.kvx:a.kvx"), kFtpNotConnected);
  EXPECT_EQ(fresh.Delete("a.TXT"), kFtpNotConnected);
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
  EXPECT_EQ(lines(buffer, names), "A.TXT\nb.kvx\n");

  const int full = client.List(FtpListKind::Full, buffer, sizeof buffer);
  EXPECT_NE(lines(buffer, full).find(" 2 Jan 01 00:00 b.kvx\n"), std::string::npos);

  char small[4];
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, small, sizeof small), 4);
  EXPECT_EQ(std::string(small, 4), "A.TX");
  // The session goes on after the cut listing.
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), names);

  server.refuse("NLST");
  EXPECT_EQ(client.List(FtpListKind::NamesOnly, buffer, sizeof buffer), kFtpTransferFailed);
}

TEST_F(CurlFtpClientTest, GetInBinaryModeKeepsEveryByte) {
  server.putFile("odd:name #1.TXT", kBinary);
  ASSERT_EQ(Login(), kFtpOk);
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Get("odd:name #1.TXT:tempftp.kvx"), kFtpOk);
  EXPECT_TRUE(Sent("TYPE I"));
  EXPECT_TRUE(Sent("RETR odd:name #1.TXT"));
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), kBinary);
}

TEST_F(CurlFtpClientTest, AFailedGetLeavesTheLocalFileAsItWas) {
  test::WriteFileBytes(dir.file("tempftp.kvx"), "before");
  ASSERT_EQ(Login(), kFtpOk);
  EXPECT_EQ(client.Get("MISSING.TXT:tempftp.kvx"), kFtpTransferFailed);
  EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), "before");
  EXPECT_EQ(client.Get("no colon"), kFtpBadArgument);
}

TEST_F(CurlFtpClientTest, PutSendsTheLocalFileUnderTheRemoteName) {
  test::WriteFileBytes(dir.file("SAMPLE_KinerecorderWatch.kvx"), kBinary);
  ASSERT_EQ(Login(), kFtpOk);
  ASSERT_EQ(client.SetTransferMode(kFtpBinary), kFtpOk);
  EXPECT_EQ(client.Put("SAMPLE_KinerecorderWatch.kvx:report 1.kvx"), kFtpOk);
  EXPECT_EQ(server.file("report 1.kvx"), kBinary);

  EXPECT_EQ(client.Put("absent.kvx:x.kvx"), kFtpLocalFileError);
  EXPECT_FALSE(server.hasFile("x.kvx"));
  server.refuse("STOR");
  EXPECT_LT(client.Put("SAMPLE_KinerecorderWatch.kvx:y.kvx"), 0);
  EXPECT_FALSE(server.hasFile("y.kvx"));
}

TEST_F(CurlFtpClientTest, DeleteRemovesTheNamedFileOnly) {
  server.putFile("A.TXT", "1");
  server.putFile("B.TXT", "2");
  ASSERT_EQ(Login(), kFtpOk);
  EXPECT_EQ(client.Delete("A.TXT"), kFtpOk);
  EXPECT_FALSE(server.hasFile("A.TXT"));
  EXPECT_EQ(client.Delete("A.TXT"), kFtpTransferFailed);
  // A name that would smuggle in a second command is never sent.
  EXPECT_EQ(client.Delete("X\r\nDELE B.TXT"), kFtpBadArgument);
  EXPECT_TRUE(server.hasFile("B.TXT"));
}

}  // namespace
}  // namespace lt
