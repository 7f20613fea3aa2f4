#include "link/irda/irda_connect.h"

#include <QProgressBar>

#include "link/irda/irda_commands.h"
#include "link/serial/serial_waits.h"
#include "link/windows/connection_prompts.h"
#include "platform/pump.h"
#include "recordings/app_settings.h"
#include "recordings/logger.h"

namespace lt {

namespace {

// The instruction for the model in use; true when the user confirmed it.
bool RecorderPrepared() {
  if (RecorderModel == 1) {
    AutoMicro().ShowModal();
    return AutoMicro().Result == TAutoMicro::kOk;
  }
  HostModeML().ShowModal();
  return HostModeML().Result == THostModeML::kOk;
}

}  // namespace

int IrdaOpenAndReadHeader(IrdaLinkRecord& link) {
  const int opened = IrdaOpen(link);
  if (opened != 0) return opened;
  const int read = IrdaReadHeaderOnly(link);
  if (read != 0) IrdaClose(link);
  return read;
}

int IrdaConnectWithRetry(IrdaLinkRecord& link) {
  for (;;) {
    if (!RecorderPrepared()) {
      DebugLog.Log("Download Aborted", 1);
      return 1;
    }
    TAutoConnect& window = AutoConnect();
    window.Show();
    int result = 1;
    for (int tries = 0; tries < kIrdaConnectAttempts; ++tries) {
      window.ProgressBar1->setValue(tries);
      pump().processMessages();
      if (window.Result == TAutoConnect::kCancelled) {
        window.Close();
        IrdaClose(link);
        return 1;
      }
      result = IrdaOpenAndReadHeader(link);
      DelayMs(kIrdaConnectPauseMs);
      if (result == 0) {
        // A fresh connection for the command that follows; one that cannot be made is a
        // failed attempt, not a connected link.
        result = IrdaOpen(link);
        if (result == 0) {
          window.Close();
          return 0;
        }
      }
    }
    window.Close();
    RetryAbort().ShowModal();
    if (RetryAbort().Result != TRetryAbort::kRetry) return result;
  }
}

}  // namespace lt
