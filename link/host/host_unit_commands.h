#pragma once
// What the main window asks of a recorder in host mode on the configured serial port:
// initialise it, put it to sleep, suspend or resume its recording, make it vibrate. Each
// opens the port, greets the recorder, sends its commands, closes the port and tells
// the user how it went.

#include <cstdint>

namespace lt {

inline constexpr int kHostHandshakeRounds = 3;
inline constexpr std::uint16_t kHostHandshakePauseMs = 2000;

// Shows the progress window while it sends the device-information request and the
// configuration (RecorderHeader, PvtSettings, AlarmTable and the clock). True when the
// recorder took all of it.
bool InitializeUnitHost();
void SleepUnitHost();
// flag 1 suspends the recording, 0 resumes it.
void SuspendResumeUnitHost(std::uint8_t flag);
void VibrateUnitHost();

}  // namespace lt
