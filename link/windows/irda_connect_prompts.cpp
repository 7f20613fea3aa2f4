// The connection prompt windows as the prompts of the infrared connect loop.

#include "link/irda/irda_connect_prompts.h"

#include <QProgressBar>

#include "link/windows/connection_prompts.h"
#include "recordings/app_settings.h"

namespace lt {

namespace {

class PromptWindows : public IrdaConnectPrompts {
public:
  // RecorderModel 1 gets the AutoMicro prompt and every other model gets the HostModeML prompt;
  // the result is true only when the prompt shown ended with its own kOk.
  bool RecorderPrepared() override {
    if (RecorderModel == 1) {
      AutoMicro().ShowModal();
      return AutoMicro().Result == TAutoMicro::kOk;
    }
    HostModeML().ShowModal();
    return HostModeML().Result == THostModeML::kOk;
  }

  void ShowAttempts() override { AutoConnect().Show(); }
  void SetAttempt(int tries) override { AutoConnect().ProgressBar1->setValue(tries); }
  // The attempts window is shown modeless by ShowAttempts, so this reads its Result while the
  // window may still be open.
  bool AttemptsCancelled() override { return AutoConnect().Result == TAutoConnect::kCancelled; }
  void CloseAttempts() override { AutoConnect().Close(); }

  bool RetryChosen() override {
    RetryAbort().ShowModal();
    return RetryAbort().Result == TRetryAbort::kRetry;
  }
};

}  // namespace

IrdaConnectPrompts& connectPrompts() {
  // One instance for the whole program, built on the first call.
  static PromptWindows windows;
  return windows;
}

}  // namespace lt
