#pragma once
// The infrared download: connect, read the serial-number block, the header, the sleep goal
// (in sleep-goal mode) and every memory page into RecorderHeader, RecorderImage and
// SleepGoalHours.

#include <cstdint>

#include "link/irda/irda_link.h"
#include "recordings/recorder_header.h"

namespace lt {

// The most an infrared download may hold: the announced pages and the last buffer.
inline constexpr std::uint32_t kIrdaImageBufferBytes = 0x300000;

// The header checks of every download, with the infrared road's texts: 0 to go on, 1 (after
// its message) to stop.
int CheckDownloadHeader(RecorderHeaderRecord& header);

// 0 on success. On failure (every failure has told the user already) RecorderHeader,
// RecorderImage and SleepGoalHours are as they were before. The link is closed at the end.
int IrdaDownloadUnit(IrdaLinkRecord& link);

}  // namespace lt
