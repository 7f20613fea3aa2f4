#pragma once
// The infrared initialisation: sends the configuration, clock, reaction-test settings and
// alarm table (and in sleep-goal mode the sleep goal) to the recorder in range, after
// refusing a recorder whose battery or model does not fit.

#include <cstdint>

#include "link/irda/irda_link.h"
#include "recordings/recorder_header.h"

namespace lt {

inline constexpr int kIrdaInitRefused = 2;

// 0 success; 1 the link could not be opened; -1 a packet exchange failed; 2 refused
// (battery, run hours declined by the user, or model), after its message. The progress
// window and the link are closed at the end.
int IrdaInitUnit(IrdaLinkRecord& link);

// Minutes from now until the wake-up time when one is set and at least 3 s ahead (a
// started minute counts whole), else 3.
std::uint16_t IrdaStartDelayMinutes(std::uint32_t now, int currentSecond, bool wakeUpLater, std::uint32_t wakeUpTime);

// The reservoir level a recorder starts at when its recording starts at minuteOfDay:
// full until 06:00, then drained at the goal's rate.
float RestVaultStartLevel(float goalHours, int minuteOfDay);

// The refusal text for a recorder of firmwareVersion when model is selected, or nullptr.
const char* ModelRefusal(std::uint32_t model, std::uint16_t firmwareVersion);

}  // namespace lt
