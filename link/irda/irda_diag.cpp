/*
 * Runs the diagnostics inside IrdaProgressOperation, which closes the window and the link
 * afterwards. DiagSteps stops at the first non-zero code and returns it unchanged.
 */
#include "link/irda/irda_diag.h"

#include "link/irda/irda_commands.h"
#include "link/irda/irda_connect.h"
#include "link/irda/irda_packets.h"
#include "platform/clock.h"
#include "recordings/logger.h"
#include "recordings/recorder_time.h"

namespace lt {

namespace {

int DiagSteps(IrdaLinkRecord& link) {
  if (const int connected = IrdaConnectWithRetry(link); connected != 0) return connected;
  DebugLog.Log("Read Watch Header", 3);
  // IrdaConnectWithRetry read the header before reopening, so this read is on the fresh connection
  // it left open.
  if (const int read = IrdaReadHeaderOnly(link); read != 0) return read;
  const LocalDateTime t = clock().now();
  // The PC clock goes into the packet as the seconds value from DateTimeToSeconds.
  BuildDiagCommand(link.PacketBuffer, DateTimeToSeconds(t.hour, t.minute, t.second, t.day, t.month, t.year));
  DebugLog.Log("IrDA Diag: Diag packet 1", 2);
  return IrdaExchange(link, kIrdaShortReplyLength, "Send Diag Packet");
}

}  // namespace

int IrdaDiag(IrdaLinkRecord& link) {
  return IrdaProgressOperation(link, "IrDA Diag: Entry", "Diaganostics Mode", "Diag: Exit",
                               [&] { return DiagSteps(link); });
}

}  // namespace lt
