#pragma once
// The main window's ways into the FTP window: the toolbar button TB_FTP ("FTP File
// Transfers") and the hidden "ftptest" button. Each connects first and opens the window
// only when the server took the account; otherwise "Could not Connect".

namespace lt {

// TLTMain::TB_FTPClick: connects with the transfer account.
void FtpTransfersCommand();
// TLTMain::Button6Click ("ftptest"): connects with the second built-in account.
void FtpTestCommand();

}  // namespace lt
