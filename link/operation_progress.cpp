#include "link/operation_progress.h"

namespace lt {

std::uint8_t DownloadAbort = 0;

}  // namespace lt
