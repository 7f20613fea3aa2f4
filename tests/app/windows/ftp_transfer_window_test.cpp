/*
 * Drives the FTP transfer window and the commands that open it against FakeFtpClient. Tests check
 * the calls made, the passwords passed, the TLS policy set, the listed names, the button states
 * and the messages shown. The fixture members are built in declaration order, so the fake is
 * installed before the window exists and is removed after it. ShowWith lists once and then clears
 * calls, so each test sees only the calls its own action makes. Many tests also check that
 * callsWithoutHourglass is empty and the override cursor is gone afterwards: every client call ran
 * under a wait cursor, and that cursor was removed when the action finished.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "app/ftp/ftp_accounts_file.h"
#include "app/windows/ftp_commands.h"
#include "app/windows/ftp_transfer_window.h"
#include "fake_ftp_client.h"
#include "platform/local_settings.h"
#include "recordings/logger.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace lt {
namespace {

using Calls = std::vector<std::string>;

QStringList Entries(const TFTPTrans& window) {
  QStringList entries;
  for (int i = 0; i < window.ListBox1->count(); ++i) entries << window.ListBox1->item(i)->text();
  return entries;
}

class FtpWindowTest : public ::testing::Test {
protected:
  FtpWindowTest() { SetLocalSettingsFolder(dir.path().string()); }

  // A window as FormShow leaves it after listing.
  void ShowWith(const std::string& listing) {
    client.listing = listing;
    window.RefreshFtpList();
    client.calls.clear();
  }

  test::ScopedTempDir dir;
  test::FakeFtpClient client;
  TFTPTrans window;
};

TEST_F(FtpWindowTest, TheCommandConnectsWithTheBuiltInAccountThenTheWindowListsAgain) {
  // Only names ending in .TXT, in any case, are expected to be kept. b.kvx, the empty line and
  // "xy" are dropped; a 150-character name and a bare ".TXT" stay. Line ends mix CR LF and LF.
  client.listing = "a.TXT\r\nb.kvx\n\nDATA.txt\r\n" + std::string(150, 'L') + ".Txt\r\nxy\r\n.TXT";
  test::ScriptedUi ui;
  ui.expectModal("TFTPTrans", [&](QDialog& shown) {
    auto& ftp = static_cast<TFTPTrans&>(shown);
    EXPECT_EQ(ftp.windowTitle(), "FTP Test");
    EXPECT_EQ(Entries(ftp), QStringList({"a.TXT", "DATA.txt", QString(150, 'L') + ".Txt", ".TXT"}));
    EXPECT_EQ(ftp.ListBox1->currentRow(), 0);
    EXPECT_TRUE(ftp.Open->isEnabled());
    EXPECT_TRUE(ftp.Delete->isEnabled());
    EXPECT_FALSE(ftp.Open->isVisibleTo(&ftp));
    EXPECT_FALSE(ftp.Delete->isVisibleTo(&ftp));
    ftp.Finished->click();
    return shown.result();
  });
  FtpTransfersCommand();
  EXPECT_TRUE(ui.scriptDone());
  // The command connects once, then the window attaches, connects again and lists.
  EXPECT_EQ(client.calls, (Calls{"Attach", "Connect 192.0.2.1 quorvantix", "Attach", "Connect 192.0.2.1 quorvantix",
                                 "List 1"}));
  EXPECT_EQ(client.passwords, (Calls{"Pwtre#kaB4L7n", "Pwtre#kaB4L7n"}));
  EXPECT_TRUE(client.callsWithoutHourglass.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FtpWindowTest, TheTestButtonUsesTheSecondAccountAndTheSettingsOverrideTheDefaults) {
  SetLocalSetting("FTP/Server", "127.0.0.1:2121");
  // Passwords in the shared settings file are not read.
  SetLocalSetting("FTP/Password", "shared");
  // Spaces around "=" are trimmed, and ";#x" stays part of the value.
  test::WriteFtpAccounts("[FTP]\nTestPassword = changed;#x\n");
  test::ScriptedUi ui;
  ui.expectModal("TFTPTrans", [](QDialog& shown) { return shown.result(); });
  FtpTestCommand();
  // The test command tries the second account first, and the window then uses the first.
  EXPECT_EQ(client.calls, (Calls{"Attach", "Connect 127.0.0.1:2121 quillmar", "Attach",
                                 "Connect 127.0.0.1:2121 quorvantix", "List 1"}));
  EXPECT_EQ(client.passwords, (Calls{"changed;#x", "Pwtre#kaB4L7n"}));
}

TEST_F(FtpWindowTest, TheTlsPolicyComesFromTheSettings) {
  struct Case {
    const char* tls;  // nullptr: no setting
    const char* caFile;
    const char* policy;
  };
  // The settings persist from case to case in the shared folder. The first case relies on nothing
  // being set yet, and later cases overwrite FTP/TLS.
  const Case cases[] = {
      {nullptr, nullptr, "require"},
      {"require", nullptr, "require"},
      {" Off ", nullptr, "off"},
      // A value that is none of the three must not end up in the clear.
      {"requre", nullptr, "require"},
      {"TRY", "/etc/ftp-ca.pem", "try /etc/ftp-ca.pem"},
  };
  for (const Case& c : cases) {
    if (c.tls) SetLocalSetting("FTP/TLS", c.tls);
    if (c.caFile) SetLocalSetting("FTP/CAFile", c.caFile);
    client.tls.clear();
    // The failed connect ends the command right after SetTls, so one message is enough.
    client.connectResults = {kFtpLoginFailed};
    test::ScriptedUi ui;
    ui.expectMessage("Could not Connect");
    FtpTransfersCommand();
    EXPECT_EQ(client.tls, Calls{c.policy});
  }
}

TEST_F(FtpWindowTest, AnAccountsFileOthersCanReadIsRefusedBeforeAnythingIsSent) {
  DebugLog.Open("DebugLog", 1);
  const std::string path = test::WriteFtpAccounts("[FTP]\nPassword=mine\n", 0644);
  // The warning is shown, and then logged, before any client call is made.
  const std::string warning = "FTP accounts not used: " + path + " is open to other users (make it private: chmod 600)";
  test::ScriptedUi ui;
  ui.expectMessage(warning).expectMessage("Could not Connect");
  FtpTransfersCommand();
  EXPECT_TRUE(ui.scriptDone());
  EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(client.calls.empty());
  EXPECT_NE(test::ReadFileBytes(DebugLog.FilePath()).find(warning), std::string::npos);

  // Made private, it is read.
  chmod(path.c_str(), 0600);
  ui.expectMessage("Could not Connect");
  client.connectResults = {kFtpLoginFailed};
  FtpTransfersCommand();
  EXPECT_EQ(client.passwords, Calls{"mine"});
  DebugLog = TLogger{};
}

TEST_F(FtpWindowTest, AFailedConnectWarnsAndOpensNoWindow) {
  struct Case {
    std::deque<int> connects;
    Calls calls;
  };
  const Case cases[] = {
      // The command's own connect fails.
      {{kFtpLoginFailed}, {"Attach", "Connect 192.0.2.1 quorvantix"}},
      // The window's connect fails: the window closes before it shows.
      {{kFtpOk, kFtpConnectFailed}, {"Attach", "Connect 192.0.2.1 quorvantix", "Attach", "Connect 192.0.2.1 quorvantix"}},
  };
  for (const Case& c : cases) {
    client.calls.clear();
    client.connectResults = c.connects;
    test::ScriptedUi ui;
    ui.expectMessage("Could not Connect");
    FtpTransfersCommand();
    EXPECT_TRUE(ui.scriptDone());
    // No window is shown in either case.
    EXPECT_TRUE(ui.modals.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(client.calls, c.calls);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(FtpWindowTest, AListingWithoutTxtNamesLeavesOpenAndDeleteDisabled) {
  // "TXT" has no dot and "b.TXT.old" does not end in .TXT, so neither is listed.
  for (const std::string& listing : {std::string("a.kvx\r\nTXT\r\nb.TXT.old\r\n"), std::string()}) {
    // Listing one name first proves the list is emptied and the buttons disabled, not merely never
    // filled.
    ShowWith("x.TXT\r\n");
    ShowWith(listing);
    EXPECT_EQ(window.ListBox1->count(), 0);
    EXPECT_FALSE(window.Open->isEnabled());
    EXPECT_FALSE(window.Delete->isEnabled());
  }
  ShowWith("x.TXT\r\n");
  // A failed listing also empties the list.
  client.listResult = kFtpTransferFailed;
  window.RefreshButton->click();
  EXPECT_EQ(window.ListBox1->count(), 0);
  EXPECT_FALSE(window.Open->isEnabled());
}

TEST_F(FtpWindowTest, OpenFetchesTheSelectedFileInBinaryIntoTempftp) {
  ShowWith("a.TXT\r\nb:c.TXT\r\n");
  window.ListBox1->setCurrentRow(1);
  window.OpenClick();
  // The get spec joins the remote name and tempftp.kvx with a colon, and a name that itself holds
  // a colon is passed as it is. The window then lists again.
  EXPECT_EQ(client.calls, (Calls{"Mode B", "Get b:c.TXT:tempftp.kvx", "List 1"}));
  EXPECT_TRUE(client.callsWithoutHourglass.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FtpWindowTest, DeleteAsksFirstAndRefreshesEitherWay) {
  for (const int answer : {mrCancel, mrOk}) {
    ShowWith("a.TXT\r\nb.TXT\r\n");
    window.ListBox1->setCurrentRow(1);
    test::ScriptedUi ui;
    ui.expectMessage("Verify Deleting file b.TXT", answer);
    window.DeleteClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Verifiy Deletion");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
    // Cancelling skips the delete but the window still lists again.
    EXPECT_EQ(client.calls, (answer == mrOk ? Calls{"Delete b.TXT", "List 1"} : Calls{"List 1"}));
  }
  EXPECT_TRUE(client.callsWithoutHourglass.empty());
}

TEST_F(FtpWindowTest, NothingSelectedMeansNothingToOpenOrDelete) {
  ShowWith("a.TXT\r\n");
  window.ListBox1->setCurrentItem(nullptr);
  test::ScriptedUi ui;
  window.OpenClick();
  window.DeleteClick();
  // With no current item, neither action reaches the client.
  EXPECT_TRUE(client.calls.empty());
}

TEST_F(FtpWindowTest, SaveSendsTheSampleFileUnderTheTypedName) {
  struct Case {
    QString typed;
    int putResult;
    const char* message;
    const char* put;  // nullptr: nothing is sent
  };
  const QString longName = QString(120, 'n');
  // The 120-character name is expected cut to 99 characters before ".kvx" is added.
  const std::string longPut = "Put SAMPLE_KinerecorderWatch.kvx:" + std::string(99, 'n') + ".kvx";
  const Case cases[] = {
      {"report.old", 0, "The File was Transferred", "Put SAMPLE_KinerecorderWatch.kvx:report.kvx"},
      {"report", kFtpTransferFailed, "Error in File Transfer", "Put SAMPLE_KinerecorderWatch.kvx:report.kvx"},
      {longName, 0, "The File was Transferred", longPut.c_str()},
      {"", 0, "Filename empty", nullptr},
      {".old", 0, "Filename empty", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    ShowWith("a.TXT\r\n");
    // tempftp.kvx is expected gone after any put, even a failed one, and kept when nothing is
    // sent.
    test::WriteFileBytes(dir.file("tempftp.kvx"), "fetched");
    client.putResult = c.putResult;
    window.Edit1->setText(c.typed);
    test::ScriptedUi ui;
    ui.expectMessage(c.message);
    window.Save->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    // Information only when something was sent and the put returned a non-negative result.
    const MessageKind kind =
        c.put && c.putResult >= 0 ? MessageKind::Information : MessageKind::Warning;
    EXPECT_EQ(ui.messages[0].kind, kind);
    if (c.put) {
      EXPECT_EQ(client.calls, (Calls{"Mode B", c.put, "List 1"}));
      EXPECT_FALSE(std::filesystem::exists(dir.file("tempftp.kvx")));
    } else {
      EXPECT_TRUE(client.calls.empty());
      EXPECT_TRUE(std::filesystem::exists(dir.file("tempftp.kvx")));
    }
  }
  EXPECT_TRUE(client.callsWithoutHourglass.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class FtpFromTheMainWindow : public test::AppTest {
protected:
  // The fake is a member, so it is installed after the AppTest base and removed before it.
  FtpFromTheMainWindow() { SetLocalSettingsFolder(dir_.path().string()); }
  test::FakeFtpClient client;
};

TEST_F(FtpFromTheMainWindow, TheToolbarButtonAndTheTestButtonConnectWithTheirAccounts) {
  // Both connects fail, so each route ends at its own "Could not Connect".
  client.connectResults = {kFtpConnectFailed, kFtpConnectFailed};
  ui_.expectMessage("Could not Connect");
  ui_.expectMessage("Could not Connect");
  // Hidden in the toolbar, so shown here to be pressed.
  main_.TB_FTP->setVisible(true);
  main_.TB_FTP->trigger();
  main_.Button6->click();
  // The toolbar uses the first account and Button6 uses the second.
  EXPECT_EQ(client.calls, (Calls{"Attach", "Connect 192.0.2.1 quorvantix", "Attach", "Connect 192.0.2.1 quillmar"}));
}

}  // namespace
}  // namespace lt
