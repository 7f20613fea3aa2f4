#pragma once
// The single recorder commands over the infrared link: each builds its packet in the
// link's packet buffer, exchanges it for its fixed-length reply and puts the reply where
// it belongs. 0 on success, non-zero on failure (IrdaGetSleepGoal: the goal, -1.0 on
// failure).

#include <cstdint>
#include <functional>

#include "link/irda/irda_link.h"
#include "recordings/recorder_header.h"

namespace lt {

// The header of the recorder in range as IrdaReadHeaderOnly last read it; the
// initialisation checks firmware version, battery and run hours on it.
extern RecorderHeaderRecord CheckHeader;

// Sends the packet built in the link's buffer and takes a reply of replyLength into it,
// showing status (when not empty) as the progress window's current operation.
int IrdaExchange(IrdaLinkRecord& link, int replyLength, const char* status);

// The frame of an operation that shows the progress window throughout: logs entryLog,
// begins the window with caption and no label, runs steps, then closes the window and the
// link and logs exitLog. The result is steps' result.
int IrdaProgressOperation(IrdaLinkRecord& link, const char* entryLog, const char* caption, const char* exitLog,
                          const std::function<int()>& steps);

// 'R': the first 33 bytes of the reply become RecorderSerialText. Three tries; after the
// third failure the progress window and the link are closed.
int IrdaGetSerialNumber(IrdaLinkRecord& link);
// 'h' with the download argument: the header block into RecorderHeader.
int IrdaReadHeader(IrdaLinkRecord& link);
// 'h' without arguments: the header block into CheckHeader.
int IrdaReadHeaderOnly(IrdaLinkRecord& link);
// 't': memory page `page` into RecorderImage at the link's write offset.
int IrdaReadEEPage(IrdaLinkRecord& link, int page);
// 'r': the last, partly filled page into RecorderImage at the link's write offset.
int IrdaReadEEBuffer(IrdaLinkRecord& link);
// 'O': the 24-hour on-wrist block replaces RecorderImage (its 512 bytes).
int IrdaXfrOnWrist(IrdaLinkRecord& link);
// 's': the recorder's sleep goal in hours, or -1.0. Three tries as for 'R'.
float IrdaGetSleepGoal(IrdaLinkRecord& link);
// 'T': the recorder stops showing the time.
int IrdaDisableTimeDisplay(IrdaLinkRecord& link);

}  // namespace lt
