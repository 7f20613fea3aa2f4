/*
 * Writes a shell script into a folder, makes it runnable by its owner and sets it as the FAST
 * program. The script records how many arguments it got and the first one, and Received waits for
 * that record and reads it.
 */
#include "fast_export_support.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/exports/fast_export.h"
#include "platform/local_settings.h"
#include "support/temp_dir.h"

namespace lt::test {

FastStandIn::FastStandIn(const std::string& folder)
    : path_(folder + "/fast stand-in 'x' \"y\".sh"), output_(folder + "/fast-received") {
  WriteFileBytes(path_,
                 "#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/fast-received\"\n"
                 "{ echo \"$#\"; printf '%s\\n' \"$1\"; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  SetLocalSetting(kFastProgramSetting, path_);
}

std::string FastStandIn::Received() const {
  // The program runs on its own; it is given a generous while under the sanitizers.
  for (int i = 0; i < 400 && !std::filesystem::exists(output_); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return ReadFileBytes(output_);
}

}  // namespace lt::test
