/*
 * Both FTP commands share one path: connect with the chosen account, warn "Could not Connect" on
 * failure, and otherwise open the transfer window modally.
 */
#include "app/windows/ftp_commands.h"

#include "app/windows/ftp_connect.h"
#include "app/windows/ftp_transfer_window.h"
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
