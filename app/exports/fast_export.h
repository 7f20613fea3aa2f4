#pragma once
// The sleep/wake file (".ebe") of the open recording for the outside fatigue program
// FAST, and FAST started on it. The file holds the start of the analysis range and the
// epoch length, the recording's description, then one line per epoch of the range: "1"
// when the epoch is scored asleep inside a sleep block, else "0". FAST is the program
// named by the local setting FAST/Program; it gets the file's path as its one argument.

#include <cstdint>
#include <string>

namespace lt {

class CKVXDataManager;

inline constexpr const char* kFastProgramSetting = "FAST/Program";

// The first and end epoch of the analysis range from application area 95: 1 with both
// numbers, 0 when there is no such area, -1 when a key is missing (first and end then
// stay as they were).
int FindAnalysisRange(const CKVXDataManager& recording, std::int32_t& first, std::int32_t& end);

// The channels the file is made of, the last of each kind: the sleep channel (type 18 or
// 9, not tagged "SBLK") and the sleep-block channel (tagged "SBLK"); -1 for none.
struct FastChannels {
  int sleep = -1;
  int blocks = -1;
};
FastChannels FindFastChannels(const CKVXDataManager& recording);

// The file's two head lines: the start time ("mm/dd/yy,hh:mm:ss"), the epoch length in
// seconds, and the recording's identification.
std::string SleepWakeFileHead(const CKVXDataManager& recording, std::uint32_t start, int epochLength);

// The file's text over epochs first .. end - 1 (the range kept within the recording).
std::string FastFileText(const CKVXDataManager& recording, const FastChannels& channels, std::int32_t first,
                         std::int32_t end);

// The data directory, the open file's base name (its name up to the first '.') and ".ebe".
std::string FastFilePath();

// The export of the chart window and of "Download and Report": checks for the sleep
// channel and FAST (each missing one has its box), writes the file whole and starts FAST
// on it; a FAST that does not start has the missing one's box. True when FAST was started.
bool RunFastExport();

}  // namespace lt
