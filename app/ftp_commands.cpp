/*
 * Commands that connect with the transfer or the test account and, only when connected, show the
 * FTP transfer window modally; a failed connection shows a warning instead.
 */
#include "app/ftp_commands.h"

#include "app/ftp_accounts.h"
#include "app/ftp_transfer_window.h"
#include "platform/ui.h"

namespace lt {

namespace {

void ConnectAndOpen(FtpAccountKind kind) {
  if (!ConnectFtp(kind)) {
    MessageDlg("Could not Connect", MessageKind::Warning);
    return;
  }
  FTPTrans().ShowModal();
}

}  // namespace

void FtpTransfersCommand() {
  ConnectAndOpen(FtpAccountKind::Transfer);
}

void FtpTestCommand() {
  ConnectAndOpen(FtpAccountKind::Test);
}

}  // namespace lt
