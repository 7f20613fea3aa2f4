/*
 * Holds the process's FTP client in a service slot whose default is a libcurl client made on first
 * use, and turns results into short words for the log.
 */
#include "platform/ftp/ftp_client.h"

#include "platform/ftp/curl_ftp_client.h"
#include "platform/service_slot.h"

namespace lt {

namespace {

// Both statics are made on the first call, so the libcurl client outlives any client installed
// over it.
ServiceSlot<FtpClient>& slot() {
  static CurlFtpClient curl;
  static ServiceSlot<FtpClient> installed(curl);
  return installed;
}

}  // namespace

const char* FtpResultText(int result) {
  // Counts from List are never negative, so they read as done, like kFtpOk.
  if (result >= 0) return "done";
  switch (result) {
    case kFtpNotAttached: return "client not attached";
    case kFtpNotConnected: return "not connected";
    case kFtpBadArgument: return "refused to send that name";
    case kFtpConnectFailed: return "no FTP server answered";
    case kFtpLoginFailed: return "login refused";
    case kFtpTransferFailed: return "transfer failed";
    case kFtpLocalFileError: return "local file error";
    case kFtpTlsFailed: return "no trusted TLS session";
    default: return "failed";
  }
}

FtpClient& ftpClient() {
  return slot().get();
}

FtpClient* setFtpClient(FtpClient* replacement) {
  return slot().install(replacement);
}

}  // namespace lt
