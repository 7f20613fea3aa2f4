#pragma once
// What the infrared connect loop asks of the user: the instruction to bring the recorder
// into host mode, the window that counts the attempts and can cancel them, and the choice
// to retry after the last one. The connection prompt windows implement it.

namespace lt {

class IrdaConnectPrompts {
public:
  virtual ~IrdaConnectPrompts() = default;
  // The instruction for the recorder model in use; true when the user confirmed it.
  virtual bool RecorderPrepared() = 0;
  // The attempts window: shown before the first attempt, told each attempt's number, and
  // asked between attempts whether the user cancelled them.
  virtual void ShowAttempts() = 0;
  virtual void SetAttempt(int tries) = 0;
  virtual bool AttemptsCancelled() = 0;
  virtual void CloseAttempts() = 0;
  // After the last attempt failed: true when the user chose to try again.
  virtual bool RetryChosen() = 0;
};

// The connection prompt windows; defined beside them.
IrdaConnectPrompts& connectPrompts();

}  // namespace lt
