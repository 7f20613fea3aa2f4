#pragma once
// The host-mode commands that configure a recorder, each one packet exchanged with
// Transact: the clock and configuration, the subject ID, the study block, the alarm
// schedule and the header blocks of the Wasplet device kind, and the sequence of them
// that an initialisation sends. Each returns Transact's result: 1 or more on success.

#include <cstdint>

namespace lt {

inline constexpr int kTimeDateRounds = 10;

// C/0/2/0; the reply must come, its content is not used.
int SendDeviceInformationRequest();
// C/32/1/1: computes the start delay (also written into RecorderHeader) and sends the
// clock, up to 10 rounds (fewer on Abort or once the device has gone); after the last
// failed round "Could not initialize unit" is reported as an initialisation failure and
// the last result returned.
int SendTimeDate();
int SendSubjectId();
int SendSubjectBlock();
int SendAlarmTable();
// Header block 3, 4, 5 or 6.
int SendHeaderBlock(int block);

// Minutes from now until the wake-up time when one is set and at least 3 s ahead
// (whole minutes, rounded down), else 3.
std::uint16_t HostStartDelayMinutes(std::uint32_t now, bool wakeUpLater, std::uint32_t wakeUpTime);

// Kind 0: clock, subject ID, study block and, with scheduled alarms, the alarm table.
// Other kinds: clock, subject ID, header blocks 3 to 6. 1 or more on success, else -1
// after the failure was reported (the clock's own, or "Could not initialize unit" for a
// later command).
int SendConfiguration();

}  // namespace lt
