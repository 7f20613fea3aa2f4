#pragma once
// Reaching a recorder over the infrared link, with the user's help: the prompt to bring
// it into host mode, then up to 31 attempts 2 s apart, then the choice to retry or abort.

#include "link/irda/irda_link.h"

namespace lt {

inline constexpr int kIrdaConnectAttempts = 31;
inline constexpr unsigned kIrdaConnectPauseMs = 2000;

// IrdaOpen, then the header into CheckHeader; on a failure the link is closed again.
// 0, or the failing step's code.
int IrdaOpenAndReadHeader(IrdaLinkRecord& link);

// 0 with the link open; non-zero when the user cancelled or aborted (the link closed).
int IrdaConnectWithRetry(IrdaLinkRecord& link);

}  // namespace lt
