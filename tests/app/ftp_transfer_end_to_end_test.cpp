/*
 * Drives the FTP transfer window against a local test server through the libcurl client. Each test
 * points the local settings at a temporary folder and at the server's address, and queues the
 * scripted window and message answers. It then runs the command and checks that every queued step
 * was used.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/ftp_commands.h"
#include "app/ftp_transfer_window.h"
#include "platform/local_settings.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/tiny_ftp_server.h"

namespace lt {
namespace {

// The whole road over the libcurl client to a server on this machine: connect, list,
// fetch, upload and delete from the window.
TEST(FtpTransferEndToEnd, TheWindowMovesFilesToAndFromTheServer) {
  // Settings and downloaded files both live in the temporary folder.
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  test::TinyFtpServer server;
  server.addAccount("quorvantix", "Pwtre#kaB4L7n");
  // NUL, CR LF and other raw bytes check that the transfer keeps contents byte for byte rather
  // than translating line ends.
  const std::string recording = std::string("KVX\0\r\n\x1A", 7) + std::string(5000, '\xA5');
  server.putFile("DATA.TXT", recording);
  server.putFile("notes.kvx", "x");
  SetLocalSetting("FTP/Server", server.address());
  const std::string sample = std::string("SAMPLE\r\n\0", 9) + std::string(3000, '\x01');
  test::WriteFileBytes(dir.file("SAMPLE_KinerecorderWatch.kvx"), sample);

  test::ScriptedUi ui;
  ui.expectModal("TFTPTrans", [&](QDialog& shown) {
    auto& ftp = static_cast<TFTPTrans&>(shown);
    // Only DATA.TXT is listed, because notes.kvx lacks the .txt suffix.
    EXPECT_EQ(ftp.ListBox1->count(), 1);
    EXPECT_EQ(ftp.ListBox1->currentItem()->text(), "DATA.TXT");

    // Opening downloads the selected file to tempftp.kvx in the settings folder.
    ftp.OpenClick();
    EXPECT_EQ(test::ReadFileBytes(dir.file("tempftp.kvx")), recording);

    // The name typed is report.old, yet the server receives report.kvx holding the bytes of the
    // local SAMPLE_KinerecorderWatch.kvx.
    ftp.Edit1->setText("report.old");
    ftp.Save->click();
    EXPECT_EQ(server.file("report.kvx"), sample);

    ftp.DeleteClick();
    EXPECT_FALSE(server.hasFile("DATA.TXT"));
    EXPECT_EQ(ftp.ListBox1->count(), 0);
    ftp.Finished->click();
    return shown.result();
  });
  // Messages are answered in the order the window raises them, and the delete confirmation is
  // accepted with mrOk.
  ui.expectMessage("The File was Transferred");
  ui.expectMessage("Verify Deleting file DATA.TXT", mrOk);
  FtpTransfersCommand();
  EXPECT_TRUE(ui.scriptDone());
}

// Login is expected to fail here, ending with the single "Could not Connect" message.
TEST(FtpTransferEndToEnd, AWrongPasswordIsACouldNotConnect) {
  test::ScopedTempDir dir;
  SetLocalSettingsFolder(dir.path().string());
  test::TinyFtpServer server;
  server.addAccount("quillmar", "another");
  SetLocalSetting("FTP/Server", server.address());
  test::ScriptedUi ui;
  ui.expectMessage("Could not Connect");
  FtpTestCommand();
  EXPECT_TRUE(ui.scriptDone());
}

}  // namespace
}  // namespace lt
