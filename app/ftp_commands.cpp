#include "app/ftp_commands.h"

#include "app/ftp_accounts.h"
#include "app/ftp_transfer_window.h"
#include "platform/ftp/ftp_client.h"
#include "platform/ui.h"

namespace lt {

namespace {

void ConnectAndOpen(const FtpAccount& account) {
  if (ConnectFtp(account) != kFtpOk) {
    MessageDlg("Could not Connect", MessageKind::Warning);
    return;
  }
  FTPTrans().ShowModal();
}

}  // namespace

void FtpTransfersCommand() {
  ConnectAndOpen(FtpTransferAccount());
}

void FtpTestCommand() {
  ConnectAndOpen(FtpTestAccount());
}

}  // namespace lt
