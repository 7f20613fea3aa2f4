/*
 * Checks a typed code against the hash kept under a settings key, or against the built-in hash
 * when there is no setting. An empty typed code matches nothing, before any setting is read.
 */
#include "app/access/unlock_codes.h"

#include "app/access/access_code.h"
#include "platform/local_settings.h"
#include "platform/text_format.h"
#include "recordings/logger.h"

namespace lt {

bool IsCode(const std::string& typed, const char* key, const char* defaultHash) {
  if (typed.empty()) return false;
  const std::string stored = LocalSetting(key, defaultHash);
  // A setting that is no usable hash is logged by its key and the fault words only, so the stored
  // text never reaches the log.
  if (const std::string fault = AccessCodeHashFault(stored); !fault.empty()) {
    DebugLog.Log(FormatText("%s %s and is ignored (tools/hash-code makes one)", key, fault.c_str()), 1);
    return false;
  }
  return AccessCodeMatches(typed, stored);
}

}  // namespace lt
