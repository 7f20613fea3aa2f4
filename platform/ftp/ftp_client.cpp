#include "platform/ftp/ftp_client.h"

#include "platform/ftp/curl_ftp_client.h"
#include "platform/service_slot.h"

namespace lt {

namespace {

ServiceSlot<FtpClient>& slot() {
  static CurlFtpClient curl;
  static ServiceSlot<FtpClient> installed(curl);
  return installed;
}

}  // namespace

FtpClient& ftpClient() {
  return slot().get();
}

FtpClient* setFtpClient(FtpClient* replacement) {
  return slot().install(replacement);
}

}  // namespace lt
