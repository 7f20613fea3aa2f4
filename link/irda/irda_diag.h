#pragma once
// The infrared diagnostics command: connect (with the prompts), read the header, send the
// PC's time in the diagnostics packet.

#include "link/irda/irda_link.h"

namespace lt {

// 0 on success, non-zero at the first failure. The link is closed at the end.
int IrdaDiag(IrdaLinkRecord& link);

}  // namespace lt
