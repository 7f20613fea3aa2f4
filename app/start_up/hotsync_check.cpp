/*
 * Finds the sync program by walking the process list and comparing, case-sensitively, each
 * executable's file name after its last separator.
 */
#include "app/start_up/hotsync_check.h"

#include "platform/process_list.h"

namespace lt {

std::string ExeBaseName(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool IsHotSyncRunning() {
  for (TProcessList processes; processes.Valid(); processes.Next())
    if (ExeBaseName(processes.ExeFileName()) == kHotSyncExeName) return true;
  return false;
}

}  // namespace lt
