// The whole road over the libcurl client to pyftpdlib on this machine, with and without
// TLS: connect, list, fetch, upload and delete from the window, and what the log keeps of it.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/ftp/ftp_accounts_file.h"
#include "app/windows/ftp_commands.h"
#include "app/windows/ftp_transfer_window.h"
#include "platform/local_settings.h"
#include "recordings/directories.h"
#include "recordings/logger.h"
#include "support/downgrading_ftp_proxy.h"
#include "support/ftp_test_server.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using test::FtpTestTls;

// Both passwords are checked to be absent from the log and every message. Only kPassword is
// configured for an account.
constexpr const char* kPassword = "Sesam#42;x";
constexpr const char* kTestPassword = "wKp48m2Rd6";

class FtpEndToEnd : public ::testing::TestWithParam<FtpTestTls> {
protected:
  // Two accounts are set up, and the server's TLS mode comes from the test parameter.
  FtpEndToEnd() : server({.accounts = {{"field", kPassword}, {"quillmar", "another"}}, .tls = GetParam()}) {
    Directory.ProgramDirectory = dir.path().string();
    SetLocalSettingsFolder(dir.path().string());
    // The log is opened so that ExpectNoPasswordShown can read what was logged.
    DebugLog.Open("DebugLog", 5);
    SetLocalSetting("FTP/Server", server.address());
    // A server without TLS is reached only when the settings say so.
    if (GetParam() == FtpTestTls::Off) SetLocalSetting("FTP/TLS", "off");
    if (GetParam() == FtpTestTls::Required) {
      // Under Required, the server's certificate is given as the CA file so the TLS handshake can
      // succeed.
      SetLocalSetting("FTP/TLS", "require");
      SetLocalSetting("FTP/CAFile", server.certificate());
    }
    test::WriteFtpAccounts(std::string("[FTP]\nUser=field\nPassword=") + kPassword + "\n");
  }

  ~FtpEndToEnd() override {
    // The globals are reset so later tests see neither this folder nor this log.
    DebugLog = TLogger{};
    Directory = TDirectory{};
  }

  // Neither password is in the log nor in any message shown; the log tells what happened.
  void ExpectNoPasswordShown(const test::ScriptedUi& ui, const std::string& logged) {
    const std::string log = test::ReadFileBytes(DebugLog.FilePath());
    EXPECT_NE(log.find(logged), std::string::npos) << log;
    for (const char* password : {kPassword, kTestPassword, "another"}) {
      EXPECT_EQ(log.find(password), std::string::npos) << log;
      for (const auto& message : ui.messages) EXPECT_EQ(message.text.find(password), std::string::npos);
    }
  }

  test::ScopedTempDir dir;
  test::FtpTestServer server;
};

TEST_P(FtpEndToEnd, TheWindowMovesFilesToAndFromTheServer) {
  // NUL, CR LF and 0x1A bytes would show any text-mode transfer that alters the data.
  const std::string recording = std::string("KVX\0\r\n\x1A", 7) + std::string(5000, '\xA5');
  server.putFile("DATA.TXT", recording);
  // notes.kvx is on the server but is not expected in the list, which holds one entry.
  server.putFile("notes.kvx", "x");
  const std::string sample = std::string("SAMPLE\r\n\0", 9) + std::string(3000, '\x01');
  test::WriteFileBytes(dir.file("SAMPLE_KinerecorderWatch.kvx"), sample);

  test::ScriptedUi ui;
  ui.expectModal("TFTPTrans", [&](QDialog& shown) {
    auto& ftp = static_cast<TFTPTrans&>(shown);
    EXPECT_EQ(ftp.ListBox1->count(), 1);
    EXPECT_EQ(ftp.ListBox1->currentItem()->text(), "DATA.TXT");

    ftp.OpenClick();
    EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), recording);

    // The typed name is cut at its dot and the upload lands as report.kvx.
    ftp.Edit1->setText("report.old");
    ftp.Save->click();
    EXPECT_EQ(server.file("report.kvx"), sample);

    ftp.DeleteClick();
    EXPECT_FALSE(server.hasFile("DATA.TXT"));
    EXPECT_EQ(ftp.ListBox1->count(), 0);
    ftp.Finished->click();
    return shown.result();
  });
  ui.expectMessage("The File was Transferred");
  ui.expectMessage("Verify Deleting file DATA.TXT", mrOk);
  FtpTransfersCommand();
  EXPECT_TRUE(ui.scriptDone());
  // PROT P is expected to reach the server only when TLS is required.
  EXPECT_EQ(server.received("PROT P"), GetParam() == FtpTestTls::Required);
  ExpectNoPasswordShown(ui, "FTP connected to " + server.address() + " as field");
}

TEST_P(FtpEndToEnd, AWrongPasswordIsACouldNotConnect) {
  test::ScriptedUi ui;
  ui.expectMessage("Could not Connect");
  FtpTestCommand();
  EXPECT_TRUE(ui.scriptDone());
  // The test command logs in with the second account, whose password the server refuses.
  ExpectNoPasswordShown(ui, "FTP could not connect to " + server.address() + " as quillmar: login refused");
}

// Nothing set: a man in the middle who answers AUTH TLS with 500 gets no password.
TEST(FtpEndToEndDefaults, AProxyThatRefusesTlsGetsNoPassword) {
  test::ScopedTempDir dir;
  // The server offers TLS, and the proxy between them answers AUTH TLS with a refusal.
  const test::FtpTestServer server({.accounts = {{"field", kPassword}}, .tls = FtpTestTls::Offered});
  test::DowngradingFtpProxy proxy(server.address());
  Directory.ProgramDirectory = dir.path().string();
  SetLocalSettingsFolder(dir.path().string());
  SetLocalSetting("FTP/Server", proxy.address());
  // No FTP/TLS setting is made, so the default policy applies.
  SetLocalSetting("FTP/CAFile", server.certificate());
  test::WriteFtpAccounts(std::string("[FTP]\nUser=field\nPassword=") + kPassword + "\n");
  test::ScriptedUi ui;
  ui.expectMessage("Could not Connect");
  FtpTransfersCommand();
  EXPECT_TRUE(ui.scriptDone());
  const std::vector<std::string> lines = proxy.clientLines();
  // The client did ask for TLS, yet no line it sent carries the password, and the server never saw
  // the user.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "AUTH TLS"), lines.end());
  for (const std::string& line : lines) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
  EXPECT_FALSE(server.received("USER field"));
  Directory = TDirectory{};
}

// Names the two instances Clear and Tls.
INSTANTIATE_TEST_SUITE_P(Tls, FtpEndToEnd, ::testing::Values(FtpTestTls::Off, FtpTestTls::Required),
                         [](const auto& info) { return info.param == FtpTestTls::Off ? "Clear" : "Tls"; });

}  // namespace
}  // namespace lt
