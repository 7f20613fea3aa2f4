#pragma once
// Keeps the windows alive during long operations on the one GUI thread.

namespace lt {

class Pump {
public:
  virtual ~Pump() = default;
  // Handles the window messages that are waiting, then returns.
  virtual void processMessages() = 0;
};

Pump& pump();
// Installs a pump; nullptr restores the Qt one. Returns the one installed before.
Pump* setPump(Pump* replacement);

}  // namespace lt
