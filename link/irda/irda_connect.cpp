/*
 * Connects with the user's help. Each round asks the user to prepare the recorder, then makes up
 * to kIrdaConnectAttempts open-and-read-header attempts, pumping messages so the attempts window
 * can cancel. A header read is followed by a fresh IrdaOpen, which leaves the link open for the
 * next command.
 */
#include "link/irda/irda_connect.h"

#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect_prompts.h"
#include "link/serial/serial_waits.h"
#include "platform/pump.h"
#include "recordings/logger.h"

namespace lt {

int IrdaOpenAndReadHeader(IrdaLinkRecord& link) {
  const int opened = IrdaOpen(link);
  if (opened != 0) return opened;
  const int read = IrdaReadHeaderOnly(link);
  if (read != 0) IrdaClose(link);
  return read;
}

int IrdaConnectWithRetry(IrdaLinkRecord& link) {
  IrdaConnectPrompts& prompts = connectPrompts();
  for (;;) {
    if (!prompts.RecorderPrepared()) {
      DebugLog.Log("Download Aborted", 1);
      return 1;
    }
    prompts.ShowAttempts();
    int result = 1;
    for (int tries = 0; tries < kIrdaConnectAttempts; ++tries) {
      prompts.SetAttempt(tries);
      pump().processMessages();
      if (prompts.AttemptsCancelled()) {
        prompts.CloseAttempts();
        IrdaClose(link);
        return 1;
      }
      result = IrdaOpenAndReadHeader(link);
      // The 2 s pause follows every attempt, successful or not.
      DelayMs(kIrdaConnectPauseMs);
      if (result == 0) {
        // A fresh connection for the command that follows; one that cannot be made is a
        // failed attempt, not a connected link.
        result = IrdaOpen(link);
        if (result == 0) {
          prompts.CloseAttempts();
          return 0;
        }
      }
    }
    prompts.CloseAttempts();
    // Without a retry the last attempt's non-zero code is returned.
    if (!prompts.RetryChosen()) return result;
  }
}

}  // namespace lt
