#pragma once
// Whether the PDA sync program runs, which may hold the serial port the recorders use.

#include <string>

namespace lt {

// The name that marks the sync program: the executable's file name, case as written.
inline constexpr const char* kHotSyncExeName = "HOTSYNC.EXE";

// The file name of an executable path: what follows its last '\' or '/'.
std::string ExeBaseName(const std::string& path);

// True when a process of the machine runs an executable named exactly "HOTSYNC.EXE". A
// process list that cannot be made counts as none running.
bool IsHotSyncRunning();

}  // namespace lt
